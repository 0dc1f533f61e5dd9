/*
 * Collapses and expands a list of registered widgets using the group box's own title check box.
 */
#include "extendedgroupbox.h"

ExtendedGroupBox::ExtendedGroupBox(QWidget *parent, int expanded)
    : QGroupBox(parent)
{
    setUp(expanded);
}

ExtendedGroupBox::ExtendedGroupBox(const QString &title, QWidget *parent, int expanded)
    : QGroupBox(title, parent)
{
    setUp(expanded);
}

void ExtendedGroupBox::setUp(int expanded)
{
    setObjectName(QStringLiteral("ExtendedGroupBox"));
    setCheckable(true);
    m_expanded = expanded;
    // expanded 0 starts the box collapsed, flat and unchecked, and addWidget then hides each
    // widget as it is added.
    if (!expanded) {
        setFlat(true);
        setChecked(false);
    }
    // Only the operator's clicks collapse or expand; setChecked from code does not.
    connect(this, SIGNAL(clicked(bool)), this, SLOT(onChecked(bool)));
}

void ExtendedGroupBox::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Null is ignored. An expanded box leaves the widget's visibility as it is, and a widget added
    // twice is listed twice.
    if (!m_expanded)
        widget->setVisible(false);
    m_widgets.append(widget);
}

void ExtendedGroupBox::onChecked(bool checked)
{
    setFlat(!checked);
    for (const QPointer<QWidget> &widget : qAsConst(m_widgets)) {
        if (widget)
            widget->setVisible(checked);
    }
    m_expanded = checked;
}
