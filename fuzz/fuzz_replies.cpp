// The tab view's reply handling, fed an arbitrary run of what the link
// worker can deliver: matched replies of any content, status codes, frames
// other senders emit, and the connect sequence and link type at any state.
// A prompt is modal, so further events may arrive while it is open, as in
// the dialog's nested event loop. Whatever comes, the handler only ever asks
// for link on or a parameter block, decodes only whole blocks, closes the
// link only when the unit acknowledged link off (or a link off went
// unanswered), and every status code it knows ends the operation.

#include "fuzzsupport.h"
#include "storereset.h"

#include "communicationthread.h"
#include "frames.h"
#include "outgoing.h"
#include "replyhandler.h"

#include <QList>

namespace {

struct Log {
    QList<Outgoing> sent;
    int closes = 0;
    int prompts = 0;
    int refreshAll = 0;
    QList<int> refreshed;
    QList<int> states;
    bool nested = false;
};

bool isRequest(const Outgoing &out)
{
    if (out == linkControl(true))
        return true;
    for (int block = DataBlock_Music; block <= DataBlock_System; ++block)
        if (out == blockRead(block))
            return true;
    return false;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

class Harness
{
public:
    explicit Harness(FuzzInput &input) : in(input)
    {
        ReplyHandler::Operations ops;
        ops.send = [this](const Outgoing &out) {
            FUZZ_CHECK(isRequest(out), hex(out.data));
            log->sent.append(out);
        };
        ops.closeLink = [this] { ++log->closes; };
        ops.refreshAll = [this] { ++log->refreshAll; };
        ops.refreshTab = [this](int channel) {
            FUZZ_CHECK(isValidChannel(channel), QString::number(channel));
            log->refreshed.append(channel);
        };
        ops.prompt = [this](const QString &title, const QString &text, PromptKind kind) {
            FUZZ_CHECK(!title.isEmpty() && !text.isEmpty(), title);
            FUZZ_CHECK(kind == PromptKind_Error || kind == PromptKind_Info, QString::number(kind));
            ++log->prompts;
            // An open prompt only changes its message; the first one runs
            // the event loop until the operator closes it.
            if (promptOpen || !(in.byte() & 1))
                return;
            promptOpen = true;
            log->nested = true;
            while (!in.empty() && (in.byte() & 3))
                event();
            promptOpen = false;
        };
        ops.showLinkState = [this](LinkIndicator state) {
            FUZZ_CHECK(state >= LinkIndicator_NotConnected && state <= LinkIndicator_Disconnected,
                       QString::number(state));
            log->states.append(state);
        };
        ops.linkType = [this] { return linkType; };
        handler = new ReplyHandler(ops);
    }
    ~Harness() { delete handler; }

    void run()
    {
        while (!in.empty())
            event();
    }

private:
    void event()
    {
        Log mine;
        Log *outer = log;
        log = &mine;
        switch (in.byte() % 8) {
        case 0: reply(in.bytes(in.byte())); break;
        case 1: reply(wholeBlock()); break;
        case 2: reply(acknowledgement()); break;
        case 3: reply(QByteArray("\x10", 1) + char(in.byte() % 7) + in.bytes(in.byte() % 96)); break;
        case 4: status(); break;
        case 5:
            if (in.byte() & 1) {
                const Outgoing off = linkControl(false);
                handler->frameSent(off.flag, off.data);
            } else {
                const Outgoing other = blockRead(1 + in.byte() % 5);
                handler->frameSent(other.flag, other.data);
            }
            FUZZ_CHECK(mine.sent.isEmpty() && mine.closes == 0 && mine.prompts == 0, QString());
            break;
        case 6: {
            const uint8_t flags = in.byte();
            connectSequenceActive = flags & 1;
            operationBusy = flags & 2;
            break;
        }
        case 7: linkType = in.byte() % 3; break;
        }
        log = outer;
    }

    QByteArray wholeBlock()
    {
        const int block = 1 + in.byte() % 5;
        QByteArray bytes = QByteArray("\x10", 1) + char(block) + in.bytes(size_t(dataBlockLength(block) - 2));
        bytes.append(dataBlockLength(block) - bytes.size(), '\0');
        return bytes + in.bytes(in.byte() % 8);
    }

    QByteArray acknowledgement()
    {
        QByteArray bytes = in.bytes(in.byte() % 4);
        static const uint8_t seconds[] = {0x7F, 0x00, 0x01, 0x10};
        const uint8_t choice = in.byte();
        bytes += QByteArray("\x35\x82", 2) + char(choice & 4 ? ParamGroup_Music : ParamGroup_Link)
                 + char(seconds[choice & 3]);
        return bytes + in.bytes(in.byte() % 4);
    }

    void reply(const QByteArray &bytes)
    {
        const int block = wholeBlockNumber(bytes);
        FUZZ_CHECK(block == 0 || (dataBlockLength(block) > 0 && bytes.size() >= dataBlockLength(block)), hex(bytes));
        const int at = linkAcknowledgementAt(bytes);
        FUZZ_CHECK(at == -1 || (at + 4 <= bytes.size() && bytes.mid(at, 3) == QByteArray("\x35\x82\x01", 3)),
                   hex(bytes));
        // The worker hands on the whole poll once the pattern of the frame in
        // flight is anywhere in it, so a link acknowledgement counts wherever
        // it lies, even behind another acknowledgement.
        const int link = bytes.indexOf(QByteArray("\x35\x82\x01", 3));
        const int linkAnswer = link >= 0 && link + 4 <= bytes.size() ? uint8_t(bytes[link + 3]) : -1;
        const bool ackOn = !block && linkAnswer == 0x7F;
        const bool ackOff = !block && linkAnswer == 0x00;

        const StoreImage before = takeStore();
        handler->CommunicationData(bytes);
        const StoreImage after = takeStore();
        const Log &mine = *log;

        FUZZ_CHECK(mine.sent.size() <= 1, hex(bytes));
        FUZZ_CHECK(mine.closes == (ackOff ? 1 : 0), hex(bytes));
        if (ackOn)
            FUZZ_CHECK(mine.sent.size() == 1 && mine.sent[0] == blockRead(DataBlock_Music), hex(bytes));
        if (!block && !ackOn)
            FUZZ_CHECK(mine.sent.isEmpty(), hex(bytes));
        if (block) {
            const bool next = before.sequence && block < DataBlock_System;
            FUZZ_CHECK(mine.sent.size() == (next ? 1 : 0), hex(bytes));
            if (next)
                FUZZ_CHECK(mine.sent[0] == blockRead(block + 1), hex(bytes));
        }
        if (mine.nested)
            return; // the events inside the prompt changed the store too
        if (block == DataBlock_System) {
            FUZZ_CHECK(!after.busy && !after.sequence, hex(bytes));
            FUZZ_CHECK(mine.refreshAll == 1 && mine.prompts == 1, hex(bytes));
        }
        if (!block || block == DataBlock_Spare) {
            // Nothing decoded: only the flags may change, and only on link off.
            StoreImage expected = before;
            if (ackOff) {
                expected.busy = false;
                expected.sequence = false;
            }
            FUZZ_CHECK(sameStore(expected, after), storeDifference(expected, after));
        }
        if (!block && !ackOn && !ackOff)
            FUZZ_CHECK(mine.prompts == 0 && mine.refreshAll == 0 && mine.refreshed.isEmpty() && mine.states.isEmpty(),
                       hex(bytes));
    }

    void status()
    {
        static const int codes[] = {
            LinkStatus_TcpConnected,     LinkStatus_SerialConnected, LinkStatus_SerialNoReply,
            LinkStatus_SerialProbeFailed, LinkStatus_TcpConnectFailed, LinkStatus_TcpNoReply,
            LinkStatus_SerialDeviceRemoved,
        };
        const uint8_t choice = in.byte();
        const int code = choice < 224 ? codes[choice % 7] : int(in.word());
        bool known = false;
        for (int c : codes)
            known |= c == code;

        const StoreImage before = takeStore();
        handler->CommunicationCheckout(code);
        const StoreImage after = takeStore();
        const Log &mine = *log;

        if (code == LinkStatus_TcpConnected || code == LinkStatus_SerialConnected) {
            FUZZ_CHECK(mine.sent.size() == 1 && mine.sent[0] == linkControl(true), QString::number(code));
            FUZZ_CHECK(mine.prompts == 0 && mine.closes == 0 && sameStore(before, after), QString::number(code));
            return;
        }
        FUZZ_CHECK(mine.sent.isEmpty() && mine.closes <= 1, QString::number(code));
        if (!known) {
            FUZZ_CHECK(mine.prompts == 0 && mine.states.isEmpty() && sameStore(before, after), QString::number(code));
            return;
        }
        FUZZ_CHECK(mine.prompts >= 1, QString::number(code));
        if (!mine.nested)
            FUZZ_CHECK(!after.busy && !after.sequence, QString::number(code));
    }

    FuzzInput &in;
    ReplyHandler *handler = nullptr;
    Log top;
    Log *log = &top;
    int linkType = LinkType_Serial;
    bool promptOpen = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    resetStore();
    operationBusy = false;
    connectSequenceActive = false;
    FuzzInput in(data, size);
    Harness(in).run();
    return 0;
}
