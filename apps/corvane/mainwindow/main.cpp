#include "mainwindow/MainWindow.h"

#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Tvl::AppUtil::initApplication(QStringLiteral("Corvane"), true, true);
    MainWindow window;
    window.show();
    if (!window.decideStartAction())
        return 0;
    return app.exec();
}
