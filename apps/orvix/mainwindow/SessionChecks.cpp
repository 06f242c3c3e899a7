#include "mainwindow/SessionChecks.h"

#include "mainwindow/IHostEnvironment.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/widgets/IUserPrompt.h"

#include <QFileInfo>

SessionChecks::SessionChecks(
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt, std::shared_ptr<const IHostEnvironment> host)
    : m_prompt(std::move(prompt))
    , m_host(std::move(host))
{ }

bool SessionChecks::mayGoOnline(const Tvl::OrvixShared::GlobalSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    const QString folderTitle = QStringLiteral("Check log folder");
    if (!m_host->folderExists(settings.ProjectFolder)) {
        m_prompt->inform(QMessageBox::Critical, folderTitle,
            QStringLiteral("Unable to go online when the selected log folder does not "
                           "exist!\nPlease select a different logging folder in the "
                           "Preferences dialog?"));
        return false;
    }
    if (!m_host->isFolderWritable(settings.ProjectFolder)) {
        m_prompt->inform(QMessageBox::Critical, folderTitle,
            QStringLiteral("Unable to go online when there is no permission to write to the "
                           "selected log folder!\nPlease select a different logging folder in "
                           "the Preferences dialog?"));
        return false;
    }

    // One file for all the data: its place is known before anything is written.
    const Tvl::OrvixShared::ASCIILogWriterSetup &ascii = settings.ASCIILogWriter;
    if (ascii.Mode == Tvl::OrvixShared::ASCIILogWriterSetup::ModeSingleFile) {
        const QString asciiTitle = QStringLiteral("Check ASCII Logger Settings");
        if (ascii.UserDefFile.isEmpty()) {
            m_prompt->inform(QMessageBox::Critical, asciiTitle,
                QStringLiteral("Unable to go online, the ASCII Log file name is not set!\nPlease "
                               "set proper filename in the Preferences dialog first."));
            return false;
        }
        if (!m_host->folderExists(QFileInfo(ascii.UserDefFile).absolutePath())) {
            m_prompt->inform(QMessageBox::Critical, asciiTitle,
                QStringLiteral("Unable to go online, the ASCII Log file folder does not "
                               "exist!\nPlease set proper filename in the Preferences dialog "
                               "first."));
            return false;
        }
    }

    if (configuration.clockSettings.adjustWindowsInterval != 0) {
        const QString clockTitle = QStringLiteral("Clock Synchronization");
        if (!m_host->isUserAdmin()) {
            m_prompt->inform(QMessageBox::Critical, clockTitle,
                QStringLiteral("Windows Clock Synchronization is enabled in the survey "
                               "configuration clock settings but you have no administrator "
                               "rights.\nEither turn sync off or restart as an administrator."));
            return false;
        }
        if (m_host->isSystemTimeSyncOn()
            && m_prompt->ask(QMessageBox::Question, clockTitle,
                   QStringLiteral("Windows uses its own clock synchronization (usually via NTP). "
                                  "this could temporarily offset the Windows clock until Orvix "
                                  "sets it again.\nThis is not a problem when you are not "
                                  "connected to the internet or not really relying on the "
                                  "windows clock.\nContinue anyway?"),
                   QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
            return false;
    }
    return true;
}

bool SessionChecks::mayStartRecording(const Tvl::OrvixShared::GlobalSettings &settings) const
{
    const QString title = QStringLiteral("Logging");
    const QString &folder = settings.ProjectFolder;
    if (!m_host->folderExists(folder)) {
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("The Project Folder '") + folder + QStringLiteral("' does not exist."));
        return false;
    }
    if (m_host->availableDiskSpace(folder) <= lowDiskSpaceBytes
        && m_prompt->ask(QMessageBox::Critical, title,
               QStringLiteral("There is less than 2GB of free space on your disk, do you want to "
                              "continue anyway?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return false;
    if (settings.AutoLogging.Mode != Tvl::OrvixShared::AutoLoggingSetup::ModeNotUsed
        && m_prompt->ask(QMessageBox::Question, title,
               QStringLiteral("Automatic Logging is enabled, do you want to continue anyway?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return false;
    return true;
}
