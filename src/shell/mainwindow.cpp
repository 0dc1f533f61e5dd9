#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "communicationthread.h"
#include "eqdialogs.h"
#include "mainview.h"
#include "outgoing.h"
#include "parameterstore.h"
#include "presetfile.h"
#include "startup.h"
#include "title.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedLayout>
#include <QTimer>
#include <QTranslator>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    initDefaults();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    mainView = new MainView(ui->centralWidget);
    stackedLayout = new QStackedLayout(ui->centralWidget);
    stackedLayout->setContentsMargins(0, 0, 0, 0);
    stackedLayout->addWidget(mainView);

    connect(mainView, &MainView::windowChange, this, &MainWindow::windowChange);
    connect(mainView, &MainView::titlePull, this, &MainWindow::titlePull);
    connect(mainView, &MainView::ChangeLanguage, this, &MainWindow::LanguageChange);

    connect(this, &MainWindow::CommunicationWrite, CommunicationThread::instance(),
            &CommunicationThread::Write);

    musicEqDialog = new MusicEQDialog(this);
    microphoneEqDialog = new MicrophoneEQDialog(this);
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::setTranslator(QTranslator *translator)
{
    this->translator = translator;
}

void MainWindow::retranslate()
{
    if (mainView)
        mainView->retranslate();
}

void MainWindow::windowChange(int way)
{
    switch (way) {
    case WindowCommand_Close: close(); break;
    case WindowCommand_Minimise: showMinimized(); break;
    case WindowCommand_Maximise: showMaximized(); break;
    case WindowCommand_Normal: showNormal(); break;
    }
}

void MainWindow::titlePull(QPoint pos)
{
    move(pos + this->pos());
}

void MainWindow::LanguageChange(int num)
{
    qDebug("selected: %d", num);
    // Only the two languages there are: anything else would be stored and
    // read back differently by the parts that read the setting.
    const QString file = translationFile(num);
    if (file.isEmpty())
        return;
    if (!translator)
        translator = new QTranslator(this);
    if (translator->load(file)) {
        // Installed once only; installing again would list it twice.
        QCoreApplication::removeTranslator(translator);
        QCoreApplication::installTranslator(translator);
    }
    writeIni(settingsFilePath, QStringLiteral("language"), QString::number(num));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *)
{
}

bool MainWindow::nativeEvent(const QByteArray &, void *, long *)
{
    return false;
}

void MainWindow::changeEvent(QEvent *event)
{
    // The event can come while the window is still being built.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A close while the confirmed exit waits for the unit: that exit ends
    // the program already.
    if (exitWaiting || !confirmExit()) {
        event->ignore();
        return;
    }
    // From here what the link reports only ends the wait: a prompt would
    // hold the exit until someone dismissed it.
    mainView->stopHandlingLink();
    {
        const QScopedValueRollback<bool> waiting(exitWaiting, true);
        endLinkBeforeExit();
    }
    event->accept();
}

bool MainWindow::confirmExit()
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QLabel", "系统"),
                    QCoreApplication::translate("QLabel", "\n你确定要退出系统？\n"), QMessageBox::NoButton,
                    this);
    // Two plain action buttons and no escape button: Esc and the box's
    // close button leave the question open.
    QPushButton *ok = box.addButton(QCoreApplication::translate("QLabel", "确定"), QMessageBox::ActionRole);
    QPushButton *cancel = box.addButton(QCoreApplication::translate("QLabel", "取消"), QMessageBox::ActionRole);
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

void MainWindow::endLinkBeforeExit()
{
    const Outgoing linkOff = linkControl(false);
    CommunicationThread *worker = CommunicationThread::instance();
    if (!worker->linkUp) {
        emit CommunicationWrite(linkOff.flag, linkOff.data); // dropped by the worker
        return;
    }
    // The frame waits out a send delay in the worker: leaving at once would
    // leave the unit linked. Wait for its answer or the worker's verdict.
    QEventLoop wait;
    connect(worker, &CommunicationThread::ReadyRead, &wait, [&wait, &linkOff](const QByteArray &reply) {
        if (reply.contains(linkOff.flag))
            wait.quit();
    });
    connect(worker, &CommunicationThread::CommunicationCheckout, &wait, &QEventLoop::quit);
    QTimer::singleShot(exitWaitMs, &wait, &QEventLoop::quit);
    emit CommunicationWrite(linkOff.flag, linkOff.data);
    wait.exec();
    // Whatever ended the wait, the program is leaving: nothing else closes the link now.
    QMetaObject::invokeMethod(worker, &CommunicationThread::Close);
}
