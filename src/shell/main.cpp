/*
 * Sets store defaults under a QApplication, prints a notice, then returns without entering the
 * event loop.
 */
#include "parameterstore.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initDefaults();
    QTextStream(stdout) << "Sonoveil: the protocol core is built; the main window is not there yet.\n";
    return 0;
}
