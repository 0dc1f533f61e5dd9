#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QTimer;

// The on/off switch of the pages and the settings dialog: toggles on any
// press, reports the new state, and slides its knob to the end position on a
// 5 ms timer.
class SwitchButton : public QWidget
{
    Q_OBJECT

public:
    enum ButtonStyle {
        ButtonStyle_RoundedRect = 0,
        ButtonStyle_KnobInside = 1,
        ButtonStyle_KnobOutside = 2,
        ButtonStyle_Images = 3,
    };
    Q_ENUM(ButtonStyle)

    explicit SwitchButton(QWidget *parent = nullptr);

    bool isChecked() const;

signals:
    void checkedChanged(bool checked);

public slots:
    void updateValue();
    void setChecked(bool checked);
    void setButtonStyle(ButtonStyle buttonStyle);
    void setBgColor(QColor bgColorOff, QColor bgColorOn);
    void setSliderColor(QColor sliderColorOff, QColor sliderColorOn);
    void setTextColor(QColor textColorOff, QColor textColorOn);
    void setText(QString textOff, QString textOn);
    void setImage(QString imageOff, QString imageOn);
    void setSpace(int space);
    void setRectRadius(int rectRadius);
    // From the first call on, setChecked slides the knob as a press does.
    void ChangeBug();
    void setFontSize(QFont font);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int stepForWidth() const;
    int endPositionFor(bool checked) const;
    void startSlide();
    void drawTrack(QPainter &painter) const;
    void drawKnob(QPainter &painter) const;
    void drawLabel(QPainter &painter) const;
    void drawImage(QPainter &painter) const;

    bool checked = false;
    ButtonStyle buttonStyle = ButtonStyle_RoundedRect;
    QColor bgColorOff{190, 190, 190};
    QColor bgColorOn{209, 233, 255};
    QColor sliderColorOff{80, 80, 80};
    QColor sliderColorOn{100, 184, 255};
    QColor textColorOff{255, 255, 255};
    QColor textColorOn{10, 10, 10};
    QString textOff;
    QString textOn;
    QString imageOff = QStringLiteral(":/image/btncheckoff1.png");
    QString imageOn = QStringLiteral(":/image/btncheckon1.png");
    int space = 2;
    int rectRadius = 5;
    int m_step;
    int m_knobX = 0;
    int m_endX = 0;
    QTimer *m_timer;
    bool m_animateOnSet = false;
};
