#pragma once

class QAction;
class QLineEdit;
class QObject;
class QPushButton;
class QSignalMapper;
class QSlider;
class QSpinBox;
class DSlider;
class MyLineEdit;

// Wires one signal of a control to a row's QSignalMapper under an index, so
// that a page handles a whole row of like controls in one slot taking the
// index. The helper keeps no record: a binding lasts as long as the sender
// and the mapper, and the mappers belong to the callers.
class MapperHelper
{
public:
    void bindEditingFinished(QLineEdit *sender, QSignalMapper *mapper, int index);

    void bindValueChanged(DSlider *sender, QSignalMapper *mapper, int index);
    void bindValueChanged(QSlider *sender, QSignalMapper *mapper, int index);
    void bindValueChanged(QSpinBox *sender, QSignalMapper *mapper, int index);

    void bindKeyPressLeft(DSlider *sender, QSignalMapper *mapper, int index);
    void bindKeyPressRight(DSlider *sender, QSignalMapper *mapper, int index);
    void bindInSelected(DSlider *sender, QSignalMapper *mapper, int index);
    void bindOutSelected(DSlider *sender, QSignalMapper *mapper, int index);

    void bindInSelected(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindOutSelected(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindIswheelTo(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindIswheelDown(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressTo(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressDown(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressLeft(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressRight(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressPgUp(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressPgDn(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressHome(MyLineEdit *sender, QSignalMapper *mapper, int index);
    void bindKeyPressEnd(MyLineEdit *sender, QSignalMapper *mapper, int index);

    void bindClicked(QPushButton *sender, QSignalMapper *mapper, int index);
    void bindTriggered(QAction *sender, QSignalMapper *mapper, int index);
};

// The one instance the pages, the control strip and the settings dialog share.
extern MapperHelper mapperHelper;
