// The link worker's reading of one poll: whether the bytes answer the frame
// in flight, and whether a probe's answer is the unit's greeting. Patterns
// are the program's own (every kind of frame it sends) or arbitrary bytes;
// the poll is arbitrary, sometimes with the pattern set into it.

#include "fuzzsupport.h"

#include "frames.h"
#include "outgoing.h"
#include "replymatch.h"

#include <vector>

namespace {

std::vector<QByteArray> realPatterns()
{
    std::vector<QByteArray> out;
    for (int block = 1; block <= 5; ++block)
        out.push_back(blockRead(block).flag);
    for (int group = ParamGroup_MusicMode; group <= ParamGroup_EffectMode; ++group)
        out.push_back(modeRecall(group, 1).flag);
    out.push_back(linkControl(true).flag);
    out.push_back(linkControl(false).flag);
    out.push_back(byteWrite(ParamGroup_Music, 0x10, 40).flag);
    out.push_back(wordWrite(ParamGroup_Effect, 0x03, 700).flag);
    out.push_back(bandWrite(ParamGroup_Microphone, 2, 1.0f, 0.0f, 1000).flag);
    out.push_back(keepAlive().flag);
    out.push_back(fullBlockWrite().flag);
    return out;
}

// A block pattern: 10 n and exactly the block's length.
bool isBlockPattern(const QByteArray &pattern)
{
    return pattern.size() >= 2 && uint8_t(pattern[0]) == 0x10 && dataBlockLength(uint8_t(pattern[1])) == pattern.size();
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(64).toHex(' '));
}

void checkMatch(const QByteArray &poll, const QByteArray &pattern)
{
    const bool matched = replyMatches(poll, pattern);
    const QString detail = hex(poll) + QStringLiteral(" / ") + hex(pattern);
    if (poll.isEmpty() || pattern.isEmpty()) {
        FUZZ_CHECK(!matched, detail);
        return;
    }
    if (poll.contains(pattern))
        FUZZ_CHECK(matched, detail);
    if (matched) {
        const bool asBlock = isBlockPattern(pattern) && poll.size() >= pattern.size() && poll.startsWith(pattern.left(2));
        FUZZ_CHECK(poll.contains(pattern) || asBlock, detail);
        // More bytes read in the same poll never undo a match.
        FUZZ_CHECK(replyMatches(poll + QByteArray("\x35\x82\x10", 3), pattern), detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<QByteArray> patterns = realPatterns();
    FuzzInput in(data, size);
    const uint8_t choice = in.byte();
    QByteArray pattern;
    if (choice & 0x80)
        pattern = in.bytes(in.byte());
    else
        pattern = patterns[choice % patterns.size()];
    QByteArray poll = in.rest();
    // Now and then the answer itself, somewhere in the poll.
    if (choice & 0x40) {
        const int at = poll.isEmpty() ? 0 : int(uint8_t(poll[0])) % (poll.size() + 1);
        poll.insert(at, pattern);
    }
    checkMatch(poll, pattern);

    const bool greeting = isUnitGreeting(poll);
    FUZZ_CHECK(greeting == poll.startsWith("R:"), hex(poll));
    if (greeting)
        FUZZ_CHECK(isUnitGreeting(poll + "R:"), hex(poll));
    return 0;
}
