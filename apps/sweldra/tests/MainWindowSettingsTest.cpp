/*
 * Plays several sessions of the program in one process and checks that the choices made in one are
 * offered in the next, and that a full disk does not damage the old settings file. A session ends
 * when its window closes; startSession then copies the settings file into a fresh folder, from
 * which the next window reads. Dialogs are modal, so a ModalAnswer is set up before the command
 * that opens its dialog, and its function fills in or reads the dialog and then ends it. The
 * full-disk tests are skipped where no tmpfs can be mounted.
 */
#include "WriterFixtures.h"
#include "areaselection/DiaSelectArea.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaRecentProjects.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "shell/DiaPreferences.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowSlots.h"
#include "testing/ApplicationRun.h"
#include "testing/FullDiskSettings.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"

#include "data/results/PingResult.h"
#include "math/CRSDef.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GLSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Each session of the program on a settings folder of its own, the file the last session left
// copied into it: the settings are read from the file as a new process reads them.
class MainWindowSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraSettingsTest"));
        startSession();
    }

    // Call it after the last window has closed, so that the copy holds what that window saved. The
    // first call, from SetUp, finds sessionFolder empty and only sets the paths; the second makes
    // session2 and copies the file from session1.
    void startSession()
    {
        // The file name must be read before the paths change, since a new QSettings resolves it
        // from the current path.
        const QString previous = sessionFolder.isEmpty() ? QString() : QSettings().fileName();
        sessionFolder = folder.filePath(QStringLiteral("session%1").arg(++sessions));
        ASSERT_TRUE(QDir().mkpath(sessionFolder));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, sessionFolder);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sessionFolder);
        if (previous.isEmpty())
            return;
        const QString now = QSettings().fileName();
        // QSettings shares data between objects on the same file within a process. Only a
        // different path forces a real read from disk, as after a restart.
        ASSERT_NE(now, previous);
        // QFile::copy neither creates folders nor overwrites a file, so the target's folder is
        // made first. The copy fails if the last session left no settings file.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(now).absolutePath()));
        ASSERT_TRUE(QFile::copy(previous, now));
    }

    // Returns the raw text, because reading through QSettings would hide a key that is stored
    // twice. A file that cannot be opened gives an empty string.
    QString settingsText() const
    {
        QFile file(QSettings().fileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Writes four pings one second apart, at x = 0.5 to 3.5, and returns the file's path. It uses
    // EXPECT because gtest's ASSERT macros need a function that returns void.
    QString resultFile()
    {
        std::vector<Tvl::Data::PingResult> pings;
        for (int p = 0; p < 4; ++p)
            pings.push_back(
                WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.0, { { { p + 0.5, 0.5 }, -4.0 } }));
        const QString lines = folder.filePath(QStringLiteral("lines"));
        EXPECT_TRUE(QDir().mkpath(lines));
        const QString path = QDir(lines).filePath(QStringLiteral("line.tvlres"));
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
        return path;
    }

    QTemporaryDir folder;
    // Empty until the first session starts, which is how startSession knows that there is nothing
    // to copy.
    QString sessionFolder;
    int sessions = 0;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
};

} // namespace

// The wizard's folder, options and coordinate system of one run are offered again by the next
// session's wizard, with no project open.
TEST_F(MainWindowSettingsTest, TheWizardOffersTheLastRunsChoicesAfterARestart)
{
    const QString source = resultFile();
    const QString projects = folder.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(projects));
    const Tvl::Math::CRSDef utm31(32631);
    {
        Tvl::Testing::ModalAnswer<AddFilesWizard> wizard([&](AddFilesWizard &shown) {
            // A reference, so the assignments below change the wizard's own data.
            AddFilesWizardData &data = shown.data();
            data.parentFolder = projects;
            data.projectName = QStringLiteral("Quay");
            data.files = QStringList { source };
            data.crs = utm31;
            data.includeRejected = false;
            data.heightScaleFactor = 1.25;
            data.overruleDateMode = 2;
            data.overruleDateTime = 1.6e9;
            data.copyRawFiles = false;
            data.noHeightTransformation = false;
            data.useGpsHeights = false;
            // The qualified call runs QDialog's done directly and bypasses any override in the
            // wizard. The data set above are taken as they stand.
            shown.QDialog::done(QDialog::Accepted);
        });
        MainWindow window(prompt);
        ASSERT_TRUE(window.menuCommands().run("OnNewProject"));
        ASSERT_EQ(wizard.answered(), 1);
        ASSERT_TRUE(window.projectIsOpen());
        // The block ends the first window and its ModalAnswer before the next session begins, so
        // the second wizard meets only the second answer.
        EXPECT_TRUE(window.close());
    }

    startSession();
    AddFilesSetup offered;
    Tvl::Testing::ModalAnswer<AddFilesWizard> wizard([&](AddFilesWizard &shown) {
        // Copied out while the wizard is still shown, as the checks run after it has closed.
        offered = shown.data();
        shown.QDialog::done(QDialog::Rejected);
    });
    MainWindow window(prompt);
    ASSERT_FALSE(window.projectIsOpen());
    ASSERT_TRUE(window.menuCommands().run("OnNewProject"));
    ASSERT_EQ(wizard.answered(), 1);
    // The first run never set lastFolder; the offered folder is the one its source file lay in.
    // Comparing as QDir keeps a trailing slash from mattering.
    EXPECT_EQ(QDir(offered.lastFolder), QFileInfo(source).absoluteDir());
    EXPECT_EQ(offered.crs.kind, utm31.kind);
    EXPECT_EQ(offered.crs.definition, utm31.definition);
    EXPECT_FALSE(offered.includeRejected);
    EXPECT_DOUBLE_EQ(offered.heightScaleFactor, 1.25);
    EXPECT_EQ(offered.overruleDateMode, 2);
    EXPECT_DOUBLE_EQ(offered.overruleDateTime, 1.6e9);
    EXPECT_FALSE(offered.copyRawFiles);
    EXPECT_FALSE(offered.noHeightTransformation);
    EXPECT_FALSE(offered.useGpsHeights);
}

// The user level, the last filter group and the select-area dialog's CAD file come back after
// a restart, and two sessions leave one copy of each key.
TEST_F(MainWindowSettingsTest, LevelFilterGroupAndCadFileComeBackWithOneCopyOfEachKey)
{
    const QString cad = folder.filePath(QStringLiteral("areas.dxf"));
    {
        QFile file(cad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0\nEOF\n");
    }
    QString group;
    {
        MainWindow window(prompt);
        const auto &groups = window.project().filterGroups().groups;
        ASSERT_GE(groups.size(), 2u) << "the default filter groups";
        group = groups.back().description;
        // The chosen group must differ from the current one, or the later sessions would pass
        // without anything having been stored.
        ASSERT_NE(window.project().currentFilterGroupName(), group);
        window.project().selectFilterGroup(group);
        ASSERT_EQ(window.project().currentFilterGroupName(), group);
        {
            Tvl::Testing::ModalAnswer<DiaPreferences> answer([](DiaPreferences &dialog) {
                // The button is found by its object name, so renaming it in the dialog breaks this
                // line. A click changes the level the way a user does.
                dialog.findChild<QRadioButton *>(QStringLiteral("rbExpert"))->click();
                dialog.done(QDialog::Accepted);
            });
            window.commandSlots().OnPreferences();
        }
        {
            // An area imported from the CAD file inside the dialog, which is accepted.
            Tvl::Testing::ModalAnswer<DiaSelectArea> answer([&](DiaSelectArea &dialog) {
                dialog.setLastCadFile(cad);
                dialog.done(QDialog::Accepted);
            });
            ASSERT_TRUE(window.menuCommands().run("OnSelectArea"));
        }
        EXPECT_TRUE(window.close());
    }
    // Session 2 reads what the first session wrote, and session 3 reads what session 2 wrote back.
    // A value that is loaded but lost or doubled at the next close shows up here.
    for (int session = 2; session <= 3; ++session) {
        startSession();
        MainWindow window(prompt);
        EXPECT_EQ(window.project().currentFilterGroupName(), group) << session;
        int level = 0;
        {
            Tvl::Testing::ModalAnswer<DiaPreferences> answer([&](DiaPreferences &dialog) {
                level = dialog.userLevel();
                // Rejected, so that looking at the level does not store it again; the same goes
                // for the select-area dialog below.
                dialog.reject();
            });
            window.commandSlots().OnPreferences();
        }
        EXPECT_EQ(level, 3) << session;
        QString offeredCad;
        {
            Tvl::Testing::ModalAnswer<DiaSelectArea> answer([&](DiaSelectArea &dialog) {
                offeredCad = dialog.lastCadFile();
                dialog.reject();
            });
            ASSERT_TRUE(window.menuCommands().run("OnSelectArea"));
        }
        EXPECT_EQ(offeredCad, cad) << session;
        EXPECT_TRUE(window.close());
    }
    const QString text = settingsText();
    // QSettings writes a group called General as %General, because the plain name is reserved for
    // keys outside a group.
    EXPECT_EQ(text.count(QStringLiteral("[%General]")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("[general]"), Qt::CaseSensitive));
    // The newline before the key ties the match to the start of a line, so a longer key that
    // merely ends in the same word is not counted.
    for (const char *key : { "LastFilterGroup=", "UserLevel=", "LastImportCadFilePath=",
             "LastPointsFilePath=", "LastCRSDef=" })
        EXPECT_EQ(text.count(QLatin1Char('\n') + QLatin1String(key)), 1) << key;
}

// What the geo-locator set-up dialog leaves in the project's collection comes back after a
// restart.
TEST_F(MainWindowSettingsTest, TheGeoLocatorSetupComesBackAfterARestart)
{
    Tvl::GL::GLSetup chosen;
    chosen.setViewInListMask(0x7);
    chosen.setEditDialogMask(0x19);
    chosen.setShowPosInWgs84(true);
    chosen.setMetaFieldMode(Tvl::GL::GLSetup::MetaFreeEditable);
    // Were the set-up equal to the default, a session that had lost it would still pass.
    ASSERT_NE(chosen, Tvl::GL::GLSetup());
    {
        MainWindow window(prompt);
        window.project().geoLocators().setSetup(chosen, false);
        EXPECT_TRUE(window.close());
    }
    // Checked before startSession, while settingsText still reads the file that the closed window
    // wrote.
    EXPECT_TRUE(settingsText().contains(QStringLiteral("[GLSetup]")));

    startSession();
    MainWindow window(prompt);
    EXPECT_EQ(window.project().geoLocators().getSetup(), chosen);
}

// The settings written as the window closes on a full disk: the old file stays and the close
// says so, or the new file is whole. At the session's end nothing is shown and the old file stays.
TEST_F(MainWindowSettingsTest, SettingsThatCannotBeSavedAtTheCloseKeepTheOldFileAndAreTold)
{
    Tvl::Testing::FullDiskSettings settings;
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The outer function builds the window and the function it returns closes it, so the two steps
    // can be run apart. The captured shared_ptr keeps the window alive in between.
    Tvl::Testing::expectSessionsOnFullDiskKeepOldAndTell(
        settings,
        [this] {
            auto window = std::make_shared<MainWindow>(prompt);
            return [window] { EXPECT_TRUE(window->close()); };
        },
        prompt->messages);

    const QString file = Tvl::Testing::FullDiskSettings::file();
    MainWindow window(prompt);
    // Read after the window is built, so the comparison covers only what the end of the session
    // does to the file.
    const QByteArray old = Tvl::Testing::fileBytes(file);
    prompt->questions.clear();
    // The disk has to be full before the session ends, so that any attempt to save meets it.
    ASSERT_TRUE(settings.disk().leaveFree(0));
    alignas(std::max_align_t) char manager[256] = {};
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "commitDataRequest", Qt::DirectConnection,
        QGenericArgument("QSessionManager&", manager)));
    // Space is given back before the checks and before the window is destroyed at the end of the
    // test.
    settings.disk().makeRoom();
    EXPECT_TRUE(prompt->messages.isEmpty()) << prompt->messages.join('|').toStdString();
    EXPECT_TRUE(prompt->questions.isEmpty());
    EXPECT_EQ(Tvl::Testing::fileBytes(file), old);
}

// The start's project choice cancelled on a full disk: the program quits, the old settings file
// stays and the quit says so, or the new file is whole.
TEST_F(MainWindowSettingsTest, AStartCancelledOnAFullDiskKeepsTheOldSettingsAndSaysSo)
{
    Tvl::Testing::FullDiskSettings settings;
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // Set up outside the helper call, so that this one object answers the dialog in each session
    // the helper runs.
    Tvl::Testing::ModalAnswer<DiaRecentProjects> cancel(
        [](DiaRecentProjects &dialog) { dialog.done(QDialog::Rejected); });
    Tvl::Testing::expectSessionsOnFullDiskKeepOldAndTell(
        settings,
        [this] {
            auto window = std::make_shared<MainWindow>(prompt);
            return [window] {
                // The timer lets the start dialog open inside the event loop that runs below,
                // where a quit can take effect. It holds a plain pointer; the shared_ptr in the
                // enclosing function keeps the window alive.
                QTimer::singleShot(0, window.get(),
                    [window = window.get()] { window->OnOpenRecentFileDialogOnStartup(); });
                EXPECT_EQ(Tvl::Testing::runApplicationUntilQuit(*window), 0);
            };
        },
        prompt->messages);
    // One cancelled dialog for each session; a lower count would mean that a session ended without
    // offering the recent projects.
    EXPECT_EQ(cancel.answered(), 3);
}
