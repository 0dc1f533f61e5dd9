#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>

// Start-up timing for the benchmarks: "shown" on standard output once the
// watched window's first paint is done, that is, once it is on screen.
// Header-only, so that the benchmark's bare yardstick window reports the
// same way without linking the program's code.
class FirstPaintReport : public QObject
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
