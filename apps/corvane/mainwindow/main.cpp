/*
 * Brings up the main window behind a splash screen and enters the event loop, unless the window's
 * start decision ends the program first.
 */
#include "mainwindow/MainWindow.h"

#include "grid/widgets/ImageIcons.h"
#include "platform/crashhandler/CrashHandler.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>
#include <QBitmap>
#include <QPixmap>
#include <QSplashScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("Corvane"), true, true);
    Tvl::Util::installCrashHandler(true);
    // Without the image the splash stays empty and start-up goes on.
    const QPixmap picture(QStringLiteral(":/Resources/Corvane.png"));
    QSplashScreen splash(picture);
    if (!picture.isNull())
        splash.setMask(picture.mask());
    splash.show();
    MainWindow window;
    window.show();
    splash.finish(&window);
    // A false result leaves with exit code 0 before the event loop has run.
    if (!window.decideStartAction())
        return 0;
    return app.exec();
}
