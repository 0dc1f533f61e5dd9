/*
 * Drives one ValueRow from both its text field and its slider. The fixture supplies parse, format,
 * frame and hold as plain lambdas, and its send callback records every outgoing frame. Each test
 * sets the field, the slider, the store or the shared refreshing flag, then checks the store, both
 * widgets and the frames sent. One test points the send callback at a simulated serial unit
 * instead, and the last checks showSelected on a row of buttons.
 */
#include "outgoing.h"
#include "pagerows.h"
#include "pagetest.h"
#include "parameterstore.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// One field and slider over a store value 0..100, sent as a byte write.
struct RowFixture {
    QLineEdit edit;
    QSlider slider;
    int store = 10;
    bool refreshing = false;
    QList<Outgoing> sent;
    int limit = 100;
    // Declared last so that edit, slider, store, refreshing and sent already exist when makeParts
    // and the send lambda take their addresses in the constructor's initialiser.
    ValueRow row;

    RowFixture()
        : row(makeParts(), [this](const Outgoing &o) { sent.append(o); }, &refreshing)
    {
        slider.setRange(0, 100);
        // The lambda calls through this->row, so after a test assigns a new ValueRow to row the
        // slider still reaches the new one.
        QObject::connect(&slider, &QSlider::valueChanged, [this](int v) { row.commitSlider(v); });
    }

    ValueRowParts makeParts()
    {
        ValueRowParts parts;
        parts.edit = &edit;
        parts.slider = &slider;
        parts.store = &store;
        parts.parse = [](const QString &t) { return parseIntWithSuffix(t, "dB", 0, 100); };
        parts.format = [](int v) { return QString::number(v) + "dB"; };
        parts.frame = [](int v) { return byteWrite(2, 2, v); };
        // limit is read at call time, so a test can lower it after construction: with limit 30, a
        // slider value of 80 is held to 30.
        parts.hold = [this](int v) { return std::min(v, limit); };
        return parts;
    }
};

} // namespace

class TestPageRows : public QObject
{
    Q_OBJECT

private slots:
    void typedValueIsStoredShownAndSentOnce()
    {
        RowFixture f;
        f.edit.setText("42dB");
        QVERIFY(f.row.commitText());
        QCOMPARE(f.store, 42);
        // Moving the slider to 42 fires valueChanged into commitSlider; the single frame checked
        // below shows that this echo sends nothing more.
        QCOMPARE(f.slider.value(), 42);
        QCOMPARE(f.edit.text(), QString("42dB"));
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(f.sent[0], byteWrite(2, 2, 42));
    }

    void refusedTextShowsTheStoreAndSendsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("above") << "101";
        QTest::newRow("group separator") << "1,0";
    }
    void refusedTextShowsTheStoreAndSendsNothing()
    {
        QFETCH(QString, text);
        RowFixture f;
        // Refresh first so the field shows 10dB, the text that the refused commit must put back.
        f.row.refresh();
        f.edit.setText(text);
        QVERIFY(!f.row.commitText());
        QCOMPARE(f.store, 10);
        QCOMPARE(f.edit.text(), QString("10dB"));
        QVERIFY(f.sent.isEmpty());
    }

    void heldValuePutsTheSliderBack()
    {
        RowFixture f;
        f.limit = 30;
        f.slider.setValue(80);
        QCOMPARE(f.store, 30);
        QCOMPARE(f.slider.value(), 30);
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(f.sent[0], byteWrite(2, 2, 30));
    }

    void refreshClampsShowsAndSendsNothing_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 55 << 55;
        // Store values outside 0..100 are pulled to the nearer end, -1 to 0 and 101 to 100, and
        // the pulled value is written back to the store.
        QTest::newRow("below") << -1 << 0;
        QTest::newRow("above") << 101 << 100;
    }
    void refreshClampsShowsAndSendsNothing()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        RowFixture f;
        f.edit.setText("stale");
        f.store = stored;
        f.refreshing = true;
        f.row.refresh();
        f.refreshing = false;
        QCOMPARE(f.slider.value(), shown);
        QCOMPARE(f.store, shown);
        QCOMPARE(f.edit.text(), QString::number(shown) + "dB");
        QVERIFY(f.sent.isEmpty());
    }

    void editingFinishedDuringARefreshIsIgnored()
    {
        RowFixture f;
        f.edit.setText("77");
        f.refreshing = true;
        QVERIFY(!f.row.commitText());
        QCOMPARE(f.store, 10);
        QVERIFY(f.sent.isEmpty());
    }

    void sliderDragLeavesTheUnitOnTheLastValue()
    {
        SerialUnit link;
        QVERIFY(link.bringUp());
        RowFixture f;
        f.row = ValueRow(f.makeParts(), [&](const Outgoing &o) { link.client.send(o); }, &f.refreshing);
        // Forty separate valueChanged commits, each one sent over the link; the unit must end on
        // the last value, 40.
        for (int v = 1; v <= 40; ++v)
            f.slider.setValue(v);
        QVERIFY(link.settle());
        QCOMPARE(link.unit.parameter(2, 2), 40);
    }

    void exclusiveRowShowsOneOrNone()
    {
        QPushButton a, b, c;
        const QList<QPushButton *> row{&a, &b, &c};
        showSelected(row, 1);
        QCOMPARE(b.styleSheet(), selectedButtonStyle);
        QCOMPARE(a.styleSheet(), normalButtonStyle);
        // Index 3 is past the three buttons, so none of them is shown as selected.
        showSelected(row, 3);
        for (QPushButton *button : row)
            QCOMPARE(button->styleSheet(), normalButtonStyle);
    }
};

QTEST_MAIN(TestPageRows)
#include "test_pagerows.moc"
