#pragma once

#include <QByteArray>

// A5 and the five characters "k4702": the start of every command frame.
extern const char frameHeader[6];

enum CommandKind {
    CommandKind_SubBlockRead = -3,
    CommandKind_BlockRead = -2,
    CommandKind_LinkControl = -1,
    CommandKind_None = 0,
    CommandKind_EqBand = 3,
    CommandKind_FullBlock = 16,
    CommandKind_SetByte = 19,
    CommandKind_SetWord = 20,
    CommandKind_ModeRecall = 23,
    // Kinds the builder knows and nothing sends. The kinds 1, 2, 5, 6, 8, 9,
    // 10, 11, 13 and 14 share one layout with the kind number as second byte.
    CommandKind_FreqWrite4 = 4,
    CommandKind_FreqWrite7 = 7,
    CommandKind_TripleWrite = 12,
    CommandKind_ShortCommand = 15,
    CommandKind_EnableWrite = 17,
    CommandKind_SecondByteWrite = 18,
    CommandKind_SetByteWithBlock = 21,
    CommandKind_PairWrite = 22,
};

enum ParamGroup {
    ParamGroup_Link = 1,
    ParamGroup_Music = 2,
    ParamGroup_Microphone = 3,
    ParamGroup_Effect = 4,
    ParamGroup_Centre = 6,
    ParamGroup_Subwoofer = 7,
    ParamGroup_System = 8,
    ParamGroup_MusicMode = 9,
    ParamGroup_MicrophoneMode = 10,
    ParamGroup_EffectMode = 11,
};

enum DataBlock {
    DataBlock_Music = 1,
    DataBlock_Microphone = 2,
    DataBlock_Effect = 3,
    DataBlock_Spare = 4,
    DataBlock_System = 5,
};

// Whole length of the unit's answer to a block read, 10 and n included;
// 0 for a number that names no block.
int dataBlockLength(int block);

// The group of a channel's EQ and channel parameters.
int channelGroup(int channel);

// Empty when len lies outside 0..127: the length byte is a signed byte.
QByteArray makeFrame(int len, const char *payload);
QByteArray makeBlockRequest(int n);
QByteArray makeSubBlockRequest(int x, int y, int z);
QByteArray makeCommandFrame(int kind, int a = -1, int b = -1, float c = -1.0f, float d = -1.0f,
                            int e = -1, int f = -1, int g = -1, int h = -1);
QByteArray makeExpectedReply(int type, int kind, int a = -1, int b = -1);
QByteArray makeFullBlockFrame();

QByteArray makeKeepAliveFrame();
QByteArray makeKeepAlivePattern();

// Truncation toward zero that stays defined for NaN and out-of-range floats.
int truncateToInt(double value);
