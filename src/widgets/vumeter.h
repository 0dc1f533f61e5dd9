#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// What the one-bar and the stereo level meter share: the scale, the colours,
// and the drawing of the frame and of one bar in a 100 x 540 logical window
// that stretches with the widget.
class LevelMeter : public QWidget
{
    Q_OBJECT

public:
    double leftValue() const;
    double rightValue() const;
    double minValue() const;
    double maxValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueLChanged(double value);
    void valueRChanged(double value);

public slots:
    void setColorBg(QColor colour);
    void setColorValue(QColor colour);
    void setColorHigh(QColor colour);
    void setColorLow(QColor colour);
    void setValueDim(int valueDim);
    void setLeftValue(double value);
    void setRightValue(double value);
    void setMinValue(double value);
    void setMaxValue(double value);

protected:
    LevelMeter(int valueDim, QWidget *parent);

    // Opens a painter on the logical window with the frame already drawn.
    void beginPainting(QPainter &painter);
    void drawCaption(QPainter &painter, const QRect &box, const QString &text) const;
    void drawBar(QPainter &painter, int x, int width, double level) const;
    void drawSegmentLines(QPainter &painter, int fromX, int toX) const;

private:
    double m_leftValue = 0;
    double m_rightValue = 0;
    double m_minValue = 0;
    double m_maxValue = 100;
    int m_valueDim;
    QColor m_colorBg{60, 60, 60};
    QColor m_colorValue{Qt::white};
    QColor m_colorHigh{Qt::red};
    QColor m_colorLow{80, 255, 0};
    QColor m_captionColour{210, 210, 210};
};

// One bar with a caption under it.
class OneVumeter : public LevelMeter
{
    Q_OBJECT

public:
    explicit OneVumeter(QWidget *parent = nullptr);

public slots:
    void setText(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text = QStringLiteral("Text");
};

// A stereo pair of bars captioned "L" and "R".
class Vumeter : public LevelMeter
{
    Q_OBJECT

public:
    explicit Vumeter(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
