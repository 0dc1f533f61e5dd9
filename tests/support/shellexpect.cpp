/*
 * Spells out what shell connect tests expect, and sets up their failures. connectFrames and
 * framesReceived give frame lists that can be compared: the expected ones and the ones the unit
 * received. storeSnapshot flattens the parameter store into a vector for equality checks.
 * prepareConnectTrouble arms a fault on the unit before the connect click, and
 * followConnectTrouble completes it afterwards.
 */
#include "shellexpect.h"

#include "outgoing.h"
#include "parameterstore.h"
#include "communicationthread.h"
#include "pagetest.h"
#include "simulatedunit.h"

#include <QString>
#include <QTest>

QList<QByteArray> connectFrames(int lastBlock)
{
    // Example: connectFrames(3) gives four entries: link-on, then the reads of blocks 1, 2 and 3.
    QList<QByteArray> out{linkControl(true).data};
    for (int n = 1; n <= lastBlock; ++n)
        out << blockRead(n).data;
    return out;
}

QList<QByteArray> framesReceived(const SimulatedUnit &unit)
{
    static const QByteArray probe(1, '\x40');
    QList<QByteArray> out;
    for (const ReceivedFrame &f : unit.received()) {
        // Probes are dropped, and a frame equal to the one kept just before it is kept once, so
        // resends collapse. The same frame with another frame between its copies is kept twice.
        if (f.bytes != probe && (out.isEmpty() || out.last() != f.bytes))
            out << f.bytes;
    }
    return out;
}

QVector<double> storeSnapshot()
{
    QVector<double> out;
    for (int v : {musicVolume, musicMode, musicMaxVolume, musicPowerOnVolume, musicPowerOnMode, micVolume,
                  micMode, micMaxVolume, micPowerOnVolume, micPowerOnMode, effectVolume, effectMode,
                  effectMaxVolume, effectPowerOnVolume, effectPowerOnMode, systemMute, panelLock,
                  micFeedback, musicInput, musicExciter, musicKey, musicOutLimit, micLowCut, micHCurve,
                  reverbLowCut, reverbHighCut, echoLowCut, echoHighCut, centreMusicVolume,
                  centreMicVolume, centreEffectIn, subLowCut, subHighCut, subMicOnVolume, subVolume,
                  subInvert})
        out << v;
    // The ten values of both mode-effect arrays go in interleaved. Then each channel adds its EQ
    // type and, band by band, frequency, gain and Q. This fixed order makes two snapshots
    // comparable element by element.
    for (int i = 0; i < 10; ++i)
        out << modeEffect1Values[i] << modeEffect2Values[i];
    for (const ChannelEq &eq : channelEq) {
        out << eq.eqType;
        for (int b = 0; b < WireBands; ++b)
            out << eq.freq[b] << eq.gain[b] << eq.q[b];
    }
    return out;
}

void prepareConnectTrouble(SerialUnit &serial, const QString &trouble)
{
    if (trouble == QLatin1String("no port"))
        CommunicationThread::instance()->setPortListForTests({});
    else if (trouble == QLatin1String("probe unanswered"))
        serial.unit.setProbeReply(QByteArray());
    else if (trouble == QLatin1String("silent"))
        serial.unit.silenceFrom(blockRead(DataBlock_Effect).data);
    else if (trouble == QLatin1String("vanishes"))
        serial.unit.silenceFrom(blockRead(DataBlock_Microphone).data);
    else if (trouble == QLatin1String("junk"))
        serial.unit.setAcknowledgementJunk("R:");
}

bool followConnectTrouble(SerialUnit &serial, const QString &trouble)
{
    if (trouble != QLatin1String("vanishes"))
        return true;
    const QByteArray read = blockRead(DataBlock_Microphone).data;
    if (!QTest::qWaitFor([&] { return serial.unit.countOf(read) > 0; }, 10000))
        return false;
    serial.unit.vanish();
    return true;
}
