#include "util/widgets/AppStartup.h"

#include "geodesy/GdalData.h"
#include "geodesy/WebMapServiceList.h"
#include "util/CNumericLocale.h"
#include "util/IniSettings.h"
#include "util/RecordingLock.h"
#include "util/widgets/CleanStart.h"
#include "util/widgets/OffscreenMessageEcho.h"
#include "util/widgets/ScreenFitFilter.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyleFactory>

namespace Tvl::AppUtil {

namespace {

const QString organisationName = QStringLiteral("Tarvelin");
const QString organisationDomain = QStringLiteral("tarvelin.example");
// Every program of the suite looks the same on every platform.
const QString styleName = QStringLiteral("Fusion");

std::function<void()> &gridResourcesHook()
{
    static std::function<void()> hook;
    return hook;
}

bool userWantsCleanStart()
{
    return QMessageBox::question(QApplication::desktop(), QStringLiteral("Tarvelin Clean Start"),
               QStringLiteral("Shift pressed during startup.\nDo you want to reset application "
                              "settings and start the program in a clean state?\nPressing yes "
                              "will rename the application ini file in the Tarvelin application "
                              "data folder."),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        == QMessageBox::Yes;
}

// A warning of the start, in a box over whatever the program shows first where there is a
// screen.
void tellAtStart(const QString &applicationName, const QString &text)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning().noquote() << text;
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Warning, applicationName, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

// A program's own settings file that cannot be read whole goes aside before Qt writes over it at
// the first sync; the user is told where.
void keepOwnSettingsAside(const QString &applicationName, const QString &path)
{
    // Qt's lock beside the file that a run left as it was killed in a save, also root's from a
    // run under sudo: Qt may not remove one it cannot write, and every save of the program's
    // settings, which go through Qt alone, would wait for it for ever.
    if (Util::lockHolder(path + QStringLiteral(".lock")).kind == Util::LockHolder::Ended) {
        const QString left = Util::settingsLockInTheWay(path, 0);
        if (!left.isEmpty())
            tellAtStart(applicationName, left);
    }
    const QString why = Util::keepUnreadableSettingsAside(path);
    if (!why.isEmpty())
        tellAtStart(applicationName,
            QCoreApplication::translate("AppStartup", "%1 could not read all of its settings in %2: %3")
                .arg(applicationName, path, why));
}

} // namespace

void setGridResourcesHook(std::function<void()> hook)
{
    gridResourcesHook() = std::move(hook);
}

bool initApplication(const QString &applicationName, bool useIniSettings, bool initGdal)
{
    // The application object has taken the user's LC_NUMERIC; files and libraries want ".".
    Util::useCNumericLocale();
    if (QStyle *style = QStyleFactory::create(styleName))
        QApplication::setStyle(style);
    QCoreApplication::setOrganizationDomain(organisationDomain);
    QCoreApplication::setOrganizationName(organisationName);
    QCoreApplication::setApplicationName(applicationName);
    // Every window of every program opens on the screen, whatever size it asks for.
    if (qApp && !qApp->findChild<Util::ScreenFitFilter *>(QString(), Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new Util::ScreenFitFilter(qApp));
    // Before the first box: the clean-start question is one.
    OffscreenMessageEcho::installWhenScreenless();

    if (const std::function<void()> &hook = gridResourcesHook())
        hook();

    if (useIniSettings) {
        const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QSettings::setDefaultFormat(Tvl::Util::iniSettingsFormat());
        QSettings::setPath(Tvl::Util::iniSettingsFormat(), QSettings::SystemScope, root);
        QSettings::setPath(Tvl::Util::iniSettingsFormat(), QSettings::UserScope, root);
        // Files that are only read (the registry's stand-in) still name Qt's own format.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root);
        const bool shiftHeld
            = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        const QString folder = root + QLatin1Char('/') + organisationName;
        CleanStart::offer(folder, applicationName, shiftHeld, userWantsCleanStart);
        keepOwnSettingsAside(
            applicationName, folder + QLatin1Char('/') + applicationName + QStringLiteral(".ini"));
    } else {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        // Qt's native settings here are its INI text, written by its own writer: the same
        // files, through the suite's.
        QString userFolder;
        for (const QSettings::Scope scope : { QSettings::UserScope, QSettings::SystemScope }) {
            const QString file = QSettings(QSettings::NativeFormat, scope,
                QStringLiteral("Organisation"), QStringLiteral("Program"))
                                     .fileName();
            const QString folder = QFileInfo(QFileInfo(file).absolutePath()).absolutePath();
            QSettings::setPath(Tvl::Util::confSettingsFormat(), scope, folder);
            if (scope == QSettings::UserScope)
                userFolder = folder;
        }
        QSettings::setDefaultFormat(Tvl::Util::confSettingsFormat());
        // Named as Qt names it; not opened through it, which would read the file before it is
        // checked.
        keepOwnSettingsAside(applicationName,
            userFolder + QLatin1Char('/') + organisationName + QLatin1Char('/') + applicationName
                + QStringLiteral(".conf"));
#endif
    }

    if (!initGdal)
        return true;
    if (!GDALWrapper::initGdalData())
        return false;
    GDALWrapper::initWebMapServices();
    return true;
}

QString appSettingsFolder(bool create)
{
    if (QCoreApplication::organizationName() != organisationName)
        return QString();
    const QString folder = QFileInfo(appDataLocation(false)).absolutePath();
    if (create)
        QDir().mkpath(folder);
    return folder;
}

QString appDataLocation(bool create)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (create)
        QDir().mkpath(folder);
    return folder;
}

QString commonAppDataFolder()
{
    // The first of the system's data folders that is meant for all users.
    const QStringList folders
        = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    const QString home = QDir::homePath();
    for (const QString &folder : folders) {
        if (!folder.startsWith(home))
            return folder;
    }
    return QString();
}

std::shared_ptr<QSettings> settingsFile(const QString &fileName)
{
    // Outside the suite there is no shared folder: the file is then relative to the current one.
    const QString folder = appSettingsFolder(true);
    // Its keepers remember a dialog's state as they close, with nobody to ask: a file that
    // could not be written is named in the log.
    return std::shared_ptr<QSettings>(
        new QSettings(folder.isEmpty() ? fileName : folder + QLatin1Char('/') + fileName,
            Tvl::Util::iniSettingsFormat()),
        [](QSettings *settings) {
            QString error;
            if (!Tvl::Util::syncSettings(*settings, &error))
                qWarning().noquote() << QStringLiteral("The settings were not saved to '%1': %2")
                                            .arg(settings->fileName(), error);
            delete settings;
        });
}

} // namespace Tvl::AppUtil
