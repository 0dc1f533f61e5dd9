#pragma once

// What the control strip's and the settings dialog's tests share.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>

// The English translation, installed for as long as it lives.
struct EnglishTexts {
    QTranslator translator;
    bool loaded = translator.load(QStringLiteral(":/language/en.qm")) && qApp->installTranslator(&translator);
    ~EnglishTexts() { qApp->removeTranslator(&translator); }
};

// Replaces the field's text as the operator does, and finishes with Return.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Rows 0, 1, 2 of the strip and of each half of the settings dialog.
inline const char *const volumeChannelNames[3] = {"music", "microphone", "effect"};
