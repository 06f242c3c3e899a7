/*
 * Starts the application, shows the main window and returns the event loop's exit status.
 */
#include "dravik/app/Dravik.h"

#include "util/widgets/AppStartup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Tvl::AppUtil::initApplication(QStringLiteral("Dravik"), true, false);
    Dravik window;
    window.show();
    return application.exec();
}
