// Writes the fuzz targets' seed corpus from the program's own builders and
// the simulated unit: real parameter blocks and acknowledgements, saved
// presets, a whole connect sequence as the reply handler sees it, and the
// texts an operator types. Run from the top of the checkout:
//   cmake --build build-test --target fuzz_seeds && build-test/fuzz/fuzz_seeds fuzz/corpus

#include "frames.h"
#include "outgoing.h"
#include "parameterblocks.h"
#include "parameterstore.h"
#include "presetfile.h"
#include "simulatedunit.h"
#include "storereset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QString corpus;

void seed(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString dir = corpus + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// The reply handler's events, in the fuzz target's encoding.
QByteArray replyEvent(const QByteArray &reply)
{
    return QByteArray(1, '\0') + char(reply.size()) + reply;
}
QByteArray statusEvent(int index) { return QByteArray(1, '\x04') + char(index); }
QByteArray flagsEvent(bool sequence, bool busy) { return QByteArray(1, '\x06') + char((sequence ? 1 : 0) | (busy ? 2 : 0)); }
QByteArray linkOffSent() { return QByteArray("\x05\x01", 2); }
const QByteArray promptClosed(1, '\0');
const QByteArray promptOpenWith(1, '\x01');

QByteArray textSeed(int parser, const QByteArray &choice, const QString &text, bool utf16 = false)
{
    QByteArray out(1, char(parser | (utf16 ? 0x80 : 0)));
    out += choice;
    if (utf16)
        out += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    else
        out += text.toUtf8();
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus directory>\n");
        return 2;
    }
    corpus = QString::fromLocal8Bit(argv[1]);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    SimulatedUnit unit;
    QByteArray blocks[6];
    for (int n = 1; n <= 5; ++n)
        blocks[n] = unit.block(n);

    // Blocks as the unit sends them, one cut short, one with junk behind it,
    // and the acknowledgements that share the poll with them.
    for (int n = 1; n <= 5; ++n)
        seed("blocks", QStringLiteral("block%1").arg(n), blocks[n]);
    seed("blocks", QStringLiteral("block1-short"), blocks[1].left(60));
    seed("blocks", QStringLiteral("block3-junk"), blocks[3] + acknowledgement(4, 2) + "R:");
    seed("blocks", QStringLiteral("acknowledgement"), acknowledgement(1, 0x7F));

    // Presets: the store at start-up, after the unit's blocks, and after a
    // block whose every byte is at the top of its range (held on saving).
    resetStore();
    seed("preset", QStringLiteral("startup.ov"), serializeHeldPreset());
    for (int n : {1, 2, 3, 5})
        decodeParameterBlock(blocks[n]);
    seed("preset", QStringLiteral("unit.ov"), serializeHeldPreset());
    for (int n : {1, 2, 3, 5}) {
        QByteArray high = blocks[n];
        for (int i = 2; i < high.size(); ++i)
            high[i] = '\xFF';
        decodeParameterBlock(high);
    }
    seed("preset", QStringLiteral("held.ov"), serializeHeldPreset());
    // Not a file: a store of arbitrary values to save.
    seed("preset", QStringLiteral("store-values"), serializePreset().left(200));

    // The connect sequence, a mode recall, link off and a lost device.
    QByteArray sequence = flagsEvent(true, true) + statusEvent(1) + replyEvent(acknowledgement(1, 0x7F));
    for (int n = 1; n <= 5; ++n)
        sequence += replyEvent(blocks[n]);
    sequence += promptClosed;
    seed("replies", QStringLiteral("connect"), sequence);
    seed("replies", QStringLiteral("recall-effect"), replyEvent(blocks[3]) + promptClosed);
    seed("replies", QStringLiteral("link-off"), linkOffSent() + replyEvent(acknowledgement(1, 0)));
    // A give-up of the unanswered link off, and a lost device while its prompt is open.
    seed("replies", QStringLiteral("link-off-unanswered"), linkOffSent() + statusEvent(2) + promptClosed);
    seed("replies", QStringLiteral("removed-during-prompt"),
         replyEvent(blocks[5]) + promptOpenWith + QByteArray(1, '\x01') + statusEvent(6) + QByteArray(1, '\0'));

    // Polls: an acknowledgement among other bytes, whole and short blocks,
    // greetings. Pattern choices follow the target's table: blocks 1..5
    // first, then the three mode recalls, link on, ...
    seed("replymatch", QStringLiteral("ack-link-on"), QByteArray(1, '\x08') + "R:" + acknowledgement(1, 0x7F));
    seed("replymatch", QStringLiteral("block1"), QByteArray(1, '\x00') + blocks[1]);
    seed("replymatch", QStringLiteral("block5-short"), QByteArray(1, '\x04') + blocks[5].left(20));
    seed("replymatch", QStringLiteral("recall-effect"), QByteArray(1, '\x07') + blocks[3]);
    seed("replymatch", QStringLiteral("greeting"), QByteArray(1, '\x08') + "R:1.0");
    seed("replymatch", QStringLiteral("own-pattern"),
         QByteArray(1, '\x80') + char(4) + acknowledgement(4, 3) + acknowledgement(4, 3));

    // Typed texts: volumes, the microphone's curve, cuts and high cuts.
    const QByteArray realInt(1, '\x80'), realDb(1, '\x81');
    seed("text", QStringLiteral("volume"), textSeed(0, realInt, QStringLiteral("80")));
    seed("text", QStringLiteral("curve"), textSeed(0, realDb, QStringLiteral("3dB")));
    seed("text", QStringLiteral("volume-utf16"), textSeed(0, realInt, QStringLiteral(" 42 "), true));
    seed("text", QStringLiteral("lowcut"), textSeed(1, QByteArray(1, '\x80'), QStringLiteral("1001Hz")));
    seed("text", QStringLiteral("mic-lowcut"), textSeed(1, QByteArray(1, '\x81'), QStringLiteral("20")));
    seed("text", QStringLiteral("sub-cut"), textSeed(1, QByteArray(1, '\x82'), QStringLiteral("399Hz")));
    seed("text", QStringLiteral("highcut"), textSeed(2, QByteArray(), QStringLiteral("12.5KHz")));
    seed("text", QStringLiteral("highcut-step"), textSeed(2, QByteArray(), QStringLiteral("4.1")));
    seed("text", QStringLiteral("band-frequency"), textSeed(3, QByteArray(), QStringLiteral("1000hz")));
    seed("text", QStringLiteral("band-q"), textSeed(4, QByteArray(), QStringLiteral("0.7")));
    seed("text", QStringLiteral("band-gain"), textSeed(5, QByteArray(), QStringLiteral("-3.5dB")));
    seed("text", QStringLiteral("band-gain-utf16"), textSeed(5, QByteArray(), QStringLiteral("12 DB"), true));
    std::printf("seeds written to %s\n", qPrintable(corpus));
    return 0;
}
