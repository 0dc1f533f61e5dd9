/*
 * Decides from one poll's bytes whether a frame was answered: a pattern found anywhere in the poll
 * matches, and so does a data-block pattern whose first two bytes and length the poll meets.
 */
#include "replymatch.h"

#include "frames.h"

bool replyMatches(const QByteArray &poll, const QByteArray &pattern)
{
    if (poll.isEmpty() || pattern.isEmpty())
        return false;
    if (poll.contains(pattern))
        return true;
    if (pattern.size() < 2 || pattern[0] != 0x10)
        return false;
    const int length = dataBlockLength(uint8_t(pattern[1]));
    return length > 0 && pattern.size() == length && poll.size() >= length
        && poll.startsWith(pattern.left(2));
}

bool isUnitGreeting(const QByteArray &answer)
{
    return answer.size() >= 2 && answer.startsWith("R:");
}
