/*
 * Connects one signal of a control to QSignalMapper::map() after recording the control's index in
 * the mapper, so that the mapper re-emits that index whenever the signal fires. Every public
 * method is a one-line wrapper that picks the signal name for one control type and hands it to
 * bindToMapper, which does all the work. The helper holds no state, so each mapper belongs to its
 * caller and a binding lasts as long as both objects do.
 */
#include "mapperhelper.h"

#include "dslider.h"
#include "mylineedit.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalMapper>
#include <QSlider>
#include <QSpinBox>

namespace {

// A second binding of the same sender replaces its index but adds a second
// connection, so the mapper then fires twice per signal: callers bind once.
void bindToMapper(QObject *sender, const char *signal, QSignalMapper *mapper, int index)
{
    // A null sender or mapper binds nothing and reports nothing, so a missing control in a row is
    // skipped without notice.
    if (!sender || !mapper)
        return;
    // When map() runs, the mapper looks up the emitting object and emits the index recorded here.
    // A sender with no mapping makes map() emit nothing.
    mapper->setMapping(sender, index);
    // This is a string-based connection, so a signal name the sender lacks is only found at run
    // time, where connect fails with a warning instead of a compile error.
    QObject::connect(sender, signal, mapper, SLOT(map()));
}

} // namespace

void MapperHelper::bindEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(editingFinished()), mapper, index);
}

void MapperHelper::bindValueChanged(DSlider *sender, QSignalMapper *mapper, int index)
{
    // The slider's int argument is dropped because map() takes none. The receiving slot gets only
    // the index and must read the value from the control itself.
    bindToMapper(sender, SIGNAL(valueChanged(int)), mapper, index);
}

void MapperHelper::bindValueChanged(QSlider *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(valueChanged(int)), mapper, index);
}

void MapperHelper::bindValueChanged(QSpinBox *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(valueChanged(int)), mapper, index);
}

void MapperHelper::bindKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int index)
{
    // These are DSlider's own keyPressLeft and keyPressRight signals. They are separate from the
    // MyLineEdit overloads further down, which bind signals of the same names.
    bindToMapper(sender, SIGNAL(keyPressLeft()), mapper, index);
}

void MapperHelper::bindKeyPressRight(DSlider *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressRight()), mapper, index);
}

void MapperHelper::bindInSelected(DSlider *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(InSelected()), mapper, index);
}

void MapperHelper::bindOutSelected(DSlider *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(OutSelected()), mapper, index);
}

void MapperHelper::bindInSelected(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(InSelected()), mapper, index);
}

void MapperHelper::bindOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(OutSelected()), mapper, index);
}

void MapperHelper::bindIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    // MyLineEdit emits IswheelTo when its wheel step is positive and IswheelDown when it is
    // negative, so each binding maps one direction.
    bindToMapper(sender, SIGNAL(IswheelTo()), mapper, index);
}

void MapperHelper::bindIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(IswheelDown()), mapper, index);
}

void MapperHelper::bindKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressTo()), mapper, index);
}

void MapperHelper::bindKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressDown()), mapper, index);
}

void MapperHelper::bindKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressLeft()), mapper, index);
}

void MapperHelper::bindKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressRight()), mapper, index);
}

void MapperHelper::bindKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressPgUp()), mapper, index);
}

void MapperHelper::bindKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressPgDn()), mapper, index);
}

void MapperHelper::bindKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressHome()), mapper, index);
}

void MapperHelper::bindKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(keyPressEnd()), mapper, index);
}

void MapperHelper::bindClicked(QPushButton *sender, QSignalMapper *mapper, int index)
{
    bindToMapper(sender, SIGNAL(clicked()), mapper, index);
}

void MapperHelper::bindTriggered(QAction *sender, QSignalMapper *mapper, int index)
{
    // triggered() is bound without its bool argument, so a checkable action delivers only its
    // index and not its checked state.
    bindToMapper(sender, SIGNAL(triggered()), mapper, index);
}
