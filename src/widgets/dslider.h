#pragma once

#include <QSlider>
#include <QStyle>

class QTimer;

// The band table's gain slider. It keeps a maximum of its own that the wheel,
// a drag and a groove press never pass, steps on the wheel without needing
// focus, pages up towards a groove press on a 100 ms repeat, reports Left and
// Right instead of moving, and draws a tick ruler beside its groove.
class DSlider : public QSlider
{
    Q_OBJECT

public:
    explicit DSlider(QWidget *parent = nullptr);

    // These hide the base functions of the same names so that the own
    // maximum follows the range the forms set.
    void setMaximum(int maximum);
    void setMaxValue(int maximum);
    int maxValue() const;
    void setStep(int step);

    // The value for a pixel position along the slider's axis.
    int valueAtPosition(int pos) const;

signals:
    void InSelected();
    void OutSelected();
    void keyPressLeft();
    void keyPressRight();

public slots:
    void setRange(int minimum, int maximum);
    void timerRead();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int alongAxis(const QPoint &point) const;
    void drawRuler(QPainter &painter, const QRect &groove) const;

    int m_step = 1;
    int m_maxValue;
    int m_clickOffset = 0;
    int m_target = 0;
    QTimer *m_repeatTimer;
    QStyle::SubControl m_pressedPart = QStyle::SC_None;
};
