#include "tessik/app/Tessik.h"

#include "grid/widgets/ImageIcons.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("Tessik"), true, false);
    Tessik window;
    window.show();
    return application.exec();
}
