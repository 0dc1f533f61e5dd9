#pragma once

#include <QByteArray>

// Decodes a parameter block answer (10, block number, data) into the store.
// Blocks 1, 2, 3 and 5 are decoded; block 4, any other number and an answer
// shorter than its block change nothing. Returns whether the store changed.
bool decodeParameterBlock(const QByteArray &reply);
