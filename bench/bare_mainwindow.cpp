// The yardstick of bench_startup: a bare main window of the program's size,
// built like the program, reporting its first paint the way the program does
// with SONOVEIL_REPORT_SHOWN set.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class FirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { std::fputs("shown\n", stdout); std::fflush(stdout); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1090, 666);
    window.setWindowTitle(QStringLiteral("bare"));
    window.installEventFilter(new FirstPaint(&window));
    window.show();
    return app.exec();
}
