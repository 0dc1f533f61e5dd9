/*
 * Declares the round gauge's styled properties, with a setter slot for each that repaints on
 * change, along with its drawing and input helpers. The range setters keep minValue below maxValue
 * and keep value inside them. The hover animation writes the two disc radii through updateRadius.
 */
#pragma once

#include <QColor>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

// A round gauge: the value shows as a coloured arc around a disc with a
// pointer, and can be set by dragging around the gauge or with the wheel.
// The inner disc shrinks a little while the mouse is over it.
class GaugeProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(int precision READ precision WRITE setPrecision)
    Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle)
    Q_PROPERTY(int endAngle READ endAngle WRITE setEndAngle)
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)
    Q_PROPERTY(QColor progressColor READ progressColor WRITE setProgressColor)
    Q_PROPERTY(QColor progressBgColor READ progressBgColor WRITE setProgressBgColor)
    Q_PROPERTY(QColor circleColorStart READ circleColorStart WRITE setCircleColorStart)
    Q_PROPERTY(QColor circleColorEnd READ circleColorEnd WRITE setCircleColorEnd)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(bool showPointer READ showPointer WRITE setShowPointer)
    Q_PROPERTY(bool showValue READ showValue WRITE setShowValue)
    Q_PROPERTY(PointerStyle pointerStyle READ pointerStyle WRITE setPointerStyle)

public:
    // Each value has its own case in drawPointer.
    enum PointerStyle {
        PointerStyle_Circle = 0,
        PointerStyle_Indicator = 1,
        PointerStyle_IndicatorR = 2,
        PointerStyle_Triangle = 3,
    };
    Q_ENUM(PointerStyle)

    explicit GaugeProgressBar(QWidget *parent = nullptr);

    double maxValue() const;
    double minValue() const;
    double value() const;
    int precision() const;
    int startAngle() const;
    int endAngle() const;
    QColor bgColor() const;
    QColor progressColor() const;
    QColor progressBgColor() const;
    QColor circleColorStart() const;
    QColor circleColorEnd() const;
    QColor textColor() const;
    bool showPointer() const;
    bool showValue() const;
    PointerStyle pointerStyle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Carries the value truncated towards zero and held within the int range; it is emitted by
    // setValue, and by setRange when the range forces the value to be clamped.
    void valueChanged(int value);

public slots:
    // Picks a random easing curve for the hover animation.
    void setEasingCurve();
    // Receives the animation's steps, from 0 to 10, and sets both radii according to m_hover.
    void updateRadius(QVariant radius);
    void setRange(double minValue, double maxValue);
    // The int overloads convert their arguments and forward them to the double versions.
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    void setValue(double value);
    void setValue(int value);
    void setPrecision(int precision);
    // The gap in degrees cut from the circle clockwise after six o'clock, where the arc begins;
    // endAngle is the gap before six o'clock, at the arc's end.
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setBgColor(QColor bgColor);
    void setProgressColor(QColor progressColor);
    void setProgressBgColor(QColor progressBgColor);
    void setCircleColorStart(QColor circleColorStart);
    void setCircleColorEnd(QColor circleColorEnd);
    void setTextColor(QColor textColor);
    void setShowPointer(bool showPointer);
    void setShowValue(bool showValue);
    void setPointerStyle(PointerStyle pointerStyle);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int sweep() const;
    double coveredAngle() const;
    void setValueFromPoint(const QPoint &point);
    void stepFrequency(bool up);
    void restartRadiusAnimation();
    void drawArc(QPainter &painter) const;
    void drawDiscs(QPainter &painter) const;
    void drawPointer(QPainter &painter) const;
    void drawValue(QPainter &painter) const;

    // min < max and min ≤ value ≤ max hold after every setter.
    double m_maxValue = 100;
    double m_minValue = 0;
    double m_value = 0;
    // From 0 to 3 decimals.
    int m_precision = 0;
    int m_startAngle = 0;
    int m_endAngle = 0;
    QColor m_bgColor{30, 30, 30};
    QColor m_progressColor{100, 184, 255};
    QColor m_progressBgColor{50, 50, 50};
    QColor m_circleColorStart{80, 80, 80};
    QColor m_circleColorEnd{50, 50, 50};
    QColor m_textColor{200, 200, 200};
    bool m_showPointer = true;
    bool m_showValue = false;
    PointerStyle m_pointerStyle = PointerStyle_Circle;
    // Chooses whether updateRadius shrinks or regrows the discs.
    bool m_hover = false;
    // Radii in the 200-unit square: 85 and 80 at rest, 75 and 70 when hovered.
    int m_maskRadius = 85;
    int m_discRadius = 80;
    QVariantAnimation *m_radiusAnimation;
    // Set by a press and cleared by the release; mouse moves drag the value only while it is set.
    bool m_pressed = false;
};
