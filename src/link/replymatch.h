#pragma once

#include <QByteArray>

// How the link worker reads what the unit sends. Both are pure: no state
// carries over from one read to the next (an answer split over two polls
// never matches, and the worker answers that with a resend), so each takes
// the bytes of one read and gives a verdict. Any bytes are allowed.

// Whether `poll`, everything read in one poll, answers the frame whose
// expected reply is `pattern`. An acknowledgement may sit anywhere among the
// bytes; a data block pattern (10 n, the block's whole length) is answered by
// bytes that start 10 n and are at least that long. An empty poll or an
// empty pattern never matches.
bool replyMatches(const QByteArray &poll, const QByteArray &pattern);

// Whether `answer`, everything read after a probe byte, is the unit's
// greeting: it starts "R:", and whatever follows is ignored.
bool isUnitGreeting(const QByteArray &answer);
