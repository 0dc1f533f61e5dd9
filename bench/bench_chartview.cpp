// Cost of painting the curve view and of one drag step (mouse move to finished
// repaint), at the tab's size and at a large window's size, with the seven
// live bands of a music channel and with all 31 band slots live. Every step
// ends with the event loop having run, so a paint the view only asked for is
// counted too. The burst is eight moves delivered before the loop runs, as a
// fast hand on a busy machine gives them. A new block changes every band, so
// all of its picture is drawn anew.
//
//   bench_chartview [iterations]

#include "chartview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

ChartEqBlock benchBlock(int bands)
{
    ChartEqBlock block{};
    for (int band = 0; band < bands; ++band) {
        // Spread over the range, alternating boosts and cuts of varying width.
        block.freq[band] = float(25.0 * std::pow(700.0, (band + 0.5) / bands));
        block.gain[band] = float(((band % 5) - 2) * 2.5 + (band % 2 ? 1.0 : -1.0));
        block.q[band] = 0.7f + (band % 4) * 0.8f;
    }
    block.highPassFreq = 40;
    block.lowPassFreq = 16000;
    block.highPassType = CrossoverType_LinkwitzRiley24;
    block.lowPassType = CrossoverType_Butterworth12;
    block.bandCount = bands;
    return block;
}

struct Figures {
    double median;
    double p95;
};

Figures measure(int iterations, const std::function<void(int)> &step)
{
    std::vector<double> ms;
    ms.reserve(iterations);
    step(0); // warm up caches and glyphs
    for (int i = 1; i <= iterations; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        ms.push_back(timer.nsecsElapsed() / 1.0e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

void sendMouse(Chartview &view, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, view.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

// Until what was asked for is on the widget.
void settle()
{
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? qMax(10, QString::fromLocal8Bit(argv[1]).toInt()) : 300;

    QTextStream out(stdout);
    out << "curve view, " << iterations << " runs each, milliseconds (median / 95th percentile)\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(QStringLiteral("size"), -10)
               .arg(QStringLiteral("bands"), 6)
               .arg(QStringLiteral("new block"), 18)
               .arg(QStringLiteral("full repaint"), 18)
               .arg(QStringLiteral("selection repaint"), 20)
               .arg(QStringLiteral("drag step"), 18)
               .arg(QStringLiteral("8-move burst"), 18);

    const QSize sizes[] = {QSize(670, 210), QSize(1090, 400)};
    const int bandCounts[] = {7, 31};
    for (const QSize &size : sizes) {
        for (int bands : bandCounts) {
            Chartview view;
            view.resize(size);
            view.show();
            settle();
            view.setCrossoverMarkersDraggable(true, true);
            view.loadEqBlock(benchBlock(bands));
            view.selectBand(-1);
            settle();

            const Figures load = measure(iterations, [&](int i) {
                ChartEqBlock block = benchBlock(bands);
                for (int band = 0; band < bands; ++band)
                    block.gain[band] += (i % 2) * 0.1f;
                view.loadEqBlock(block);
                settle();
            });
            view.loadEqBlock(benchBlock(bands));
            settle();

            const Figures full = measure(iterations, [&](int) {
                view.redrawAll();
                settle();
            });

            view.selectBand(bands / 2);
            const Figures selection = measure(iterations, [&](int) {
                view.redrawSelection();
                settle();
            });

            // Grab the middle band and sway it to and fro, as a hand does.
            view.selectBand(-1);
            const ChartEqBlock block = view.eqBlock();
            const int band = bands / 2;
            const QPoint handle = view.mapToPlot(float(int(block.freq[band])), block.gain[band]).toPoint();
            sendMouse(view, QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
            settle();
            const Figures drag = measure(iterations, [&](int i) {
                const QPoint to = handle + QPoint((i % 20) - 10, (i % 14) - 7);
                sendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
                settle();
            });
            const Figures burst = measure(iterations, [&](int i) {
                for (int k = 0; k < 8; ++k) {
                    const int j = i * 8 + k;
                    const QPoint to = handle + QPoint((j % 20) - 10, (j % 14) - 7);
                    sendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
                }
                settle();
            });
            sendMouse(view, QEvent::MouseButtonRelease, handle, Qt::LeftButton, Qt::NoButton);

            auto cell = [](const Figures &f) {
                return QStringLiteral("%1 / %2").arg(f.median, 0, 'f', 3).arg(f.p95, 0, 'f', 3);
            };
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                       .arg(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), -10)
                       .arg(bands, 6)
                       .arg(cell(load), 18)
                       .arg(cell(full), 18)
                       .arg(cell(selection), 20)
                       .arg(cell(drag), 18)
                       .arg(cell(burst), 18);
            out.flush();
            view.setRedrawEnabled(true);
        }
    }
    return 0;
}
