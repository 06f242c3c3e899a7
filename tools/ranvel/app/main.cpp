#include "ranvel/app/MainWindow.h"

#include "grid/widgets/ImageIcons.h"
#include "platform/crashhandler/CrashHandler.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("NTRIP Client"), true, false);
    Tvl::Util::installCrashHandler(true);
    MainWindow window;
    window.show();
    return application.exec();
}
