/*
 * Draws vertical level meters in a fixed logical frame of 100 by 540 units that scales with the
 * widget. LevelMeter holds the levels, the range and the colours, and supplies the drawing steps.
 * OneVumeter and Vumeter each call beginPainting first, which opens the painter and draws the
 * frame. They then add captions, bars and segment lines, for one channel or for two.
 */
#include "vumeter.h"

#include "storeifchanged.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The bar runs from y 20 to y 500 in the logical frame, which is the span the segment lines
// divide.
constexpr int BarTop = 20;
constexpr int BarHeight = 480;
constexpr int SegmentCount = 50;

} // namespace

LevelMeter::LevelMeter(int valueDim, QWidget *parent)
    : QWidget(parent)
    , m_valueDim(valueDim)
{
}

double LevelMeter::leftValue() const { return m_leftValue; }
double LevelMeter::rightValue() const { return m_rightValue; }
double LevelMeter::minValue() const { return m_minValue; }
double LevelMeter::maxValue() const { return m_maxValue; }

QSize LevelMeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize LevelMeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void LevelMeter::setColorBg(QColor colour)
{
    if (storeIfChanged(m_colorBg, colour))
        update();
}

void LevelMeter::setColorValue(QColor colour)
{
    if (storeIfChanged(m_colorValue, colour))
        update();
}

void LevelMeter::setColorHigh(QColor colour)
{
    if (storeIfChanged(m_colorHigh, colour))
        update();
}

void LevelMeter::setColorLow(QColor colour)
{
    if (storeIfChanged(m_colorLow, colour))
        update();
}

void LevelMeter::setValueDim(int valueDim)
{
    if (storeIfChanged(m_valueDim, valueDim))
        update();
}

void LevelMeter::setLeftValue(double value)
{
    // The level is clamped to the current range before the change test. With a range of 0 to 100,
    // a value of 130 is stored as 100, and a second 130 repaints nothing.
    if (storeIfChanged(m_leftValue, qBound(m_minValue, value, m_maxValue)))
        update();
}

void LevelMeter::setRightValue(double value)
{
    if (storeIfChanged(m_rightValue, qBound(m_minValue, value, m_maxValue)))
        update();
}

// A bound given past the other one swaps with it; the levels are not
// clamped again.
void LevelMeter::setMinValue(double value)
{
    // With a range of 0 to 100, a minimum of 150 gives a range of 100 to 150.
    const bool swap = value > m_maxValue;
    const double low = swap ? m_maxValue : value;
    const double high = swap ? value : m_maxValue;
    if (storeIfChanged(m_minValue, m_maxValue, low, high))
        update();
}

void LevelMeter::setMaxValue(double value)
{
    // With a range of 0 to 100, a maximum of -10 gives a range of -10 to 0.
    const bool swap = value < m_minValue;
    const double low = swap ? value : m_minValue;
    const double high = swap ? m_minValue : value;
    if (storeIfChanged(m_minValue, m_maxValue, low, high))
        update();
}

void LevelMeter::beginPainting(QPainter &painter)
{
    // The painter is begun here, so callers pass one that is not yet active; it ends when the
    // caller's painter is destroyed.
    painter.begin(this);
    // Every coordinate from here on is in this 100 by 540 frame, stretched to the widget's real
    // size, so the size hint shows the meter unscaled.
    painter.setWindow(0, 0, 100, 540);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(m_colorBg, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient shade(85, 250, 95, 250);
    shade.setColorAt(0, m_colorBg);
    shade.setColorAt(1, m_colorBg.darker(140));
    painter.setBrush(shade);
    painter.drawRoundedRect(QRect(25, 5, 65, 530), 3, 3, Qt::RelativeSize);

    QLinearGradient face(85, 250, 95, 250);
    face.setColorAt(0, m_colorBg.darker(60));
    face.setColorAt(1, m_colorBg);
    painter.setBrush(face);
    painter.drawRoundedRect(QRect(10, 5, 80, 530), 3, 3, Qt::RelativeSize);

    // This pen and font are left set on the painter, so drawCaption, which sets nothing itself,
    // draws with them.
    painter.setPen(QPen(m_captionColour, 2, Qt::SolidLine));
    painter.setFont(QFont(QStringLiteral("Microsoft Yahei"), 16, QFont::Bold));
}

void LevelMeter::drawCaption(QPainter &painter, const QRect &box, const QString &text) const
{
    painter.drawText(box, Qt::AlignCenter, text);
}

// The bar is covered from the top down to the level. The share is kept within
// the bar: the levels are not clamped again when the range moves, and an
// empty range shows an empty bar instead of dividing by zero.
void LevelMeter::drawBar(QPainter &painter, int x, int width, double level) const
{
    painter.save();
    QLinearGradient colours(50, 0, 50, 500);
    colours.setColorAt(0, m_colorHigh);
    colours.setColorAt(1, m_colorLow);
    painter.setPen(QPen());
    painter.setBrush(colours);
    painter.drawRect(x, BarTop, width, BarHeight);

    const double range = m_maxValue - m_minValue;
    // With a range of 0 to 100 and a level of 25, the share is 0.25. The grey cover is then 360
    // units tall, and the bottom 120 units show the gradient.
    const double share = range > 0 ? qBound(0.0, (level - m_minValue) / range, 1.0) : 0.0;
    painter.setBrush(QColor(50, 50, 50));
    painter.drawRect(QRectF(x, BarTop, width, BarHeight - share * BarHeight));
    painter.restore();
}

void LevelMeter::drawSegmentLines(QPainter &painter, int fromX, int toX) const
{
    painter.save();
    painter.setPen(QPen(QColor(70, 70, 70), 2, Qt::SolidLine));
    // k runs from 0 to 50 inclusive, giving 51 lines, from the bar's bottom at 500 up to its top
    // at 20.
    for (int k = 0; k <= SegmentCount; ++k) {
        const int y = 500 - BarHeight * k / SegmentCount;
        painter.drawLine(fromX, y, toX, y);
    }
    painter.restore();
}

OneVumeter::OneVumeter(QWidget *parent)
    : LevelMeter(15, parent)
{
}

void OneVumeter::setText(QString text)
{
    // Shown from the next repaint on.
    m_text = text;
}

void OneVumeter::paintEvent(QPaintEvent *)
{
    QPainter painter;
    beginPainting(painter);
    drawCaption(painter, QRect(20, 505, 60, 20), m_text);
    drawBar(painter, 20, 60, leftValue());
    // The lines stop one unit inside the bar's edges, from 21 to 79 for a bar from 20 to 80.
    drawSegmentLines(painter, 21, 79);
}

Vumeter::Vumeter(QWidget *parent)
    : LevelMeter(12, parent)
{
}

void Vumeter::paintEvent(QPaintEvent *)
{
    QPainter painter;
    beginPainting(painter);
    drawCaption(painter, QRect(20, 505, 25, 20), QStringLiteral("L"));
    drawCaption(painter, QRect(55, 505, 25, 20), QStringLiteral("R"));
    // Draws two bars, each 25 units wide, at 20 and 55, with a 10-unit gap between them and each
    // under its own caption.
    drawBar(painter, 20, 25, leftValue());
    drawBar(painter, 55, 25, rightValue());
    drawSegmentLines(painter, 21, 44);
    drawSegmentLines(painter, 56, 79);
}
