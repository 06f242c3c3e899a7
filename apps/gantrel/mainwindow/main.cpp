#include "grid/widgets/ImageIcons.h"
#include "mainwindow/Gantrel.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("Gantrel"), false, false);
    QApplication::setApplicationDisplayName(QStringLiteral("Gantrel"));
    Gantrel window;
    window.show();
    if (argc > 1)
        window.setArgumentFile(QString::fromLocal8Bit(argv[1]));
    QTimer::singleShot(500, &window, &Gantrel::LoadLastFiles);
    return app.exec();
}
