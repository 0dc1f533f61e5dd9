// A page closed while the operator is still typing in one of its fields:
// closing the window takes the focus from the field, which finishes its
// editing while the page is already being taken apart.

#include "centreout.h"
#include "effect.h"
#include "microphone.h"
#include "mylineedit.h"
#include "pagetest.h"
#include "parameterstore.h"
#include "subwooferout.h"

#include <QtTest>

namespace {

// The kind of page a row builds. makePage and fieldOf both switch on it, with EffectPage as the
// default.
enum PageKind { MicrophonePage, CentrePage, SubwooferPage, EffectPage };

// Refreshes a freshly made page from the store and hands it back as a plain widget.
template <typename Page>
QWidget *refreshed(Page *page)
{
    page->refreshFromStore();
    return page;
}

// The page as a window of its own, shown from the store.
QWidget *makePage(int kind)
{
    switch (kind) {
    case MicrophonePage: return refreshed(new Microphone);
    case CentrePage: return refreshed(new CentreOut);
    case SubwooferPage: return refreshed(new SubwooferOut);
    default: return refreshed(new Effect);
    }
}

// Casts back to the concrete page type, since each class has its own lineEditAt.
MyLineEdit *fieldOf(QWidget *page, int kind, int row)
{
    switch (kind) {
    case MicrophonePage: return static_cast<Microphone *>(page)->lineEditAt(row);
    case CentrePage: return static_cast<CentreOut *>(page)->lineEditAt(row);
    case SubwooferPage: return static_cast<SubwooferOut *>(page)->lineEditAt(row);
    default: return static_cast<Effect *>(page)->lineEditAt(row);
    }
}

} // namespace

// Lets a column carry a pointer to the store word a row watches, so QFETCH can read it.
Q_DECLARE_METATYPE(int *)

class TestPageClosing : public QObject
{
    Q_OBJECT

private slots:
    void init() { initDefaults(); }

    void closedWhileTypingKeepsTheStore_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int *>("store");
        QTest::newRow("microphone low cut") << int(MicrophonePage) << 1 << "151" << &micLowCut;
        QTest::newRow("centre music level") << int(CentrePage) << 0 << "33" << &centreMusicVolume;
        QTest::newRow("subwoofer level") << int(SubwooferPage) << 2 << "33" << &subVolume;
        QTest::newRow("subwoofer high cut") << int(SubwooferPage) << 1 << "120" << &subHighCut;
        QTest::newRow("effect echo high cut") << int(EffectPage) << 3 << "12.5" << &echoHighCut;
    }
    void closedWhileTypingKeepsTheStore()
    {
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int *, store);

        QWidget *page = makePage(kind);
        FrameRecorder sent(page);
        page->resize(885, 190);
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page));
        // Read after the page is shown, so the value compared is the one the refresh left.
        const int before = *store;
        MyLineEdit *field = fieldOf(page, kind, row);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        // No Return is pressed, so the entry is still open when the page goes.
        QTest::keyClicks(field, typed);

        // Deleted while sent is still in scope, so the count is read only after the whole teardown
        // has run.
        delete page;

        QCOMPARE(*store, before);
        QCOMPARE(sent.count(), 0);
    }
};

QTEST_MAIN(TestPageClosing)
#include "test_page_closing.moc"
