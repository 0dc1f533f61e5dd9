// Every program-wide object that needs a constructor is defined in this one
// file: C++ orders static initialisation only within a translation unit, and
// the order below is the one the program relies on.

#include "bandwidgethelper.h"
#include "chartview.h"
#include "communicationthread.h"
#include "mapperhelper.h"
#include "parameterstore.h"

// First of all, the compiled-in resources (":/..."), so that everything below and the entry point can load from them.
[[maybe_unused]] static const bool resourcesRegistered = [] { Q_INIT_RESOURCE(sonoveil); return true; }();

BandWidgetHelper bandWidgetHelper;
MapperHelper mapperHelper;
QFont iconFont;
QString defaultHostAddress = QStringLiteral("192.168.4.1");
QString defaultHostPort = QStringLiteral("8080");
QByteArray presetBuffer;
QString normalButtonStyle = QStringLiteral(
    "QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}           QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}           QPushButton:pressed{background-color: rgb(69,145,237);border: 1px solid #0097FB;border-radius:3px;color:#141414;}");
QString selectedButtonStyle = QStringLiteral(
    "QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,110,237), stop:0.50001 rgb(69,123,237));border-radius:3px;color:#1E1E1E;}           QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,90,237), stop:0.50001 rgb(69,98,237));border-radius:3px;color:#141414;}           QPushButton:pressed{background-color: rgb(69,145,237);border: 1px solid #0097FB;border-radius:3px;color:#141414;}");

// The link worker comes after the shared objects; its thread starts with the
// first instance() once the application object exists.
CommunicationThread *const linkWorkerAtStart = CommunicationThread::instance();

// Last: the curve view's two shared colours.
QColor Chartview::bandFillColor;
QColor Chartview::totalCurveColor;
static const bool chartColorsSet = (initChartColors(), true);
