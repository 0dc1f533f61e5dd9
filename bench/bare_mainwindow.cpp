// The yardstick of bench_startup: a bare main window of the program's size,
// built like the program, reporting its first paint the way the program does
// with SONOVEIL_REPORT_SHOWN set.

#include "firstpaintreport.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1090, 666);
    window.setWindowTitle(QStringLiteral("bare"));
    window.installEventFilter(new FirstPaintReport(&window));
    window.show();
    return app.exec();
}
