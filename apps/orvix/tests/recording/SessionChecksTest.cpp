#include "mainwindow/SessionChecks.h"
#include "mainwindow/HostEnvironment.h"
#include "mainwindow/IHostEnvironment.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/widgets/IUserPrompt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct FakeHost : IHostEnvironment
{
    bool folderExists(const QString &) const override { return exists; }
    bool isFolderWritable(const QString &) const override { return writable; }
    bool isUserAdmin() const override { return admin; }
    bool isSystemTimeSyncOn() const override { return timeSync; }
    qint64 availableDiskSpace(const QString &) const override { return freeBytes; }

    bool exists = true;
    bool writable = true;
    bool admin = true;
    bool timeSync = false;
    qint64 freeBytes = qint64(10) << 30;
};

struct Prompt : Tvl::Util::IUserPrompt
{
    void inform(QMessageBox::Icon, const QString &title, const QString &text) override
    {
        titles << title;
        texts << text;
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &title, const QString &text,
        QMessageBox::StandardButtons) override
    {
        titles << title;
        texts << text;
        return answer;
    }
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QStringList titles;
    QStringList texts;
};

const QString missingFolder = QStringLiteral(
    "Unable to go online when the selected log folder does not exist!\nPlease select a "
    "different logging folder in the Preferences dialog?");
const QString readOnlyFolder = QStringLiteral(
    "Unable to go online when there is no permission to write to the selected log "
    "folder!\nPlease select a different logging folder in the Preferences dialog?");
const QString noAdmin = QStringLiteral(
    "Windows Clock Synchronization is enabled in the survey configuration clock settings but "
    "you have no administrator rights.\nEither turn sync off or restart as an administrator.");
const QString timeService = QStringLiteral(
    "Windows uses its own clock synchronization (usually via NTP). this could temporarily "
    "offset the Windows clock until Orvix sets it again.\nThis is not a problem when you are "
    "not connected to the internet or not really relying on the windows clock.\nContinue "
    "anyway?");

struct OnlineCase
{
    const char *name;
    bool exists, writable, adjustsClock, admin, timeSync;
    QMessageBox::StandardButton answer;
    bool allowed;
    // The only box shown, or none.
    QString text;
};

} // namespace

TEST(SessionChecksTest, GoingOnlineChecksInOrder)
{
    const auto No = QMessageBox::No;
    const auto Yes = QMessageBox::Yes;
    const OnlineCase cases[] = {
        { "all well", true, true, false, false, true, No, true, QString() },
        // The missing folder is reported before the write check and the clock checks.
        { "missing folder first", false, false, true, false, true, Yes, false, missingFolder },
        { "read-only folder", true, false, true, false, true, Yes, false, readOnlyFolder },
        { "clock needs admin", true, true, true, false, true, Yes, false, noAdmin },
        { "time service, No", true, true, true, true, true, No, false, timeService },
        { "time service, Yes", true, true, true, true, true, Yes, true, timeService },
        { "admin, no time service", true, true, true, true, false, No, true, QString() },
        // Without adjusting the system clock neither right nor service matters.
        { "no clock adjusting", true, true, false, false, true, No, true, QString() },
    };
    for (const OnlineCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto host = std::make_shared<FakeHost>();
        host->exists = c.exists;
        host->writable = c.writable;
        host->admin = c.admin;
        host->timeSync = c.timeSync;
        auto prompt = std::make_shared<Prompt>();
        prompt->answer = c.answer;
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        configuration.clockSettings.adjustWindowsInterval = c.adjustsClock ? 10 : 0;
        Tvl::OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = QStringLiteral("/survey/project");

        EXPECT_EQ(SessionChecks(prompt, host).mayGoOnline(settings, configuration), c.allowed);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(prompt->texts.isEmpty());
        } else {
            ASSERT_EQ(prompt->texts.size(), 1);
            EXPECT_EQ(prompt->texts[0], c.text);
        }
    }
}

TEST(SessionChecksTest, GoingOnlineChecksTheAsciiLogsSingleFile)
{
    const QString noName = QStringLiteral("Unable to go online, the ASCII Log file name is not "
                                          "set!\nPlease set proper filename in the Preferences "
                                          "dialog first.");
    const QString noFolder = QStringLiteral("Unable to go online, the ASCII Log file folder does "
                                            "not exist!\nPlease set proper filename in the "
                                            "Preferences dialog first.");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString inFolder = folder.filePath(QStringLiteral("ascii.log"));
    const QString unplugged = folder.filePath(QStringLiteral("unplugged/ascii.log"));
    using Setup = Tvl::OrvixShared::ASCIILogWriterSetup;
    struct Case
    {
        const char *name;
        qint32 mode;
        QString file;
        bool adjustsClock;
        bool allowed;
        QString text;
    };
    const Case cases[] = {
        { "single file in a folder", Setup::ModeSingleFile, inFolder, false, true, QString() },
        { "single file, no name", Setup::ModeSingleFile, QString(), false, false, noName },
        { "single file, no folder", Setup::ModeSingleFile, unplugged, false, false, noFolder },
        // Before the clock rights, which this machine may lack.
        { "before the clock checks", Setup::ModeSingleFile, unplugged, true, false, noFolder },
        // The other modes write beside the recordings: their file is not checked.
        { "beside each raw file", Setup::ModeFollowLogging, unplugged, false, true, QString() },
        { "per period", Setup::ModePeriodBased, QString(), false, true, QString() },
        { "not used", Setup::ModeNotUsed, unplugged, false, true, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto prompt = std::make_shared<Prompt>();
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        configuration.clockSettings.adjustWindowsInterval = c.adjustsClock ? 10 : 0;
        Tvl::OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = folder.path();
        settings.ASCIILogWriter.Mode = c.mode;
        settings.ASCIILogWriter.UserDefFile = c.file;

        EXPECT_EQ(SessionChecks(prompt, std::make_shared<HostEnvironment>())
                      .mayGoOnline(settings, configuration),
            c.allowed);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(prompt->texts.isEmpty());
        } else {
            ASSERT_EQ(prompt->texts.size(), 1);
            EXPECT_EQ(prompt->texts[0], c.text);
            EXPECT_EQ(prompt->titles[0], QStringLiteral("Check ASCII Logger Settings"));
        }
    }

    // A missing log folder is told first.
    auto prompt = std::make_shared<Prompt>();
    Tvl::OrvixShared::GlobalSettings settings;
    settings.ProjectFolder = folder.filePath(QStringLiteral("gone"));
    settings.ASCIILogWriter.Mode = Setup::ModeSingleFile;
    EXPECT_FALSE(SessionChecks(prompt, std::make_shared<HostEnvironment>())
                     .mayGoOnline(settings, Tvl::SurveyConfig::SurveyConfiguration()));
    ASSERT_EQ(prompt->texts.size(), 1);
    EXPECT_EQ(prompt->texts[0], missingFolder);
}

TEST(SessionChecksTest, RecordingAsksBelowTwoGigabytesAndWithAutomaticLogging)
{
    const QString lowSpace = QStringLiteral(
        "There is less than 2GB of free space on your disk, do you want to continue anyway?");
    const QString autoLogging
        = QStringLiteral("Automatic Logging is enabled, do you want to continue anyway?");
    struct Case
    {
        qint64 freeBytes;
        int autoLogMode;
        QMessageBox::StandardButton answer;
        bool allowed;
        QStringList texts;
    };
    const Case cases[] = {
        { 2147483647, 0, QMessageBox::Yes, true, { lowSpace } },
        { 2147483647, 0, QMessageBox::No, false, { lowSpace } },
        { 2147483648, 0, QMessageBox::No, true, {} },
        // 0: the free space cannot be told, which is asked about as well.
        { 0, 0, QMessageBox::Yes, true, { lowSpace } },
        { 2147483648, 2, QMessageBox::No, false, { autoLogging } },
        { 100, 3, QMessageBox::Yes, true, { lowSpace, autoLogging } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.freeBytes);
        SCOPED_TRACE(c.autoLogMode);
        auto host = std::make_shared<FakeHost>();
        host->freeBytes = c.freeBytes;
        auto prompt = std::make_shared<Prompt>();
        prompt->answer = c.answer;
        Tvl::OrvixShared::GlobalSettings settings;
        settings.ProjectFolder = QStringLiteral("/survey/project");
        settings.AutoLogging.Mode = c.autoLogMode;
        EXPECT_EQ(SessionChecks(prompt, host).mayStartRecording(settings), c.allowed);
        EXPECT_EQ(prompt->texts, c.texts);
        for (const QString &title : prompt->titles)
            EXPECT_EQ(title, QStringLiteral("Logging"));
    }

    auto host = std::make_shared<FakeHost>();
    host->exists = false;
    auto prompt = std::make_shared<Prompt>();
    Tvl::OrvixShared::GlobalSettings settings;
    settings.ProjectFolder = QStringLiteral("/survey/gone");
    EXPECT_FALSE(SessionChecks(prompt, host).mayStartRecording(settings));
    EXPECT_EQ(prompt->texts,
        QStringList { QStringLiteral("The Project Folder '/survey/gone' does not exist.") });
}
