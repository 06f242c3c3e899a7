/*
 * Starts the Ampleth program: the application object comes first, then the shared start-up and the
 * crash handler, and last the window, which gets the optional path argument.
 */
#include "grid/widgets/ImageIcons.h"
#include "mainwindow/AmplethMainWindow.h"
#include "platform/crashhandler/CrashHandler.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("Ampleth"), true, true);
    Tvl::Util::installCrashHandler(true);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    AmplethMainWindow window;
    window.start(path);
    return app.exec();
}
