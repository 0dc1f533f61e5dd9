/*
 * Checks the two EQ dialogs' fixed shape: object names, size, titles, dialog window type with a
 * close button, and the text of a child button. It also checks that each dialog closes only on its
 * own keyboard shortcut. shortcuts_data lists the dialog, key and modifiers, and whether the
 * dialog should close; shortcuts opens a fresh top-level dialog for each row and presses that key.
 */
#include "eqdialogs.h"

#include <QPushButton>
#include <QtTest>

class EqDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void shape();
    void shortcuts_data();
    void shortcuts();
};

void EqDialogsTest::shape()
{
    // Both dialogs get this parent; declared after it, they are destroyed before it.
    QWidget owner;
    MusicEQDialog music(&owner);
    MicrophoneEQDialog mic(&owner);
    QCOMPARE(music.objectName(), QString("MusicEQDialog"));
    QCOMPARE(mic.objectName(), QString("MicrophoneEQDialog"));
    QCOMPARE(music.size(), QSize(320, 240));
    QCOMPARE(music.windowTitle(), QString("Music EQ"));
    QCOMPARE(mic.windowTitle(), QString("Microphone EQ"));
    QCOMPARE(music.windowType(), Qt::Dialog);
    QVERIFY(music.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(mic.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(music.findChild<QPushButton *>("pushButton")->text(), QString("PushButton"));
    QCOMPARE(mic.findChild<QPushButton *>("pushButton")->text(), QString("Microphone"));
}

// Music closes on Ctrl+M, with or without Shift, and the microphone dialog on Ctrl+H. Plain M, the
// other dialog's shortcut, Escape and Return all leave either dialog open.
void EqDialogsTest::shortcuts_data()
{
    QTest::addColumn<bool>("music");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("music Ctrl+M") << true << int(Qt::Key_M) << int(Qt::ControlModifier) << true;
    QTest::newRow("music Ctrl+Shift+M") << true << int(Qt::Key_M) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
    QTest::newRow("music M") << true << int(Qt::Key_M) << int(Qt::NoModifier) << false;
    QTest::newRow("music Ctrl+H") << true << int(Qt::Key_H) << int(Qt::ControlModifier) << false;
    QTest::newRow("music Escape") << true << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("music Enter") << true << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    QTest::newRow("microphone Ctrl+H") << false << int(Qt::Key_H) << int(Qt::ControlModifier) << true;
    QTest::newRow("microphone Ctrl+M") << false << int(Qt::Key_M) << int(Qt::ControlModifier) << false;
    QTest::newRow("microphone Escape") << false << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void EqDialogsTest::shortcuts()
{
    QFETCH(bool, music);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    // Built without a parent, so each row gets its own top-level window. The casts give both
    // branches of the conditional one type, and the scoped pointer deletes the dialog at the end.
    QScopedPointer<QDialog> dialog(music ? static_cast<QDialog *>(new MusicEQDialog)
                                         : static_cast<QDialog *>(new MicrophoneEQDialog));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QTest::keyClick(dialog.data(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog->isVisible(), !closes);
    // A fresh dialog's result is already Rejected, so this holds whether or not it closed; it
    // shows only that no key accepted the dialog.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

QTEST_MAIN(EqDialogsTest)
#include "test_eqdialogs.moc"
