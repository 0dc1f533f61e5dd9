/*
 * Draws a pixmap above a caption and animates the pixmap's size on hover. setImage takes the
 * pixmap's size as its natural size, and at rest the pixmap is drawn 25 pixels smaller in each
 * dimension. enterEvent and leaveEvent each set a base size and restart their own 0-to-5
 * animation, which runs for 200 ms. Each step's slot sets the drawn box to that base plus or minus
 * 5 pixels per step, then repaints.
 */
#include "animationbutton.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int HoverGrowth = 25;
constexpr int PixelsPerStep = 5;
constexpr int AnimationMs = 200;

QVariantAnimation *makeStepAnimation(QObject *owner)
{
    auto *animation = new QVariantAnimation(owner);
    animation->setStartValue(0);
    // 25 / 5 gives an end value of 5, so the box changes in 5-pixel jumps rather than smoothly.
    animation->setEndValue(HoverGrowth / PixelsPerStep);
    animation->setDuration(AnimationMs);
    return animation;
}

} // namespace

AnimationButton::AnimationButton(QWidget *parent)
    : QWidget(parent)
    , m_enterAnimation(makeStepAnimation(this))
    , m_leaveAnimation(makeStepAnimation(this))
{
    connect(m_enterAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(enterImageChanged(QVariant)));
    connect(m_leaveAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(leaveImageChanged(QVariant)));
}

void AnimationButton::enterImageChanged(QVariant index)
{
    const int i = index.toInt();
    // With a 100×80 pixmap, enterEvent leaves the base at 75×55, so steps 0 to 5 grow the box from
    // 75×55 to 100×80.
    m_drawnWidth = m_baseWidth + PixelsPerStep * i;
    m_drawnHeight = m_baseHeight + PixelsPerStep * i;
    update();
}

void AnimationButton::leaveImageChanged(QVariant index)
{
    const int i = index.toInt();
    // leaveEvent has reset the base to the natural size, so the same steps shrink 100×80 back to
    // 75×55.
    m_drawnWidth = m_baseWidth - PixelsPerStep * i;
    m_drawnHeight = m_baseHeight - PixelsPerStep * i;
    update();
}

void AnimationButton::setText(QString text)
{
    m_text = text;
    update();
}

void AnimationButton::setImage(QString image)
{
    m_image = image;
    m_pixmap = QPixmap(image);
    m_naturalWidth = m_baseWidth = m_pixmap.width();
    m_naturalHeight = m_baseHeight = m_pixmap.height();
    m_drawnWidth = m_naturalWidth - HoverGrowth;
    m_drawnHeight = m_naturalHeight - HoverGrowth;
    update();
}

void AnimationButton::enterEvent(QEvent *)
{
    m_baseWidth -= HoverGrowth;
    m_baseHeight -= HoverGrowth;
    m_enterAnimation->stop();
    m_enterAnimation->start();
}

void AnimationButton::leaveEvent(QEvent *)
{
    m_baseWidth = m_naturalWidth;
    m_baseHeight = m_naturalHeight;
    m_leaveAnimation->stop();
    m_leaveAnimation->start();
}

void AnimationButton::paintEvent(QPaintEvent *)
{
    if (m_image.isEmpty())
        return;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pixmap smaller than 25 pixels draws nothing here while at rest, and neither does one that
    // failed to load; the caption below is still drawn.
    if (!m_pixmap.isNull() && m_drawnWidth > 0 && m_drawnHeight > 0) {
        const QPixmap scaled = m_pixmap.scaled(m_drawnWidth, m_drawnHeight, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
        // Placed by the drawn box, not by the scaled image inside it.
        painter.drawPixmap((w - 1) / 2 - m_drawnWidth / 2, (h - 1) / 2 - m_drawnHeight / 2 - 10, scaled);
    }
    painter.drawText(QRect(0, h - 20, w, 20), Qt::AlignCenter, m_text);
}
