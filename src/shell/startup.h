#pragma once

#include <QString>
#include <QStringList>

// The settings file that keeps the chosen language.
extern const QString settingsFilePath;

// ":/language/ch.qm" for Chinese, ":/language/en.qm" for English, empty for
// any other value.
QString translationFile(int language);

// The stored language: English only for a stored 1, Chinese for anything
// else. A settings file that cannot be read is given the value 0.
int storedLanguage();

// Linux has neither name of the forms' font: both are mapped to Debian's
// WenQuanYi Micro Hei. Windows keeps its own font.
void installFontSubstitutes();

// The device paths of a colon-separated list, empty parts skipped.
QStringList parsePortList(const QString &value);
// With SONOVEIL_PORTS set, the link worker probes exactly its paths, in
// order, instead of the machine's serial ports.
void applyPortListFromEnvironment();

// Ends the link worker's thread; the worker is unusable afterwards.
void stopLinkWorker();

// The whole program: single instance, language, main window, event loop.
int runProgram(int &argc, char **argv);
