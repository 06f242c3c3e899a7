#include "tvlgeo/app/TvlGeo.h"

#include "grid/widgets/ImageIcons.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("TvlGeo"), true, true);
    Tvl::TvlGeo::TvlGeo window;
    window.show();
    return application.exec();
}
