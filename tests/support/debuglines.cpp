/*
 * Collects debug messages through a temporary global handler. capture appends to the list that
 * `capturing` points at, and debugLinesOf sets that pointer only while `run` executes.
 */
#include "debuglines.h"

#include <QLoggingCategory>

namespace {

QStringList *capturing = nullptr;

void capture(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Other message types, and messages that arrive while no list is set, are dropped and not
    // passed to any earlier handler.
    if (type == QtDebugMsg && capturing)
        capturing->append(text);
}

} // namespace

QStringList debugLinesOf(const std::function<void()> &run)
{
    QStringList lines;
    QLoggingCategory *const category = QLoggingCategory::defaultCategory();
    const bool wasEnabled = category->isDebugEnabled();
    category->setEnabled(QtDebugMsg, true);
    capturing = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    run();
    // Puts back the earlier handler and the category's earlier debug setting.
    qInstallMessageHandler(previous);
    capturing = nullptr;
    category->setEnabled(QtDebugMsg, wasEnabled);
    return lines;
}
