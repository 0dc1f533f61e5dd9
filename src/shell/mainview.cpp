/*
 * Builds the main view's widgets and connects it to the CommunicationThread singleton in both
 * directions. The constructor also creates a ReplyHandler and hands it a table of callbacks: send,
 * close the link, refresh everything or one tab, prompt, show the link state and read the link
 * type. Through these the handler can act on the windows without knowing them. Worker replies and
 * status codes reach the handler only while handlingLink is set. Refresh and retranslation go to
 * the five channel tabs first and then to the control strip.
 */
#include "mainview.h"

#include "communicationthread.h"
#include "maincontrol.h"
#include "mainform.h"
#include "parameterstore.h"
#include "promptdialog.h"
#include "replyhandler.h"
#include "title.h"
#include "ui_mainview.h"

#include <QCoreApplication>

namespace {

QString labelText(const char *source)
{
    return QCoreApplication::translate("QLabel", source);
}

} // namespace

MainView::MainView(QWidget *parent)
    : QWidget(parent), ui(new Ui_MainView)
{
    // The tabs number themselves as they are built; a second tab view
    // (tests) numbers its own afresh.
    channelTabCount = 0;
    ui->setupUi(this);
    // The tab widget exists only after setupUi, so the starting channel can only be read here.
    currentChannel = ui->tabWidget->currentIndex();

    CommunicationThread *worker = CommunicationThread::instance();
    connect(this, &MainView::CommunicationWrite, worker, &CommunicationThread::Write);
    connect(this, &MainView::CommunicationClose, worker, &CommunicationThread::Close);
    connect(worker, &CommunicationThread::ReadyRead, this, &MainView::CommunicationData);
    connect(worker, &CommunicationThread::CommunicationCheckout, this, &MainView::CommunicationCheckout);
    connect(ui->widget_5, &Title::windowChange, this, &MainView::windowChange);
    connect(ui->widget_5, &Title::titlePull, this, &MainView::titlePull);

    promptDialog = new PromptDialog(labelText("错误提示"), labelText("错误文本"), PromptKind_Error, this);

    ReplyHandler::Operations ops;
    // The emitted signal is connected to the worker's Write above, so the handler's frames take
    // the same path as the view's own.
    ops.send = [this](const Outgoing &out) { emit CommunicationWrite(out.flag, out.data); };
    ops.closeLink = [this] { emit CommunicationClose(); };
    ops.refreshAll = [this] { refreshFromStore(); };
    ops.refreshTab = [this](int channel) {
        if (MainForm *tab = channelTab(channel))
            tab->refreshFromStore();
    };
    ops.prompt = [this](const QString &title, const QString &text, PromptKind kind) {
        showPrompt(*promptDialog, title, text, kind);
    };
    ops.showLinkState = [this](LinkIndicator state) {
        controlStrip()->setConnectState(MainControl::ConnectState(state));
    };
    // Captures the worker pointer, so the link type is read when the handler asks, not when the
    // view is built.
    ops.linkType = [worker] { return int(worker->linkType); };
    replies = new ReplyHandler(ops, this);

    MainControl *strip = controlStrip();
    // A link off from the strip is the handler's business once it goes unanswered.
    connect(strip, &MainControl::CommunicationWrite, replies, &ReplyHandler::frameSent);
    connect(strip, &MainControl::refreshData, this, &MainView::refreshData);
    connect(strip, &MainControl::ChangeLanguage, this, &MainView::ChangeLanguage);

    // Runs last, once the handler and all connections exist, so the first display already shows
    // the defaults in the store.
    refreshFromStore();
}

MainView::~MainView()
{
    delete ui;
}

MainForm *MainView::channelTab(int channel) const
{
    // The array order is the channel order, so channel 0 is widget_0, and so on up to widget_4.
    MainForm *const tabs[ChannelCount] = {ui->widget_0, ui->widget_1, ui->widget_2, ui->widget_3, ui->widget_4};
    return isValidChannel(channel) ? tabs[channel] : nullptr;
}

MainControl *MainView::controlStrip() const
{
    return ui->widget_MainControl;
}

void MainView::refreshFromStore()
{
    for (int channel = 0; channel < ChannelCount; ++channel)
        channelTab(channel)->refreshFromStore();
    controlStrip()->refreshFromStore();
}

void MainView::retranslate()
{
    // Each text is a translation source under the "QLabel" context, listed in the same order as
    // the tabs.
    static const char *const tabTexts[ChannelCount] = {"音乐", "麦克风", "效果", "中置输出", "超低音输出"};
    for (int channel = 0; channel < ChannelCount; ++channel)
        ui->tabWidget->setTabText(channel, labelText(tabTexts[channel]));
    for (int channel = 0; channel < ChannelCount; ++channel)
        channelTab(channel)->retranslate();
    controlStrip()->retranslate();
}

void MainView::on_tabWidget_currentChanged(int index)
{
    currentChannel = index;
}

void MainView::CommunicationData(QByteArray data)
{
    // After stopHandlingLink, incoming data is dropped here, so it changes neither the store nor
    // the windows during the exit.
    if (handlingLink)
        replies->CommunicationData(data);
}

void MainView::CommunicationCheckout(int num)
{
    if (handlingLink)
        replies->CommunicationCheckout(num);
}

void MainView::refreshData()
{
    // Called when the control strip asks for new data; it repaints the whole view from the store.
    refreshFromStore();
}

void MainView::resizeEvent(QResizeEvent *)
{
}

void MainView::showEvent(QShowEvent *)
{
}
