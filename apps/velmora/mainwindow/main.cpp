#include "grid/widgets/ImageIcons.h"
#include "mainwindow/Velmora.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("Velmora"), true, true);
    Velmora window;
    window.startUp(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    return app.exec();
}
