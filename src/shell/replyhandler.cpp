#include "replyhandler.h"

#include "communicationthread.h"
#include "frames.h"
#include "parameterblocks.h"
#include "parameterstore.h"

#include <QCoreApplication>

#include <cstdint>
#include <utility>

namespace {

QString labelText(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}

struct StatusMessage {
    int code;
    bool linkIsDown;
    const char *title;
    const char *text;
};

const StatusMessage statusMessages[] = {
    {LinkStatus_SerialNoReply, false, QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"),
     QT_TRANSLATE_NOOP("QLabel", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！")},
    {LinkStatus_SerialProbeFailed, true, QT_TRANSLATE_NOOP("QLabel", "连接设备失败！"),
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！")},
    {LinkStatus_TcpConnectFailed, false, QT_TRANSLATE_NOOP("QLabel", "连接设备失败！"),
     QT_TRANSLATE_NOOP("QLabel", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！")},
    {LinkStatus_TcpNoReply, false, QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"),
     QT_TRANSLATE_NOOP("QLabel", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！")},
    {LinkStatus_SerialDeviceRemoved, true, QT_TRANSLATE_NOOP("QLabel", "设备没反应了！"),
     QT_TRANSLATE_NOOP("QLabel", "USB接口已断开！")},
};

} // namespace

int wholeBlockNumber(const QByteArray &reply)
{
    if (reply.size() < 2 || uint8_t(reply[0]) != 0x10)
        return 0;
    const int block = uint8_t(reply[1]);
    const int length = dataBlockLength(block);
    return length > 0 && reply.size() >= length ? block : 0;
}

int linkAcknowledgementAt(const QByteArray &reply)
{
    const int at = reply.indexOf(QByteArray("\x35\x82\x01", 3));
    return at >= 0 && at + 4 <= reply.size() ? at : -1;
}

ReplyHandler::ReplyHandler(Operations operations, QObject *parent)
    : QObject(parent)
    , ops(std::move(operations))
{
}

void ReplyHandler::CommunicationData(QByteArray reply)
{
    // A block first: its data may hold the bytes 35 82 anywhere.
    if (const int block = wholeBlockNumber(reply)) {
        decodeParameterBlock(reply);
        blockAnswered(block);
        return;
    }
    // Stray bytes (a late "R:", a repeated acknowledgement) may come first.
    // Acknowledgements of parameter writes (35 82 group parameter) are
    // already done with.
    const int at = linkAcknowledgementAt(reply);
    if (at >= 0)
        linkAcknowledged(uint8_t(reply[at + 3]));
}

void ReplyHandler::linkAcknowledged(int y)
{
    if (y == 0x7F) {
        requestBlock(DataBlock_Music);
    } else if (y == 0x00) {
        operationBusy = false;
        connectSequenceActive = false;
        linkClosed(LinkIndicator_Disconnected);
    }
}

void ReplyHandler::blockAnswered(int block)
{
    const QString recalled = labelText("调用完成！");
    switch (block) {
    case DataBlock_Music:
        if (connectSequenceActive) {
            requestBlock(DataBlock_Microphone);
        } else {
            for (int channel = 0; channel < ChannelCount; ++channel)
                ops.refreshTab(channel);
            ops.prompt(recalled, labelText("音乐模式调用完成！"), PromptKind_Info);
        }
        break;
    case DataBlock_Microphone:
        if (connectSequenceActive) {
            requestBlock(DataBlock_Effect);
        } else {
            ops.refreshTab(Channel_Microphone);
            ops.prompt(recalled, labelText("话筒模式调用完成！"), PromptKind_Info);
        }
        break;
    case DataBlock_Effect:
        if (connectSequenceActive) {
            requestBlock(DataBlock_Spare);
        } else {
            ops.refreshTab(Channel_Effect);
            ops.prompt(recalled, labelText("效果模式调用完成！"), PromptKind_Info);
        }
        break;
    case DataBlock_Spare:
        if (connectSequenceActive)
            requestBlock(DataBlock_System);
        break;
    case DataBlock_System:
        // A TCP link never shows as connected.
        if (ops.linkType() == LinkType_Serial)
            ops.showLinkState(LinkIndicator_Connected);
        operationBusy = false;
        ops.refreshAll();
        if (connectSequenceActive) {
            connectSequenceActive = false;
            ops.prompt(labelText("连接完成！"), labelText("     设备连接完成！"), PromptKind_Info);
        } else {
            ops.prompt(recalled, labelText("用户模式调用完成！"), PromptKind_Info);
        }
        break;
    }
}

void ReplyHandler::CommunicationCheckout(int num)
{
    if (num == LinkStatus_TcpConnected || num == LinkStatus_SerialConnected) {
        linkOffAsked = false;
        ops.send(linkControl(true));
        return;
    }
    const StatusMessage *message = nullptr;
    for (const StatusMessage &m : statusMessages) {
        if (m.code == num)
            message = &m;
    }
    if (!message)
        return;

    const bool gaveUp = num == LinkStatus_SerialNoReply || num == LinkStatus_TcpNoReply;
    if (gaveUp && linkOffAsked) {
        // The worker keeps a link up after giving up; one the operator asked
        // to end would otherwise stay up for good.
        linkClosed(LinkIndicator_Disconnected);
    } else if (gaveUp && connectSequenceActive) {
        // A connect that never completed leaves no link: kept up, the next
        // press would ask a silent unit for link off and wait out another
        // give-up before the operator could try again.
        linkClosed(LinkIndicator_NotConnected);
    } else if (message->linkIsDown) {
        linkOffAsked = false;
        ops.showLinkState(LinkIndicator_NotConnected);
    }
    // Every code here ends the operation, and a connect sequence with it, so
    // that a later mode recall is announced as such.
    operationBusy = false;
    connectSequenceActive = false;
    ops.prompt(labelText(message->title), labelText(message->text), PromptKind_Error);
}

void ReplyHandler::frameSent(QByteArray flag, QByteArray data)
{
    Q_UNUSED(flag);
    static const QByteArray linkOffFrame = linkControl(false).data;
    if (data == linkOffFrame)
        linkOffAsked = true;
}

void ReplyHandler::linkClosed(LinkIndicator state)
{
    linkOffAsked = false;
    ops.closeLink();
    ops.showLinkState(state);
}

void ReplyHandler::requestBlock(int block)
{
    ops.send(blockRead(block));
}
