#include "grid/widgets/ImageIcons.h"
#include "platform/crashhandler/CrashHandler.h"
#include "shell/MainWindow.h"
#include "shell/UnattendedPrompt.h"
#include "util/widgets/AppStartup.h"
#include "vtklog/View3DLogging.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>

#include <memory>

namespace {

// Until the program has its own picture: the name on a plain ground.
QPixmap splashPicture()
{
    QPixmap picture(QStringLiteral(":/images/Sweldra-full.png"));
    if (!picture.isNull())
        return picture;
    picture = QPixmap(480, 240);
    picture.fill(QColor(30, 70, 110));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(28);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Sweldra"));
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Tvl::AppUtil::setGridResourcesHook(&Tvl::Grid::registerGridResources);
    Tvl::AppUtil::initApplication(QStringLiteral("Sweldra"), true, true);
    const QPixmap picture = splashPicture();
    QSplashScreen splash(picture);
    splash.setMask(picture.mask());
    splash.show();
    Tvl::Util::installCrashHandler(true);
    Tvl::AppUtil::setup3DViewLogging(Tvl::AppUtil::appSettingsFolder(false), true);
    // Whole-program tests run without anyone to answer. Unattended: every dialog is cancelled,
    // every question answered No, and both are written to standard output for the caller.
    std::shared_ptr<UnattendedPrompt> unattended;
    if (qEnvironmentVariableIsSet("TVL_TEST_CANCEL_DIALOGS"))
        unattended = std::make_shared<UnattendedPrompt>();
    MainWindow window(unattended);
    window.show();
    splash.finish(&window);
    window.decideStartAction();
    return application.exec();
}
