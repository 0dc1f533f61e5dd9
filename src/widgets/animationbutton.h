#pragma once

#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

// An image with a caption under it that grows to its natural size while the
// mouse is over it and shrinks back by 25 pixels when it leaves, over 200 ms
// each way.
class AnimationButton : public QWidget
{
    Q_OBJECT

public:
    explicit AnimationButton(QWidget *parent = nullptr);

public slots:
    void enterImageChanged(QVariant index);
    void leaveImageChanged(QVariant index);
    void setText(QString text);
    void setImage(QString image);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QString m_image;
    QPixmap m_pixmap;
    int m_naturalWidth = 0;
    int m_naturalHeight = 0;
    int m_baseWidth = 0;
    int m_baseHeight = 0;
    int m_drawnWidth = 0;
    int m_drawnHeight = 0;
    QVariantAnimation *m_enterAnimation;
    QVariantAnimation *m_leaveAnimation;
};
