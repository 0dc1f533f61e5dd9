/*
 * Draws a round gauge in a 200-unit square scaled to the widget: a background circle, a pie arc
 * split into covered and remaining parts, discs that cut the arc into a ring, a pointer, and
 * optionally the value as text. m_value always lies within [m_minValue, m_maxValue], with the
 * minimum below the maximum, because setRange clamps the value and setValue rejects values outside
 * the range. Presses and drags turn the angle of the point into a value, the wheel steps the
 * value, and each change emits valueChanged as an int. Entering and leaving restart one 300 ms
 * animation that shrinks or regrows the discs.
 */
#include "gaugeprogressbar.h"

#include "conversions.h"
#include "storeifchanged.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.141592653589793;
// A gauge over exactly this range steps along the unit's frequency scale.
constexpr double LowestHz = 20;
constexpr double HighestHz = 20000;
// The last index stepFrequency moves to; one step past it snaps to HighestHz, and one step below 0
// snaps to LowestHz.
constexpr int HighestFrequencyIndex = 2855;

// The value reported in valueChanged, truncated towards zero; a range beyond
// the int range is held at its ends rather than overflowing.
int reportedValue(double value)
{
    return int(qBound(double(std::numeric_limits<int>::min()), value, double(std::numeric_limits<int>::max())));
}

} // namespace

GaugeProgressBar::GaugeProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_radiusAnimation(new QVariantAnimation(this))
{
    m_radiusAnimation->setStartValue(0);
    m_radiusAnimation->setEndValue(10);
    m_radiusAnimation->setDuration(300);
    // Steps 0 to 10 drive updateRadius, which reads m_hover to decide whether they shrink or grow
    // the discs.
    connect(m_radiusAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(updateRadius(QVariant)));
    setFont(QFont(QStringLiteral("Arial"), 9));
}

double GaugeProgressBar::maxValue() const { return m_maxValue; }
double GaugeProgressBar::minValue() const { return m_minValue; }
double GaugeProgressBar::value() const { return m_value; }
int GaugeProgressBar::precision() const { return m_precision; }
int GaugeProgressBar::startAngle() const { return m_startAngle; }
int GaugeProgressBar::endAngle() const { return m_endAngle; }
QColor GaugeProgressBar::bgColor() const { return m_bgColor; }
QColor GaugeProgressBar::progressColor() const { return m_progressColor; }
QColor GaugeProgressBar::progressBgColor() const { return m_progressBgColor; }
QColor GaugeProgressBar::circleColorStart() const { return m_circleColorStart; }
QColor GaugeProgressBar::circleColorEnd() const { return m_circleColorEnd; }
QColor GaugeProgressBar::textColor() const { return m_textColor; }
bool GaugeProgressBar::showPointer() const { return m_showPointer; }
bool GaugeProgressBar::showValue() const { return m_showValue; }
GaugeProgressBar::PointerStyle GaugeProgressBar::pointerStyle() const { return m_pointerStyle; }

QSize GaugeProgressBar::sizeHint() const
{
    // 200×200 matches the logical square that paintEvent draws in, so at this size the scale is 1.
    return QSize(200, 200);
}

QSize GaugeProgressBar::minimumSizeHint() const
{
    return QSize(20, 20);
}

// Each call picks a new curve at random, and later hover runs in both directions use it.
void GaugeProgressBar::setEasingCurve()
{
    // Every type below 40 is a plain curve that needs no parameters.
    m_radiusAnimation->setEasingCurve(QEasingCurve::Type(QRandomGenerator::global()->bounded(40)));
}

void GaugeProgressBar::updateRadius(QVariant radius)
{
    const int i = radius.toInt();
    // While hovered, steps 0 to 10 take the mask from 85 to 75 and the disc from 80 to 70.
    // Otherwise they return the radii from 75 and 70 to the rest sizes of 85 and 80.
    if (m_hover) {
        m_maskRadius = 85 - i;
        m_discRadius = 80 - i;
    } else {
        m_maskRadius = 75 + i;
        m_discRadius = 70 + i;
    }
    update();
}

void GaugeProgressBar::setRange(double minValue, double maxValue)
{
    // !(min < max) also rejects NaN and an equal pair; a rejected range leaves every field as it
    // was.
    if (!(minValue < maxValue) || !std::isfinite(minValue) || !std::isfinite(maxValue))
        return;
    m_minValue = minValue;
    m_maxValue = maxValue;
    // The arc cannot show a value outside the range, so it is brought inside.
    if (m_value < m_minValue || m_value > m_maxValue) {
        // For example, value 80 and a new range of 0..50 give 50, which is then emitted.
        m_value = qBound(m_minValue, m_value, m_maxValue);
        emit valueChanged(reportedValue(m_value));
    }
    update();
}

void GaugeProgressBar::setRange(int minValue, int maxValue)
{
    setRange(double(minValue), double(maxValue));
}

void GaugeProgressBar::setMinValue(double minValue)
{
    // A minimum not below the current maximum is ignored, so moving from 0..100 to 200..300 must
    // raise the maximum first or use setRange.
    if (minValue < m_maxValue)
        setRange(minValue, m_maxValue);
}

void GaugeProgressBar::setMaxValue(double maxValue)
{
    if (maxValue > m_minValue)
        setRange(m_minValue, maxValue);
}

void GaugeProgressBar::setValue(double value)
{
    // Values outside the range are dropped rather than clamped, and an unchanged value emits
    // nothing.
    if (!std::isfinite(value) || value < m_minValue || value > m_maxValue || value == m_value)
        return;
    m_value = value;
    emit valueChanged(reportedValue(value));
    update();
}

void GaugeProgressBar::setValue(int value)
{
    setValue(double(value));
}

void GaugeProgressBar::setPrecision(int precision)
{
    // The number of decimals drawValue shows, from 0 to 3; any other number is ignored.
    if (precision < 0 || precision > 3 || precision == m_precision)
        return;
    m_precision = precision;
    update();
}

void GaugeProgressBar::setStartAngle(int startAngle)
{
    if (storeIfChanged(m_startAngle, startAngle))
        update();
}

void GaugeProgressBar::setEndAngle(int endAngle)
{
    if (storeIfChanged(m_endAngle, endAngle))
        update();
}

void GaugeProgressBar::setBgColor(QColor colour)
{
    if (storeIfChanged(m_bgColor, colour))
        update();
}

void GaugeProgressBar::setProgressColor(QColor colour)
{
    if (storeIfChanged(m_progressColor, colour))
        update();
}

void GaugeProgressBar::setProgressBgColor(QColor colour)
{
    if (storeIfChanged(m_progressBgColor, colour))
        update();
}

void GaugeProgressBar::setCircleColorStart(QColor colour)
{
    if (storeIfChanged(m_circleColorStart, colour))
        update();
}

void GaugeProgressBar::setCircleColorEnd(QColor colour)
{
    if (storeIfChanged(m_circleColorEnd, colour))
        update();
}

void GaugeProgressBar::setTextColor(QColor colour)
{
    if (storeIfChanged(m_textColor, colour))
        update();
}

void GaugeProgressBar::setShowPointer(bool on)
{
    if (storeIfChanged(m_showPointer, on))
        update();
}

void GaugeProgressBar::setShowValue(bool on)
{
    if (storeIfChanged(m_showValue, on))
        update();
}

void GaugeProgressBar::setPointerStyle(PointerStyle style)
{
    if (storeIfChanged(m_pointerStyle, style))
        update();
}

int GaugeProgressBar::sweep() const
{
    // The arc's angle once both gaps are cut off: gaps of 45 and 45 give 270. A result of 0 or
    // less makes setValueFromPoint do nothing.
    return 360 - m_startAngle - m_endAngle;
}

double GaugeProgressBar::coveredAngle() const
{
    // The share of the sweep up to m_value: range 0..100, value 25 and sweep 270 give 67.5
    // degrees.
    return sweep() * (m_value - m_minValue) / (m_maxValue - m_minValue);
}

// The arc begins at six o'clock turned clockwise by the start angle, so a
// point's value is its clockwise angle past that start as a share of the sweep.
void GaugeProgressBar::setValueFromPoint(const QPoint &point)
{
    const int span = sweep();
    if (span <= 0)
        return;
    const int cx = (width() - 1) / 2;
    const int cy = (height() - 1) / 2;
    // atan2 of (cx − x, cy − y), negated, gives degrees clockwise from twelve o'clock: 0 straight
    // above the centre, 90 to its right and −90 to its left.
    const double fromTwelve = -std::atan2(double(cx - point.x()), double(cy - point.y())) * 180 / Pi;
    // Taken round the circle: a negative start puts the arc's first part
    // before six o'clock, where the plain difference passes 360.
    double fromStart = std::fmod(fromTwelve + 180 - m_startAngle, 360.0);
    if (fromStart < 0)
        fromStart += 360;
    // With start 45 and sweep 270 on 0..100, twelve o'clock gives 135 and a value of 50. A point
    // in the gap gives a share above 1, for example 315 at six o'clock, and setValue drops it.
    setValue(m_minValue + (m_maxValue - m_minValue) * fromStart / span);
}

void GaugeProgressBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    setValueFromPoint(event->pos());
}

void GaugeProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        setValueFromPoint(event->pos());
}

void GaugeProgressBar::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

void GaugeProgressBar::stepFrequency(bool up)
{
    // The value is truncated to whole hertz before conversion; the index then moves by one and is
    // converted back.
    const int index = freqHzToIndex(int(m_value));
    if (up)
        setValue(index + 1 > HighestFrequencyIndex ? HighestHz : double(freqIndexToHz(index + 1)));
    else
        setValue(index - 1 < 0 ? LowestHz : double(freqIndexToHz(index - 1)));
}

void GaugeProgressBar::wheelEvent(QWheelEvent *event)
{
    // The event is ignored so that the parent sees it too, and unlike FocusedWheel no focus is
    // needed. A purely horizontal turn counts as down.
    event->ignore();
    const bool up = event->angleDelta().y() > 0;
    // Only a range of exactly LowestHz to HighestHz steps by frequency; any other range steps by
    // 1, so 9.5 on 0..10 going up gives 10.
    if (m_minValue == LowestHz && m_maxValue == HighestHz)
        stepFrequency(up);
    else if (up)
        setValue(qMin(m_value + 1, m_maxValue));
    else
        setValue(qMax(m_value - 1, m_minValue));
}

void GaugeProgressBar::restartRadiusAnimation()
{
    // Stopped first, so every hover change restarts from step 0, even in the middle of a run.
    m_radiusAnimation->stop();
    m_radiusAnimation->start();
}

void GaugeProgressBar::enterEvent(QEvent *)
{
    m_hover = true;
    restartRadiusAnimation();
}

void GaugeProgressBar::leaveEvent(QEvent *)
{
    m_hover = false;
    restartRadiusAnimation();
}

void GaugeProgressBar::paintEvent(QPaintEvent *)
{
    const int side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(width() / 2, height() / 2);
    // Maps the shorter side onto 200 units around the centre, so the draw helpers work in
    // −100..100; a 400×300 widget scales by 1.5.
    painter.scale(side / 200.0, side / 200.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(m_bgColor);
    painter.drawEllipse(QRect(-99, -99, 198, 198));

    // The order matters: the discs cover the middle of the arc and leave a ring, and the pointer
    // and text are drawn on top of the discs.
    drawArc(painter);
    drawDiscs(painter);
    if (m_showPointer)
        drawPointer(painter);
    if (m_showValue)
        drawValue(painter);
}

void GaugeProgressBar::drawArc(QPainter &painter) const
{
    const double span = sweep();
    const double covered = coveredAngle();
    const QRect square(-95, -95, 190, 190);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_progressColor);
    // Qt counts angles in 1/16 degree, counter-clockwise from three o'clock, so 270 − start is
    // where the arc begins and the covered part runs clockwise from there by covered.
    painter.drawPie(square, int((270 - m_startAngle - covered) * 16), int(covered * 16));
    painter.setBrush(m_progressBgColor);
    // The remaining part begins where the full sweep ends and runs counter-clockwise up to the
    // covered part.
    painter.drawPie(square, int((270 - m_startAngle - covered - (span - covered)) * 16), int((span - covered) * 16));
    painter.restore();
}

void GaugeProgressBar::drawDiscs(QPainter &painter) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const int mask = m_maskRadius;
    painter.setBrush(m_bgColor);
    // Drawn in the background colour, this mask turns the pies into a ring 95 − mask wide; the
    // disc is 5 units smaller, which leaves a gap.
    painter.drawEllipse(QRect(-mask, -mask, 2 * mask, 2 * mask));

    const int disc = m_discRadius;
    QLinearGradient gradient(0, -disc, 0, disc);
    gradient.setColorAt(0, m_circleColorStart);
    gradient.setColorAt(1, m_circleColorEnd);
    painter.setBrush(gradient);
    painter.drawEllipse(QRect(-disc, -disc, 2 * disc, 2 * disc));
    painter.restore();
}

void GaugeProgressBar::drawPointer(QPainter &painter) const
{
    const int r = m_discRadius;
    painter.save();
    // The pointer is drawn along +y, towards six o'clock, and a positive QPainter rotation turns
    // it clockwise, the same way the arc runs.
    painter.rotate(m_startAngle + coveredAngle());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_progressColor);
    const QPolygon indicator({QPoint(-8, 0), QPoint(8, 0), QPoint(0, r - 15)});
    // For example, a disc radius of 80 gives a hub of 16.
    const int hub = (r - 15) / 4;
    const QRect hubSquare(-hub, -hub, 2 * hub, 2 * hub);
    switch (m_pointerStyle) {
    case PointerStyle_Circle:
        painter.drawEllipse(QRect(-15, r - 45, 30, 30));
        break;
    case PointerStyle_Indicator:
        painter.drawConvexPolygon(indicator);
        painter.drawEllipse(hubSquare);
        break;
    case PointerStyle_IndicatorR: {
        painter.setPen(m_progressColor);
        painter.drawConvexPolygon(indicator);
        painter.setPen(QPen(m_progressColor, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(0, 0, 0, r - 15);
        painter.drawEllipse(hubSquare);
        break;
    }
    case PointerStyle_Triangle:
        painter.drawConvexPolygon(QPolygon({QPoint(-10, r - 25), QPoint(10, r - 25), QPoint(0, r - 5)}));
        break;
    }
    painter.restore();
}

void GaugeProgressBar::drawValue(QPainter &painter) const
{
    painter.save();
    QFont font;
    font.setWeight(QFont::Bold);
    // The text is drawn larger when no pointer is shown.
    font.setPixelSize(m_showPointer ? 50 : 85);
    painter.setFont(font);
    painter.setPen(m_textColor);
    // For example, 12.345 with precision 1 shows 12.3.
    painter.drawText(QRect(-100, -100, 200, 200), Qt::AlignCenter,
                     QStringLiteral("%1").arg(m_value, 0, 'f', m_precision));
    painter.restore();
}
