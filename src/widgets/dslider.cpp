/*
 * Adds a cap, m_maxValue, that keeps values from the wheel, a handle drag and a groove press at or
 * below it. setMaximum and setRange move the cap along with the range, while setMaxValue moves the
 * cap alone. A groove press above the handle sets a capped target and pages towards it at once,
 * then again on each timer tick until a release or event() stops the timer. A handle press stores
 * where the handle was grabbed, so that mouseMoveEvent can drag it.
 */
#include "dslider.h"

#include "inputreports.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int RepeatIntervalMs = 100;

} // namespace

// The cap starts at the base's maximum at construction time, and the timer is a child of the
// slider.
DSlider::DSlider(QWidget *parent)
    : QSlider(parent)
    , m_maxValue(QSlider::maximum())
    , m_repeatTimer(new QTimer(this))
{
    connect(m_repeatTimer, SIGNAL(timeout()), this, SLOT(timerRead()));
}

// Not virtual in QAbstractSlider, so a call through a QSlider or QAbstractSlider pointer skips
// this and leaves the cap where it was.
void DSlider::setMaximum(int maximum)
{
    m_maxValue = maximum;
    QAbstractSlider::setMaximum(maximum);
}

void DSlider::setRange(int minimum, int maximum)
{
    m_maxValue = maximum;
    QAbstractSlider::setRange(minimum, maximum);
}

// Sets only the cap: on range 0..100 with a cap of 80, the groove still spans 0..100, but the
// wheel, a drag and a groove press stop at 80.
void DSlider::setMaxValue(int maximum)
{
    m_maxValue = maximum;
}

int DSlider::maxValue() const
{
    return m_maxValue;
}

// Zero and negative steps are ignored, so the wheel always moves by at least 1.
void DSlider::setStep(int step)
{
    if (step > 0 && step != m_step)
        m_step = step;
}

int DSlider::alongAxis(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

// span is the groove length less the handle length, so pos is read as the handle's leading edge.
// For example, a groove of 200 and a handle of 20 give a span of 180, and pos 90 gives 50 on range
// 0..100.
int DSlider::valueAtPosition(int pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int start;
    int span;
    if (orientation() == Qt::Horizontal) {
        start = groove.left();
        span = groove.width() - handle.width();
    } else {
        start = groove.top();
        span = groove.height() - handle.height();
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - start, span, option.upsideDown);
}

void DSlider::mousePressEvent(QMouseEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    m_pressedPart = style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->pos(), this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int leading = horizontal ? handle.left() : handle.top();
    const int pos = alongAxis(event->pos());

    if (m_pressedPart == QStyle::SC_SliderHandle) {
        // The offset keeps the grabbed point of the handle under the cursor while mouseMoveEvent
        // drags it.
        m_clickOffset = pos - leading;
        QSlider::mousePressEvent(event);
        return;
    }
    if (m_pressedPart != QStyle::SC_SliderGroove) {
        QSlider::mousePressEvent(event);
        return;
    }

    // Half the handle's length, so that the handle's centre lands on the press: a handle at 40..59
    // gives (40+59)/2 − 40 = 9, and a press at 130 reads the value at 121.
    const int centre = (horizontal ? (handle.left() + handle.right()) / 2
                                   : (handle.top() + handle.bottom()) / 2) - leading;
    m_target = valueAtPosition(pos - centre);
    // Paging down is left to the base slider; only paging up must stop at
    // the own maximum.
    if (m_target <= value()) {
        QSlider::mousePressEvent(event);
        return;
    }
    m_target = qMin(m_target, m_maxValue);
    // The first page step comes at once and each tick adds another: value 10, page 10 and target
    // 35 give 20 now, then 30, then 35, and later ticks set 35 again.
    setValue(qMin(m_target, value() + pageStep()));
    m_repeatTimer->start(RepeatIntervalMs);
}

// A groove press can end without a release: a modal window opened over the
// slider takes the release, and a hidden or disabled slider gets none. The
// repeat ends with the press, or it would pull every later value (a refresh,
// a curve edit) back up to the pressed point for the rest of the run.
bool DSlider::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::Hide:
        m_repeatTimer->stop();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            m_repeatTimer->stop();
        break;
    default:
        break;
    }
    return QSlider::event(event);
}

void DSlider::timerRead()
{
    // A value that has meanwhile gone above the target is pulled back down to it.
    setValue(qMin(m_target, value() + pageStep()));
}

void DSlider::mouseReleaseEvent(QMouseEvent *event)
{
    m_repeatTimer->stop();
    QSlider::mouseReleaseEvent(event);
}

void DSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedPart != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }
    event->accept();
    // sliderValueFromPosition keeps the value inside the range, so only the cap needs applying
    // here.
    setSliderPosition(qMin(m_maxValue, valueAtPosition(alongAxis(event->pos()) - m_clickOffset)));
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    // One step per event whatever its size; the parent sees the event too.
    // Summed wide, so that no step width can overflow.
    if (event->angleDelta().y() > 0) {
        const qint64 next = qint64(value()) + m_step;
        setValue(next > m_maxValue ? m_maxValue : int(next));
    } else {
        setValue(int(qMax(qint64(value()) - m_step, qint64(minimum()))));
    }
    event->ignore();
}

void DSlider::keyPressEvent(QKeyEvent *event)
{
    // Keys other than Left and Right reach QAbstractSlider's handler, which does not apply the
    // cap.
    if (!reportKey(this, event, {{Qt::Key_Left, &DSlider::keyPressLeft}, {Qt::Key_Right, &DSlider::keyPressRight}}))
        QAbstractSlider::keyPressEvent(event);
}

void DSlider::focusInEvent(QFocusEvent *event)
{
    emit InSelected();
    QSlider::focusInEvent(event);
}

void DSlider::focusOutEvent(QFocusEvent *event)
{
    emit OutSelected();
    QSlider::focusOutEvent(event);
}

void DSlider::drawRuler(QPainter &painter, const QRect &groove) const
{
    const QColor evenColour(150, 150, 150);
    const QColor oddColour(100, 100, 100);
    const int w = width();
    // Nine rows run from y = 5 to height − 5; a 90-pixel slider spaces them 10 apart, at 5, 15 …
    // 85. Even rows come 5 pixels from the groove on the left, odd rows 10.
    const double rowSpacing = (height() - 10) / 8.0;
    for (int k = 0; k <= 8; ++k) {
        const int y = int(5 + k * rowSpacing);
        if (k % 2 == 0) {
            painter.setPen(QPen(evenColour, 1, Qt::SolidLine));
            painter.drawLine(1, y, groove.left() - 5, y);
            painter.drawLine(groove.left() + 10, y, groove.left() + w, y);
        } else {
            painter.setPen(QPen(oddColour, 1, Qt::SolidLine));
            painter.drawLine(1, y, groove.left() - 10, y);
            painter.drawLine(groove.right() + 11, y, w - 1, y);
        }
    }
}

void DSlider::paintEvent(QPaintEvent *event)
{
    if (tickPosition() == QSlider::TicksBothSides) {
        // Ended before the base paints: a widget takes one painter at a time.
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        drawRuler(painter, style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this));
    }
    QSlider::paintEvent(event);
}
