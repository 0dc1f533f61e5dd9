#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QVector>

// A checkable group box that collapses: unchecking its title check box hides
// the widgets registered with it and draws the box flat; checking it shows
// them again.
class ExtendedGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit ExtendedGroupBox(QWidget *parent = nullptr, int expanded = 1);
    explicit ExtendedGroupBox(const QString &title, QWidget *parent = nullptr, int expanded = 1);

    // The widget is neither reparented nor laid out; it only follows the box.
    void addWidget(QWidget *widget);

public slots:
    void onChecked(bool checked);

private:
    void setUp(int expanded);

    // Guarded: a registered widget may be deleted by its own parent.
    QVector<QPointer<QWidget>> m_widgets;
    int m_expanded = 1;
};
