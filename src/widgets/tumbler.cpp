/*
 * Shows a list of strings as a drum, with the current entry in the middle third and its neighbours
 * in the outer thirds. The setters and the wheel go through setCurrentIndex or setCurrentValue,
 * which move the index and the value together and report through reportCurrent. During a drag a
 * pixel offset, m_dragOffset, shifts every drawn entry. While the button is held, settleDrag turns
 * a whole entry's worth of offset into an index change, and the release resolves what is left.
 * m_reportedIndex lets the mouse paths report only those indices that listeners have not heard
 * yet.
 */
#include "tumbler.h"

#include "storeifchanged.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Entries that fit the widget's extent along the axis.
constexpr int VisibleCount = 3;
// One notch of a standard mouse wheel gives an angle delta of 120, measured in eighths of a
// degree.
constexpr int WheelNotch = 120;

} // namespace

Tumbler::Tumbler(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 1; i <= 12; ++i)
        m_listValue.append(QString::number(i));
    setFont(QFont(QStringLiteral("Arial"), 8));
}

QStringList Tumbler::listValue() const { return m_listValue; }
int Tumbler::currentIndex() const { return m_currentIndex; }
QString Tumbler::currentValue() const { return m_currentValue; }
bool Tumbler::horizontal() const { return m_horizontal; }
bool Tumbler::clickEnable() const { return m_clickEnable; }
QColor Tumbler::foreground() const { return m_foreground; }
QColor Tumbler::background() const { return m_background; }
QColor Tumbler::lineColor() const { return m_lineColor; }
QColor Tumbler::textColor() const { return m_textColor; }

QSize Tumbler::sizeHint() const
{
    return QSize(50, 150);
}

QSize Tumbler::minimumSizeHint() const
{
    return QSize(10, 10);
}

int Tumbler::extent() const
{
    return m_horizontal ? width() : height();
}

int Tumbler::alongAxis(const QPoint &point) const
{
    return m_horizontal ? point.x() : point.y();
}

int Tumbler::lastIndex() const
{
    // The list is never empty, because the constructor fills it and setListValue refuses an empty
    // one, so this is at least 0.
    return m_listValue.size() - 1;
}

void Tumbler::reportCurrent()
{
    m_reportedIndex = m_currentIndex;
    emit currentIndexChanged(m_currentIndex);
    emit currentValueChanged(m_currentValue);
}

void Tumbler::setListValue(QStringList list)
{
    if (list.isEmpty())
        return;
    m_listValue = list;
    // If the index is already 0, this call does nothing, and the next line sets and reports the
    // new first value. Otherwise this call reports, and the next line finds the value already
    // current.
    setCurrentIndex(0);
    setCurrentValue(m_listValue.first());
    update();
}

void Tumbler::setCurrentIndex(int index)
{
    // The music page passes a byte from the unit or a preset file here, so an
    // index past the list is as possible as a negative one.
    if (index < 0 || index > lastIndex() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    m_currentValue = m_listValue.at(index);
    reportCurrent();
    update();
}

void Tumbler::setCurrentValue(QString value)
{
    if (!m_listValue.contains(value) || value == m_currentValue)
        return;
    m_currentValue = value;
    // With duplicate entries the first match wins, so the index can differ from the position the
    // value was picked at.
    m_currentIndex = m_listValue.indexOf(value);
    reportCurrent();
    update();
}

void Tumbler::setHorizontal(bool on)
{
    if (storeIfChanged(m_horizontal, on))
        update();
}

void Tumbler::setClickEnable(bool on)
{
    if (storeIfChanged(m_clickEnable, on))
        update();
}

void Tumbler::setForeground(QColor colour)
{
    if (storeIfChanged(m_foreground, colour))
        update();
}

void Tumbler::setBackground(QColor colour)
{
    if (storeIfChanged(m_background, colour))
        update();
}

void Tumbler::setLineColor(QColor colour)
{
    if (storeIfChanged(m_lineColor, colour))
        update();
}

void Tumbler::setTextColor(QColor colour)
{
    if (storeIfChanged(m_textColor, colour))
        update();
}

void Tumbler::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressCoord = alongAxis(event->pos());
    // m_pressCoord moves each time a drag settles on a new entry, while m_pressStart keeps the
    // press point for the click test on release.
    m_pressStart = m_pressCoord;
}

// Once the drum has gone a whole entry, the neighbour becomes current and the
// drag goes on from its rest position.
void Tumbler::settleDrag()
{
    // With a height of 150 the step is 50. If index 4 is dragged 50 pixels towards higher
    // coordinates, it becomes 3, and the press point moves by 50 so that the offset returns to 0.
    const int step = extent() / VisibleCount;
    if (m_dragOffset >= step && m_currentIndex > 0) {
        --m_currentIndex;
        m_pressCoord += step;
        m_dragOffset -= step;
    }
    if (m_dragOffset <= -step && m_currentIndex < lastIndex()) {
        ++m_currentIndex;
        m_pressCoord -= step;
        m_dragOffset += step;
    }
    m_currentValue = m_listValue.at(m_currentIndex);
}

void Tumbler::mouseMoveEvent(QMouseEvent *event)
{
    const int step = extent() / VisibleCount;
    // Below three pixels of extent the step is 0 and the offset could not be bounded, so nothing
    // moves.
    if (m_listValue.size() < 2 || !m_pressed || step <= 0)
        return;
    int offset = alongAxis(event->pos()) - m_pressCoord;
    // The drum does not turn past its first or last entry.
    if (m_currentIndex == 0)
        offset = qMin(offset, 0);
    if (m_currentIndex == lastIndex())
        offset = qMax(offset, 0);
    m_dragOffset = qBound(-step, offset, step);
    settleDrag();
    if (m_currentIndex != m_reportedIndex)
        reportCurrent();
    update();
}

void Tumbler::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const int releaseCoord = alongAxis(event->pos());
    if (m_listValue.size() < 2) {
        m_dragOffset = 0;
        return;
    }
    const int e = extent();
    // A click must be released at exactly the press coordinate along the axis. With an extent of
    // 150, a release at 50 or less goes back one entry, a release at 100 or more goes forward one,
    // and the middle third does nothing. clicked is emitted only when the index moved.
    if (m_clickEnable && releaseCoord == m_pressStart) {
        if (releaseCoord <= e / 3) {
            if (m_currentIndex > 0) {
                setCurrentIndex(m_currentIndex - 1);
                emit clicked();
            }
        } else if (releaseCoord >= 2 * e / 3) {
            if (m_currentIndex < lastIndex()) {
                setCurrentIndex(m_currentIndex + 1);
                emit clicked();
            }
        }
    }

    // A drag towards lower coordinates always moves one entry on; one towards
    // higher coordinates moves back once the entry has passed the middle.
    const QRect current = entryRect(m_currentValue, m_dragOffset);
    const int edge = m_horizontal ? current.x() : current.y();
    const int offset = m_dragOffset;
    m_dragOffset = 0;
    // For a vertical drum the edge test reduces to offset >= textHeight / 2, since h/2 + offset -
    // textHeight/2 >= h/2; for a horizontal drum it uses half the text width.
    if (offset > 0 && edge >= e / 2)
        setCurrentIndex(qMax(0, m_currentIndex - 1));
    else if (offset < 0)
        setCurrentIndex(qMin(lastIndex(), m_currentIndex + 1));
    // Reports an index that the drag settled on but listeners have not heard of; setCurrentIndex
    // above has already reported its own changes.
    if (m_currentIndex != m_reportedIndex)
        reportCurrent();
    update();
}

void Tumbler::wheelEvent(QWheelEvent *event)
{
    // An ignored event is passed on to the parent widget, so the wheel also reaches the parent.
    event->ignore();
    const QPoint delta = event->angleDelta();
    if (qAbs(delta.x()) > qAbs(delta.y()))
        return;
    // Turning the wheel away from the user lowers the index: from 5, a delta of 240 gives 3 and a
    // delta of -120 gives 6. Deltas smaller than one notch divide to 0 and change nothing.
    int index = m_currentIndex - delta.y() / WheelNotch;
    if (delta.y() > 0)
        index = qMax(index, 0);
    else
        index = qMin(index, lastIndex());
    setCurrentIndex(index);
}

QFont Tumbler::entryFont(int offset) const
{
    QFont font;
    // With an extent of 150, the centre entry is 18 pixels and a neighbour 50 pixels away is 12.
    // The floor of 1 keeps the pixel size valid.
    font.setPixelSize(qMax(1, (extent() - qAbs(offset)) / 8));
    return font;
}

QRect Tumbler::entryRect(const QString &text, int offset) const
{
    const QFontMetrics metrics(entryFont(offset));
    const int w = width();
    const int h = height();
    if (m_horizontal) {
        const int textWidth = metrics.horizontalAdvance(text);
        return QRect(w / 2 + offset - textWidth / 2, 0, textWidth, h);
    }
    const int textHeight = metrics.height();
    return QRect(0, h / 2 + offset - textHeight / 2, w, textHeight);
}

void Tumbler::drawEntry(QPainter &painter, int index, int offset, const QColor &colour) const
{
    const QString &text = m_listValue.at(index);
    painter.setFont(entryFont(offset));
    painter.setPen(colour);
    painter.drawText(entryRect(text, offset), Qt::AlignCenter, text);
}

void Tumbler::paintEvent(QPaintEvent *)
{
    // With fewer than two entries nothing is painted, not even the background.
    if (m_listValue.size() < 2)
        return;
    const int w = width();
    const int h = height();
    const int step = extent() / VisibleCount;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    painter.fillRect(QRect(0, 0, w, h), m_background);

    painter.setPen(QPen(m_lineColor, 3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    if (m_horizontal) {
        painter.drawLine(w / 3, 10, w / 3, h - 10);
        painter.drawLine(2 * (w / 3), 10, 2 * (w / 3), h - 10);
    } else {
        painter.drawLine(10, h / 3, w - 10, h / 3);
        painter.drawLine(10, 2 * (h / 3), w - 10, 2 * (h / 3));
    }

    drawEntry(painter, m_currentIndex, m_dragOffset, m_textColor);
    if (m_currentIndex > 0)
        drawEntry(painter, m_currentIndex - 1, m_dragOffset - step, m_foreground);
    if (m_currentIndex < lastIndex())
        drawEntry(painter, m_currentIndex + 1, m_dragOffset + step, m_foreground);
}
