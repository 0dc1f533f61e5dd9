/*
 * Pairs each command frame with the pattern of the answer that completes it, in the (pattern,
 * frame) order that CommunicationThread::Write takes, so callers need not match the kind given to
 * the two builders themselves.
 */
#include "outgoing.h"

#include "frames.h"

Outgoing linkControl(bool on)
{
    const int b = on ? 0x7F : 0x00;
    // The answer must echo the same on/off byte, 0x7F or 0x00.
    return {makeExpectedReply(1, CommandKind_LinkControl, b),
            makeCommandFrame(CommandKind_LinkControl, 1, b)};
}

Outgoing blockRead(int block)
{
    return {makeExpectedReply(block, CommandKind_BlockRead),
            makeCommandFrame(CommandKind_BlockRead, block)};
}

Outgoing byteWrite(int group, int param, int value)
{
    return {makeExpectedReply(1, CommandKind_SetByte, group, param),
            makeCommandFrame(CommandKind_SetByte, group, param, float(value))};
}

Outgoing wordWrite(int group, int param, int value)
{
    // A word write is acknowledged like a byte write, with the group and the parameter.
    return {makeExpectedReply(1, CommandKind_SetByte, group, param),
            makeCommandFrame(CommandKind_SetWord, group, param, float(value))};
}

Outgoing bandWrite(int group, int band, float q, float gain, int hz)
{
    // A band write is acknowledged with the group and 0x01, whatever the band.
    return {makeExpectedReply(1, CommandKind_SetByte, group, 1),
            makeCommandFrame(CommandKind_EqBand, group, band, q, gain, hz)};
}

Outgoing modeRecall(int group, int mode)
{
    // Example: the groups 9, 10 and 11 become blocks 1, 2 and 3. The block travels as the float
    // argument and becomes the fourth payload byte.
    const int block = group - ParamGroup_MusicMode + 1;
    return {makeExpectedReply(block, CommandKind_ModeRecall),
            makeCommandFrame(CommandKind_ModeRecall, group, mode, float(block))};
}

Outgoing fullBlockWrite()
{
    return {makeExpectedReply(0, CommandKind_FullBlock),
            makeCommandFrame(CommandKind_FullBlock, 0)};
}

Outgoing keepAlive()
{
    return {makeKeepAlivePattern(), makeKeepAliveFrame()};
}
