/*
 * Checks MyLineEdit, MyButton and MapperHelper by feeding them input and watching their signals.
 * Line edits are expected to turn wheel turns, navigation keys and focus changes into named
 * argument-less signals while leaving text, cursor and selection alone. The button is expected to
 * tell a single click from a double click, and each MapperHelper bind call to route a sender's
 * signal to QSignalMapper::mapped with its bound index. Wheel and drag input goes through the
 * helpers of test_widgets_events.h, which send it as spontaneous events, so anything a control
 * leaves unaccepted reaches an EventCatcher parent whose counters the tests read. The mapper table
 * stores callables, which is why MapperBinder is registered as a metatype.
 */
#include "dslider.h"
#include "hslider.h"
#include "mapperhelper.h"
#include "mybutton.h"
#include "mylineedit.h"
#include "test_widgets_events.h"

#include <QAction>
#include <QIntValidator>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

// Makes a sender, binds it to a mapper under an index and returns what makes
// it emit the bound signal once.
using MapperBinder = std::function<std::function<void()>(QWidget *, QSignalMapper *, int)>;
// Registers the callable type with the meta-type system, which QTest::addColumn and QFETCH need to
// carry it through a QVariant in mapperBindsEachSignal.
Q_DECLARE_METATYPE(MapperBinder)

namespace {

// The MyLineEdit signals that LineEditSpies watches; each is taken to have no arguments, since its
// signature is built as the name plus empty parentheses.
const char *const lineEditSignals[] = {
    "InSelected", "OutSelected", "IswheelTo", "IswheelDown", "keyPressTo", "keyPressDown",
    "keyPressPgUp", "keyPressPgDn", "keyPressHome", "keyPressEnd", "keyPressLeft", "keyPressRight",
};

// One spy per argument-less signal of the edit, by name.
struct LineEditSpies {
    // Keyed by name, so fired() lists names in QString order rather than in the order they were
    // emitted; held by unique_ptr because QSignalSpy is a QObject and cannot be copied into the
    // map.
    std::map<QString, std::unique_ptr<QSignalSpy>> spies;

    // Spies attach here, so only signals emitted after construction are counted; callers build it
    // after any setup that moves focus or sets text.
    explicit LineEditSpies(MyLineEdit *edit)
    {
        for (const char *name : lineEditSignals) {
            // Forms the string the SIGNAL macro would: "InSelected" gives "2InSelected()", the
            // leading 2 marking a signal for QSignalSpy.
            const QByteArray signature = QByteArray("2") + name + "()";
            spies[QString::fromLatin1(name)] = std::make_unique<QSignalSpy>(edit, signature.constData());
        }
    }

    // The names of the signals that fired, each as often as it fired.
    QStringList fired() const
    {
        QStringList names;
        // Repeats each name by its spy's count, so two emissions of keyPressHome give the name
        // twice; an empty list means nothing fired.
        for (const auto &entry : spies)
            for (int i = 0; i < entry.second->count(); ++i)
                names << entry.first;
        return names;
    }
};

// A parent holding the edit under test and a second edit that can take focus away from it; both
// edits are children of parent and are deleted with it.
struct EditRow {
    // Declared first, so it is constructed before the edits whose initializers take its address.
    EventCatcher parent;
    MyLineEdit *edit = new MyLineEdit(&parent);
    MyLineEdit *other = new MyLineEdit(&parent);

    EditRow()
    {
        edit->setGeometry(0, 0, 80, 22);
        other->setGeometry(0, 30, 80, 22);
        parent.resize(100, 60);
    }
};

} // namespace

class TestWidgetsEdits : public QObject
{
    Q_OBJECT

private slots:
    void lineEditWheel_data();
    void lineEditWheel();
    void lineEditKeys_data();
    void lineEditKeys();
    void lineEditFocusOutAfterEditingFinished();

    void buttonSingleClick();
    void buttonDoubleClick();
    void buttonKeepsPressedLookWhenDraggedOff();

    void mapperBindsEachSignal_data();
    void mapperBindsEachSignal();
    void mapperBindingTwiceFiresTwice();
    void mapperOneSenderSeveralMappers();
    void mapperRefusesNull();
};

void TestWidgetsEdits::lineEditWheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QStringList>("expected");

    // Without focus nothing fires; the later rows show one signal per event whatever the delta
    // (720 is six 120-unit notches), and a horizontal delta reported as IswheelDown.
    QTest::newRow("unfocused emits nothing") << false << QPoint(0, 120) << QStringList();
    QTest::newRow("focused away from the user") << true << QPoint(0, 120) << QStringList{"IswheelTo"};
    QTest::newRow("focused towards the user") << true << QPoint(0, -120) << QStringList{"IswheelDown"};
    QTest::newRow("one signal whatever the delta") << true << QPoint(0, 720) << QStringList{"IswheelTo"};
    QTest::newRow("horizontal turn counts as down") << true << QPoint(120, 0) << QStringList{"IswheelDown"};
}

// Text stays "100" in every row, so the wheel never edits the number, and the parent counts one
// wheel event, so the edit leaves the event unaccepted whether or not it signalled.
void TestWidgetsEdits::lineEditWheel()
{
    QFETCH(bool, focused);
    QFETCH(QPoint, delta);
    QFETCH(QStringList, expected);

    EditRow row;
    row.edit->setText(QStringLiteral("100"));
    showActive(row.parent);
    // Focus goes to other first, so an unfocused row really starts with the edit unfocused.
    row.other->setFocus();
    if (focused)
        row.edit->setFocus();
    // Made after the focus moves, so the InSelected caused by setFocus is not counted and expected
    // lists only what the wheel caused.
    LineEditSpies spies(row.edit);

    turnWheel(row.edit, delta);
    QCOMPARE(spies.fired(), expected);
    QCOMPARE(row.edit->text(), QStringLiteral("100"));
    QCOMPARE(row.parent.wheels, 1);
}

void TestWidgetsEdits::lineEditKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    const int none = 0;
    // Every navigation key, with or without a modifier, must emit its signal yet leave text
    // "1234", the cursor at 2 and no selection, so the edit swallows the key's usual cursor
    // motion; Up and Down are reported as keyPressTo and keyPressDown.
    QTest::newRow("Home") << int(Qt::Key_Home) << none << QStringList{"keyPressHome"} << "1234" << 2;
    QTest::newRow("End") << int(Qt::Key_End) << none << QStringList{"keyPressEnd"} << "1234" << 2;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << QStringList{"keyPressLeft"} << "1234" << 2;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << QStringList{"keyPressRight"} << "1234" << 2;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << QStringList{"keyPressTo"} << "1234" << 2;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << QStringList{"keyPressDown"} << "1234" << 2;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << QStringList{"keyPressPgUp"} << "1234" << 2;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << QStringList{"keyPressPgDn"} << "1234" << 2;
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << QStringList{"keyPressLeft"}
                               << "1234" << 2;
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QStringList{"keyPressRight"}
                                 << "1234" << 2;
    QTest::newRow("Shift+Home") << int(Qt::Key_Home) << int(Qt::ShiftModifier) << QStringList{"keyPressHome"}
                                << "1234" << 2;
    // The control row: the digit is typed at cursor 2, giving "12534" with the cursor at 3 and no
    // signal.
    QTest::newRow("a digit is typed") << int(Qt::Key_5) << none << QStringList() << "12534" << 3;
}

// The edit is never shown; QTest::keyClick delivers straight to it. parent.keys stays 0 in every
// row, so no key, not even the typed digit, reaches the parent.
void TestWidgetsEdits::lineEditKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, expected);
    QFETCH(QString, text);
    QFETCH(int, cursor);

    EditRow row;
    row.edit->setText(QStringLiteral("1234"));
    row.edit->setCursorPosition(2);
    LineEditSpies spies(row.edit);

    QTest::keyClick(row.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spies.fired(), expected);
    QCOMPARE(row.edit->text(), text);
    QCOMPARE(row.edit->cursorPosition(), cursor);
    QVERIFY(!row.edit->hasSelectedText());
    QCOMPARE(row.parent.keys, 0);
}

// Pins the order around leaving by Tab: InSelected on entry, then editingFinished, then
// OutSelected, so a slot on OutSelected runs after the slots on editingFinished.
void TestWidgetsEdits::lineEditFocusOutAfterEditingFinished()
{
    EditRow row;
    row.edit->setValidator(new QIntValidator(0, 100, row.edit));
    row.edit->setText(QStringLiteral("42"));
    showActive(row.parent);
    row.other->setFocus();

    QStringList order;
    connect(row.edit, &MyLineEdit::InSelected, this, [&] { order << "InSelected"; });
    connect(row.edit, &QLineEdit::editingFinished, this, [&] { order << "editingFinished"; });
    connect(row.edit, &MyLineEdit::OutSelected, this, [&] { order << "OutSelected"; });

    // A Tab reason, as a user's Tab would give, produces the InSelected that opens the expected
    // list.
    row.edit->setFocus(Qt::TabFocusReason);
    // Qt 5.15 emits editingFinished on focus loss only after an edit.
    QTest::keyClick(row.edit, Qt::Key_1);
    QTest::keyClick(row.edit, Qt::Key_Tab);
    // Confirms Tab moved focus to other before the order is compared.
    QVERIFY(row.other->hasFocus());
    QCOMPARE(order, (QStringList{"InSelected", "editingFinished", "OutSelected"}));
}

// One click yields clicked and no execClose; the button need not be shown for QTest::mouseClick to
// reach it.
void TestWidgetsEdits::buttonSingleClick()
{
    MyButton button;
    button.resize(40, 30);
    QSignalSpy clicked(&button, SIGNAL(clicked()));
    QSignalSpy close(&button, SIGNAL(execClose()));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(close.count(), 0);
}

void TestWidgetsEdits::buttonDoubleClick()
{
    MyButton button;
    button.resize(40, 30);
    QStringList order;
    connect(&button, &QPushButton::clicked, this, [&] { order << "clicked"; });
    connect(&button, &MyButton::execClose, this, [&] { order << "execClose"; });
    // What the platform delivers: press, release, double click, release.
    QTest::mouseClick(&button, Qt::LeftButton);
    // The double-click event and the release after it must add execClose but no second clicked, so
    // the list holds clicked only once.
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(order, (QStringList{"clicked", "execClose"}));
}

// Pressing inside the 40x30 button and dragging to (150, 80), outside it but inside the 200x100
// parent, must leave the button down; releasing there gives no clicked and lifts it.
void TestWidgetsEdits::buttonKeepsPressedLookWhenDraggedOff()
{
    EventCatcher parent;
    auto *button = new MyButton(&parent);
    button->setGeometry(0, 0, 40, 30);
    parent.resize(200, 100);
    parent.show();
    QSignalSpy clicked(button, SIGNAL(clicked()));

    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    dragTo(button, QPoint(150, 80));
    QVERIFY(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button->isDown());
}

void TestWidgetsEdits::mapperBindsEachSignal_data()
{
    // Each row makes a sender, binds it to the mapper under the index and
    // returns what makes it emit the bound signal once.
    using Binder = MapperBinder;
    QTest::addColumn<Binder>("bind");

    // Builds a binder from a MapperHelper bind method taking a MyLineEdit and the name of the
    // signal it binds; firing calls that signal by name through QMetaObject::invokeMethod, which
    // reaches signals as well as slots, so no key or focus input is needed.
    auto editSignal = [](void (MapperHelper::*op)(MyLineEdit *, QSignalMapper *, int), const char *signal) {
        return Binder([op, signal](QWidget *owner, QSignalMapper *mapper, int index) {
            auto *edit = new MyLineEdit(owner);
            (mapperHelper.*op)(edit, mapper, index);
            return std::function<void()>([edit, signal] { QMetaObject::invokeMethod(edit, signal); });
        });
    };
    // The same for DSlider, used with the bind methods that take one.
    auto dsliderSignal = [](void (MapperHelper::*op)(DSlider *, QSignalMapper *, int), const char *signal) {
        return Binder([op, signal](QWidget *owner, QSignalMapper *mapper, int index) {
            auto *slider = new DSlider(owner);
            (mapperHelper.*op)(slider, mapper, index);
            return std::function<void()>([slider, signal] { QMetaObject::invokeMethod(slider, signal); });
        });
    };

    QTest::newRow("editingFinished") << Binder([](QWidget *owner, QSignalMapper *mapper, int index) {
        auto *edit = new MyLineEdit(owner);
        mapperHelper.bindEditingFinished(edit, mapper, index);
        // Emitted directly, so the row checks the binding alone, not when QLineEdit itself decides
        // to emit editingFinished.
        return std::function<void()>([edit] { emit edit->editingFinished(); });
    });
    QTest::newRow("valueChanged of DSlider") << Binder([](QWidget *owner, QSignalMapper *mapper, int index) {
        auto *slider = new DSlider(owner);
        mapperHelper.bindValueChanged(slider, mapper, index);
        // Adds one to the current value, so each of the two fires moves it to a new number and
        // emits valueChanged.
        return std::function<void()>([slider] { slider->setValue(slider->value() + 1); });
    });
    QTest::newRow("valueChanged of HSlider") << Binder([](QWidget *owner, QSignalMapper *mapper, int index) {
        auto *slider = new HSlider(owner);
        mapperHelper.bindValueChanged(slider, mapper, index);
        return std::function<void()>([slider] { slider->setValue(slider->value() + 1); });
    });
    QTest::newRow("valueChanged of QSpinBox") << Binder([](QWidget *owner, QSignalMapper *mapper, int index) {
        auto *box = new QSpinBox(owner);
        mapperHelper.bindValueChanged(box, mapper, index);
        return std::function<void()>([box] { box->setValue(box->value() + 1); });
    });
    QTest::newRow("keyPressLeft of DSlider") << dsliderSignal(&MapperHelper::bindKeyPressLeft, "keyPressLeft");
    QTest::newRow("keyPressRight of DSlider") << dsliderSignal(&MapperHelper::bindKeyPressRight, "keyPressRight");
    QTest::newRow("InSelected of DSlider") << dsliderSignal(&MapperHelper::bindInSelected, "InSelected");
    QTest::newRow("OutSelected of DSlider") << dsliderSignal(&MapperHelper::bindOutSelected, "OutSelected");
    QTest::newRow("InSelected") << editSignal(&MapperHelper::bindInSelected, "InSelected");
    QTest::newRow("OutSelected") << editSignal(&MapperHelper::bindOutSelected, "OutSelected");
    QTest::newRow("IswheelTo") << editSignal(&MapperHelper::bindIswheelTo, "IswheelTo");
    QTest::newRow("IswheelDown") << editSignal(&MapperHelper::bindIswheelDown, "IswheelDown");
    QTest::newRow("keyPressTo") << editSignal(&MapperHelper::bindKeyPressTo, "keyPressTo");
    QTest::newRow("keyPressDown") << editSignal(&MapperHelper::bindKeyPressDown, "keyPressDown");
    QTest::newRow("keyPressLeft") << editSignal(&MapperHelper::bindKeyPressLeft, "keyPressLeft");
    QTest::newRow("keyPressRight") << editSignal(&MapperHelper::bindKeyPressRight, "keyPressRight");
    QTest::newRow("keyPressPgUp") << editSignal(&MapperHelper::bindKeyPressPgUp, "keyPressPgUp");
    QTest::newRow("keyPressPgDn") << editSignal(&MapperHelper::bindKeyPressPgDn, "keyPressPgDn");
    QTest::newRow("keyPressHome") << editSignal(&MapperHelper::bindKeyPressHome, "keyPressHome");
    QTest::newRow("keyPressEnd") << editSignal(&MapperHelper::bindKeyPressEnd, "keyPressEnd");
    QTest::newRow("clicked") << Binder([](QWidget *owner, QSignalMapper *mapper, int index) {
        auto *button = new QPushButton(owner);
        mapperHelper.bindClicked(button, mapper, index);
        // click() emits clicked without any mouse input.
        return std::function<void()>([button] { button->click(); });
    });
    QTest::newRow("triggered") << Binder([](QWidget *owner, QSignalMapper *mapper, int index) {
        auto *action = new QAction(owner);
        mapperHelper.bindTriggered(action, mapper, index);
        // trigger() emits triggered without a menu or shortcut.
        return std::function<void()>([action] { action->trigger(); });
    });
}

// Index 5 and two fires check that the mapper reports the bound index and that the binding
// survives its first use; every sender is a child of owner and is deleted with it.
void TestWidgetsEdits::mapperBindsEachSignal()
{
    using Binder = MapperBinder;
    QFETCH(Binder, bind);

    QWidget owner;
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    const std::function<void()> fire = bind(&owner, &mapper, 5);

    fire();
    QCOMPARE(mapped.count(), 1);
    QCOMPARE(mapped.at(0).at(0).toInt(), 5);
    fire();
    QCOMPARE(mapped.count(), 2);
}

// Binding one sender to one mapper twice, under 5 then 7, must give two mapped emissions for a
// single key press, both carrying 7: two connections, but QSignalMapper keeps only the latest
// index per sender.
void TestWidgetsEdits::mapperBindingTwiceFiresTwice()
{
    QSignalMapper mapper;
    MyLineEdit edit;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    mapperHelper.bindKeyPressHome(&edit, &mapper, 5);
    mapperHelper.bindKeyPressHome(&edit, &mapper, 7);

    QTest::keyClick(&edit, Qt::Key_Home);
    QCOMPARE(mapped.count(), 2);
    QCOMPARE(mapped.at(0).at(0).toInt(), 7);
    QCOMPARE(mapped.at(1).at(0).toInt(), 7);
}

// A separate MapperHelper instance, not the shared mapperHelper, binds keyPressTo and keyPressDown
// of one edit to two mappers; each key must reach only its own mapper with its own index.
void TestWidgetsEdits::mapperOneSenderSeveralMappers()
{
    QSignalMapper upMapper;
    QSignalMapper downMapper;
    MyLineEdit edit;
    MapperHelper ownHelper;
    ownHelper.bindKeyPressTo(&edit, &upMapper, 3);
    ownHelper.bindKeyPressDown(&edit, &downMapper, 9);
    // Made after binding, so the zero counts also show that binding itself emits nothing.
    QSignalSpy up(&upMapper, SIGNAL(mapped(int)));
    QSignalSpy down(&downMapper, SIGNAL(mapped(int)));

    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(up.count(), 0);
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).toInt(), 9);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).toInt(), 3);
}

// A null sender or a null mapper must be ignored without a crash, leaving no sender mapped under
// index 1.
void TestWidgetsEdits::mapperRefusesNull()
{
    QSignalMapper mapper;
    MyLineEdit edit;
    mapperHelper.bindEditingFinished(nullptr, &mapper, 1);
    mapperHelper.bindEditingFinished(&edit, nullptr, 1);
    QCOMPARE(mapper.mapping(1), nullptr);
}

// Creates the application object the widgets need and runs every private slot, each _data table
// before its slot.
QTEST_MAIN(TestWidgetsEdits)
#include "test_widgets_edits.moc"
