#include "grid/widgets/ImageIcons.h"
#include "mainwindow/AlreadyRunningBox.h"
#include "mainwindow/ApplicationSetup.h"
#include "mainwindow/Orvix.h"
#include "mainwindow/SingleInstance.h"
#include "platform/crashhandler/CrashHandler.h"
#include "util/widgets/AppStartup.h"
#include "vtklog/View3DLogging.h"

#include <QApplication>
#include <QBitmap>
#include <QPixmap>
#include <QSettings>
#include <QSplashScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    if (!Tvl::AppUtil::initApplication(QStringLiteral("Orvix"), true, true))
        qWarning("The GDAL data folder beside the program is missing");
    Tvl::AppUtil::setup3DViewLogging(Tvl::AppUtil::appSettingsFolder(false), true);
    {
        QSettings settings;
        ApplicationSetup::applyFileDialogSetting(settings);
    }
    Tvl::Util::installCrashHandler(true);

    if (const std::optional<int> refused = SingleInstance::refuseSecondStart(
            QString(),
            [] {
                AlreadyRunningBox box;
                box.exec();
            },
            [](const QString &why) {
                AlreadyRunningBox box;
                box.setInformativeText(AlreadyRunningBox::unknownMessage(why));
                box.exec();
            })) {
        return *refused;
    }

    const QPixmap picture(QStringLiteral(":/Orvix/Resources/OrvixKader.png"));
    QSplashScreen splash(picture);
    if (!picture.isNull()) {
        splash.setMask(picture.mask());
        splash.show();
        app.processEvents();
    }

    int result = 0;
    {
        Orvix window;
        window.show();
        splash.finish(&window);
        result = app.exec();
    }
    return result;
}
