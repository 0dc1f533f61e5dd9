/*
 * Qt Test cases for PromptDialog, the fixed-size message box whose title, text and icon come from
 * its constructor and later from setMessage. Each slot builds its own dialog and finds its child
 * widgets by object name: label, pushButton, buttonBox and two backdrop widgets. The slots check
 * geometry, window flags, the stacking order of the children, the icon style sheet, the label font
 * and wrapping, and the two ways of closing. Data-driven slots pair a _data function that adds
 * rows with a test that fetches them, and promptLabelPixelSize is checked both alone and against
 * the shown label.
 */
#include "promptdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// The icon is a border-image style sheet on the pushButton child, so tests compare the whole sheet
// string; every row below expects one of these two values.
const QString errorIcon = QStringLiteral("border-image: url(:/Image/img/error1.png);");
const QString infoIcon = QStringLiteral("border-image: url(:/Image/img/devices1.png);");

} // namespace

class TestPromptDialog : public QObject
{
    Q_OBJECT

private slots:
    void isFixedSizeTitledDialog()
    {
        PromptDialog dialog("错误提示", "错误文本", PromptKind_Error);
        // Checking the size, the minimum and the maximum together proves the size is fixed, not
        // only that the dialog starts at that size.
        QCOMPARE(dialog.size(), QSize(404, 123));
        QCOMPARE(dialog.minimumSize(), QSize(404, 123));
        QCOMPARE(dialog.maximumSize(), QSize(404, 123));
        // Qt adds the title and system menu hints itself; what matters is
        // that the title bar offers the close button and nothing else
        const Qt::WindowFlags flags = dialog.windowFlags();
        // Masking with WindowType_Mask keeps only the window type, so the extra hints Qt adds do
        // not affect the comparison.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("错误提示"));
        // Children are looked up by object name, so a renamed widget makes findChild return null
        // here and in the other slots.
        QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QStringLiteral("错误文本"));
        QDialogButtonBox *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        // Exactly one button, and it is Ok: the dialog offers no Cancel.
        QCOMPARE(buttons->buttons().size(), 1);
        QVERIFY(buttons->button(QDialogButtonBox::Ok));
    }

    // Backdrop at the bottom, then the panel; icon and text above the panel.
    void stacksBackdropPanelThenContent()
    {
        PromptDialog dialog("t", "x", PromptKind_Error);
        QStringList order;
        // children() lists direct children in creation order, which is their stacking order unless
        // they are raised or lowered; non-widget children are skipped.
        for (QObject *child : dialog.children())
            if (child->isWidgetType())
                order << child->objectName();
        // The first name is drawn lowest and the last on top, so label sits above everything else.
        QCOMPARE(order, (QStringList{"verticalWidget1", "verticalWidget", "buttonBox", "pushButton", "label"}));
    }

    void iconFollowsKind_data()
    {
        QTest::addColumn<QList<int>>("kinds"); // the first is the constructor's
        QTest::addColumn<QString>("icon");
        // Kinds are plain ints: 0 expects the error icon and 1 the info icon, while rows ending in
        // 2 or -1 expect whatever icon the previous kind left.
        QTest::newRow("constructed as error") << QList<int>{0} << errorIcon;
        QTest::newRow("error then info") << QList<int>{0, 1} << infoIcon;
        QTest::newRow("info then error") << QList<int>{0, 1, 0} << errorIcon;
        QTest::newRow("kind 2 keeps info") << QList<int>{0, 1, 2} << infoIcon;
        QTest::newRow("kind 2 keeps error") << QList<int>{0, 1, 0, 2} << errorIcon;
        QTest::newRow("negative kind keeps info") << QList<int>{0, 1, -1} << infoIcon;
    }

    void iconFollowsKind()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QString, icon);
        // The first kind goes to the constructor and each later one to setMessage, with the step
        // number as title so every call differs.
        PromptDialog dialog("t", "x", kinds.first());
        for (int i = 1; i < kinds.size(); ++i)
            dialog.setMessage(QString::number(i), "y", kinds.at(i));
        QCOMPARE(dialog.findChild<QPushButton *>("pushButton")->styleSheet(), icon);
    }

    void labelPixelSizeFollowsDpi_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<int>("pixels");
        // Every row matches 11 * dpi / 72 truncated, an 11 pt size in pixels: 96 dpi gives 14.67,
        // which is expected as 14, not 15.
        QTest::newRow("72") << qreal(72) << 11;
        QTest::newRow("96") << qreal(96) << 14;
        QTest::newRow("100") << qreal(100) << 15;
        QTest::newRow("120") << qreal(120) << 18;
        QTest::newRow("144") << qreal(144) << 22;
        QTest::newRow("192") << qreal(192) << 29;
    }

    void labelPixelSizeFollowsDpi()
    {
        QFETCH(qreal, dpi);
        QFETCH(int, pixels);
        QCOMPARE(promptLabelPixelSize(dpi), pixels);
    }

    // The form's 11 pt font is replaced; text colour and font survive messages.
    void labelLooksTheSameForEveryMessage()
    {
        PromptDialog dialog("t", "x", PromptKind_Error);
        dialog.setMessage("请稍后......", "连接完成！", PromptKind_Info);
        // The label is read after show(), so the values checked are the ones the widget holds
        // after polishing.
        dialog.show();
        QLabel *label = dialog.findChild<QLabel *>("label");
        const QFont font = label->font();
        QCOMPARE(font.family(), QStringLiteral("Microsoft YaHei"));
        // The expected size comes from the primary screen of the machine running the test;
        // pointSize -1 confirms the size is set in pixels, not points.
        QCOMPARE(font.pixelSize(), promptLabelPixelSize(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
        QCOMPARE(font.pointSize(), -1);
        QCOMPARE(font.weight(), 50);
        QVERIFY(!font.italic());
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(2, 124, 255)"));
        // The palette check shows the style sheet took effect, not only that its text was stored.
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(2, 124, 255));
        // Title and text come from setMessage, not the constructor, so the look is checked after a
        // message change.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("请稍后......"));
        QCOMPARE(label->text(), QStringLiteral("连接完成！"));
    }

    void longTextWrapsWithinFixedSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese") << QStringLiteral("请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！");
        QTest::newRow("english") << QStringLiteral("Connection failed!Please check whether the data connection is good!");
    }

    void longTextWrapsWithinFixedSize()
    {
        QFETCH(QString, text);
        PromptDialog dialog("t", "x", PromptKind_Error);
        dialog.setMessage("t", text, PromptKind_Error);
        dialog.show();
        QLabel *label = dialog.findChild<QLabel *>("label");
        QVERIFY(label->wordWrap());
        // The text is wider than the label on one line, so the following checks measure real
        // wrapping, not a short text.
        QVERIFY(label->fontMetrics().horizontalAdvance(text) > label->width());
        // more lines than the text would take unwrapped
        QVERIFY(label->heightForWidth(label->width()) > label->heightForWidth(10 * label->width()));
        // The label and the dialog keep their sizes however long the text is.
        QCOMPARE(label->size(), QSize(291, 41));
        QCOMPARE(dialog.size(), QSize(404, 123));
    }

    void closes_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("ok button") << false;
        QTest::newRow("escape") << true;
    }

    void closes()
    {
        QFETCH(bool, byEscape);
        PromptDialog dialog("t", "x", PromptKind_Error);
        dialog.setModal(true);
        dialog.show();
        // Waiting for exposure ensures the key press or click reaches a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        // Hiding can follow the event only after the loop runs, so QTRY polls it for up to five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 5000);
    }

    void clickingTheIconDoesNothing()
    {
        PromptDialog dialog("t", "x", PromptKind_Error);
        dialog.show();
        // The icon is a QPushButton used as a picture; clicking it must leave the dialog shown.
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
    }
};

// QTEST_MAIN creates the widget application these dialog tests need.
QTEST_MAIN(TestPromptDialog)
#include "test_promptdialog.moc"
