#pragma once

#include <QByteArray>
#include <QMetaType>

// A frame for the unit with the reply pattern that completes it. Every
// sender builds its pairs here, so that frame and pattern always belong
// together (a word write, for one, is answered like a byte write).
struct Outgoing {
    QByteArray flag;
    QByteArray data;
};
Q_DECLARE_METATYPE(Outgoing)

inline bool operator==(const Outgoing &a, const Outgoing &b)
{
    return a.flag == b.flag && a.data == b.data;
}

Outgoing linkControl(bool on);
Outgoing blockRead(int block);
// One value byte of a channel or system parameter.
Outgoing byteWrite(int group, int param, int value);
// A 16-bit big-endian value.
Outgoing wordWrite(int group, int param, int value);
Outgoing bandWrite(int group, int band, float q, float gain, int hz);
// Asks the unit to recall a mode; it answers with the group's parameter block.
Outgoing modeRecall(int group, int mode);
Outgoing fullBlockWrite();
Outgoing keepAlive();
