#include "tvlvtide/app/TvlVTide.h"

#include "grid/widgets/ImageIcons.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("TvlVTide"), true, false);
    TvlVTide window;
    window.show();
    return application.exec();
}
