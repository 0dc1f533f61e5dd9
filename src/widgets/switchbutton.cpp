/*
 * Draws a two-state switch in one of four styles and animates its knob between two rest positions.
 * A press flips the state, as does setChecked once ChangeBug has been called; startSlide then
 * recomputes the pixel step and the target from the current size and style. A QTimer then calls
 * updateValue each tick, moving the knob until it reaches the target. Painting reads the same
 * state: checked picks the colours, the label and the image, and m_knobX places the knob.
 */
#include "switchbutton.h"

#include "storeifchanged.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int SlideIntervalMs = 5;

} // namespace

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
    , m_step(stepForWidth())
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(SlideIntervalMs);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(updateValue()));
    setFont(QFont(QStringLiteral("Microsoft Yahei"), 10, QFont::Bold, false));
    update();
}

bool SwitchButton::isChecked() const
{
    return checked;
}

// At least one pixel: below 50 pixels of width a zero step would never let
// the knob arrive, and the timer would run for ever.
int SwitchButton::stepForWidth() const
{
    // For example, a width of 120 gives 2 pixels per tick, and a width of 49 gives 0, which is
    // raised to 1.
    return qMax(1, width() / 50);
}

int SwitchButton::endPositionFor(bool on) const
{
    // The image style never draws a knob, so the current target is kept as it is.
    if (buttonStyle == ButtonStyle_Images)
        return m_endX;
    if (!on)
        return 0;
    const int w = width();
    const int h = height();
    switch (buttonStyle) {
    case ButtonStyle_RoundedRect:
        // In this style the knob is w / 2 wide, so its left edge rests at the remaining half: a
        // width of 81 gives 41.
        return w - w / 2;
    case ButtonStyle_KnobInside:
        return w - h;
    case ButtonStyle_KnobOutside:
        // The knob's diameter is h - space, so at w - h + space its right edge meets the widget's
        // right edge.
        return w - h + space;
    case ButtonStyle_Images:
        break;
    }
    return m_endX;
}

void SwitchButton::startSlide()
{
    m_step = stepForWidth();
    m_endX = endPositionFor(checked);
    m_timer->start();
}

void SwitchButton::updateValue()
{
    // Whole steps can pass the target. Going from 0 to 41 by 2, the knob reaches 42, and the next
    // tick falls to the else branch, which snaps it back to 41 and stops the timer.
    if (checked && m_endX > m_knobX) {
        m_knobX += m_step;
    } else if (!checked && m_endX < m_knobX) {
        m_knobX -= m_step;
    } else {
        m_knobX = m_endX;
        m_timer->stop();
    }
    update();
}

void SwitchButton::setChecked(bool on)
{
    if (on == checked)
        return;
    // Unlike a press, this path never emits checkedChanged, so a value set from code is not echoed
    // back to listeners.
    checked = on;
    // Until ChangeBug() the knob stays where it is; colours and label follow.
    if (m_animateOnSet)
        startSlide();
    else
        update();
}

void SwitchButton::setButtonStyle(ButtonStyle style)
{
    if (storeIfChanged(buttonStyle, style))
        update();
}

void SwitchButton::setBgColor(QColor off, QColor on)
{
    if (storeIfChanged(bgColorOff, bgColorOn, off, on))
        update();
}

void SwitchButton::setSliderColor(QColor off, QColor on)
{
    if (storeIfChanged(sliderColorOff, sliderColorOn, off, on))
        update();
}

void SwitchButton::setTextColor(QColor off, QColor on)
{
    if (storeIfChanged(textColorOff, textColorOn, off, on))
        update();
}

void SwitchButton::setText(QString off, QString on)
{
    if (storeIfChanged(textOff, textOn, off, on))
        update();
}

void SwitchButton::setImage(QString off, QString on)
{
    if (storeIfChanged(imageOff, imageOn, off, on))
        update();
}

void SwitchButton::setSpace(int value)
{
    if (storeIfChanged(space, value))
        update();
}

void SwitchButton::setRectRadius(int radius)
{
    if (storeIfChanged(rectRadius, radius))
        update();
}

void SwitchButton::ChangeBug()
{
    m_animateOnSet = true;
}

void SwitchButton::setFontSize(QFont font)
{
    setFont(font);
    update();
}

void SwitchButton::mousePressEvent(QMouseEvent *)
{
    // A running slide restarts from where the knob is, so it reverses.
    checked = !checked;
    emit checkedChanged(checked);
    startSlide();
}

void SwitchButton::resizeEvent(QResizeEvent *)
{
    m_step = stepForWidth();
    // The knob jumps straight to its rest position for the new size, without animating.
    if (buttonStyle != ButtonStyle_Images)
        m_knobX = endPositionFor(checked);
    update();
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (buttonStyle == ButtonStyle_Images) {
        drawImage(painter);
        return;
    }
    drawTrack(painter);
    drawKnob(painter);
    drawLabel(painter);
}

void SwitchButton::drawTrack(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(checked ? bgColorOn : bgColorOff);
    switch (buttonStyle) {
    case ButtonStyle_RoundedRect:
        painter.drawRoundedRect(QRect(0, 0, w, h), rectRadius, rectRadius);
        break;
    case ButtonStyle_KnobInside: {
        QPainterPath path;
        path.moveTo(h / 2, 0);
        // Builds a stadium shape: half circles of diameter h at each end, joined by straight top
        // and bottom edges, so a round knob of the same height fits either end.
        path.arcTo(QRectF(0, 0, h, h), 90, 180);
        path.lineTo(w - h / 2, h);
        path.arcTo(QRectF(w - h, 0, h, h), 270, 180);
        path.lineTo(h / 2, 0);
        painter.drawPath(path);
        break;
    }
    case ButtonStyle_KnobOutside:
        painter.drawRoundedRect(QRect(space, space, w - 2 * space, h - 2 * space), rectRadius, rectRadius);
        break;
    case ButtonStyle_Images:
        break;
    }
    painter.restore();
}

void SwitchButton::drawKnob(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(checked ? sliderColorOn : sliderColorOff);
    switch (buttonStyle) {
    case ButtonStyle_RoundedRect:
        painter.drawRoundedRect(QRect(m_knobX + space, space, w / 2 - 2 * space, h - 2 * space),
                                rectRadius, rectRadius);
        break;
    case ButtonStyle_KnobInside:
        painter.drawEllipse(QRect(m_knobX + space, space, h - 2 * space, h - 2 * space));
        break;
    case ButtonStyle_KnobOutside:
        // The knob has diameter h - space and its top at space / 2, so it stands out past the
        // track, which is inset by space on every side.
        painter.drawEllipse(QRect(m_knobX, space / 2, h - space, h - space));
        break;
    case ButtonStyle_Images:
        break;
    }
    painter.restore();
}

void SwitchButton::drawLabel(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    painter.save();
    painter.setPen(checked ? textColorOn : textColorOff);
    // The on label sits on the left and the off label on the right, each on the side the knob has
    // left.
    if (checked)
        painter.drawText(QRect(0, 0, w / 2 + 2 * space, h), Qt::AlignCenter, textOn);
    else
        painter.drawText(QRect(w / 2, 0, w / 2 - space, h), Qt::AlignCenter, textOff);
    painter.restore();
}

void SwitchButton::drawImage(QPainter &painter) const
{
    // A path that loads no image gives a null pixmap, and nothing is drawn.
    QPixmap pixmap(checked ? imageOn : imageOff);
    if (pixmap.isNull())
        return;
    pixmap = pixmap.scaled(pixmap.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.save();
    // Centres the pixmap in the widget at its own size; a pixmap larger than the widget is clipped
    // on every side.
    const QPoint topLeft = rect().center() - QPoint(pixmap.width() / 2, pixmap.height() / 2);
    painter.drawPixmap(topLeft, pixmap);
    painter.restore();
}
