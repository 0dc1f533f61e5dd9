#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QFont;

// A value picker drawn as a drum: the current entry large in the middle, its
// neighbours smaller on either side. Dragging, clicking an outer third or the
// wheel changes the entry, and every change is reported.
class Tumbler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString currentValue READ currentValue WRITE setCurrentValue)
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal)
    Q_PROPERTY(bool clickEnable READ clickEnable WRITE setClickEnable)
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground)
    Q_PROPERTY(QColor background READ background WRITE setBackground)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit Tumbler(QWidget *parent = nullptr);

    QStringList listValue() const;
    int currentIndex() const;
    QString currentValue() const;
    bool horizontal() const;
    bool clickEnable() const;
    QColor foreground() const;
    QColor background() const;
    QColor lineColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();
    void currentIndexChanged(int currentIndex);
    void currentValueChanged(QString currentValue);

public slots:
    void setListValue(QStringList listValue);
    void setCurrentIndex(int currentIndex);
    void setCurrentValue(QString currentValue);
    void setHorizontal(bool horizontal);
    void setClickEnable(bool clickEnable);
    void setForeground(QColor foreground);
    void setBackground(QColor background);
    void setLineColor(QColor lineColor);
    void setTextColor(QColor textColor);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int extent() const;
    int alongAxis(const QPoint &point) const;
    int lastIndex() const;
    QFont entryFont(int offset) const;
    QRect entryRect(const QString &text, int offset) const;
    void drawEntry(QPainter &painter, int index, int offset, const QColor &colour) const;
    void settleDrag();
    void reportCurrent();

    QStringList m_listValue;
    int m_currentIndex = 0;
    QString m_currentValue = QStringLiteral("1");
    bool m_horizontal = false;
    bool m_clickEnable = true;
    QColor m_foreground{140, 140, 140};
    QColor m_background{40, 40, 40};
    QColor m_lineColor{46, 142, 180, 200};
    QColor m_textColor{255, 255, 255};
    int m_dragOffset = 0;
    bool m_pressed = false;
    int m_pressCoord = 0;
    int m_pressStart = 0;
    // The index listeners were last told of; a drag that settles on another
    // entry reports it at once.
    int m_reportedIndex = 0;
};
