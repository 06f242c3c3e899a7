/*
 * Checks a survey's sound-velocity profiles in two stages that share one file, Survey.tvlsvp in
 * the run folder. The first test loads survey.xml, writes its profiles to that file and opens it
 * in a main window inside the test process, reading the values back from the editor. The second
 * hands the same file to the separate executable and looks at its window from outside. It writes
 * no collection itself, so it depends on the first having saved one.
 */
#include "SuiteRun.h"

#include "ProgramSession.h"
#include "testing/ImageColours.h"

#include "mainwindow/AmplethMainWindow.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "editor/SvpCollectionEditorWidget.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTableWidget>

#include <gtest/gtest.h>

// The sound-velocity profiles the survey was recorded with, saved from its configuration as an
// SVP collection file, open in Ampleth given that file as its command line gives it: the one
// profile of the sample, 1500 m/s from 0 to 100 m.
TEST(AmplethProfilesStep, TheSurveysProfilesOpenFromTheCommandLine)
{
    // Names, format and path come before the window is built, because QSettings applies a path
    // only to objects created afterwards.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Ampleth"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SuiteRun::folder(QStringLiteral("ampleth-settings")));

    Tvl::SurveyConfig::SurveyConfiguration configuration;
    ASSERT_TRUE(configuration.loadFromFile(SuiteRun::surveyConfiguration()));
    ASSERT_EQ(configuration.svpProfiles.count(), 1);
    const QString collection = SuiteRun::folder() + QStringLiteral("/Survey.tvlsvp");
    // A collection left by an earlier run goes first, so the file opened below can only come from
    // this save.
    QFile::remove(collection);
    ASSERT_TRUE(configuration.svpProfiles.saveToFile(collection));

    AmplethMainWindow window;
    QStringList criticals;
    // Replaced before start(), so that messages sent through it while the file loads are collected
    // and printed on failure.
    window.showCritical = [&criticals](const QString &text) { criticals << text; };
    window.start(collection);
    EXPECT_TRUE(criticals.isEmpty()) << criticals.join('|').toStdString();
    // Canonical paths compare equal even when one spelling goes through a symbolic link.
    EXPECT_EQ(QFileInfo(window.currentFile()).canonicalFilePath(), QFileInfo(collection).canonicalFilePath());
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Survey.tvlsvp")))
        << window.windowTitle().toStdString();
    EXPECT_EQ(window.editor()->table()->rowCount(), 1);
    const auto shown = window.editor()->getCollection();
    const auto &profiles = shown.getProfiles();
    // The size checks are ASSERTs because front() and the indexing below need those elements to
    // exist.
    ASSERT_EQ(profiles.size(), 1u);
    const auto &entries = profiles.front().getEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].depth, 0.0);
    EXPECT_EQ(entries[0].velocity, 1500.0);
    EXPECT_EQ(entries[1].depth, 100.0);
    EXPECT_EQ(entries[1].velocity, 1500.0);
    window.grab().save(SuiteRun::screenshots() + QStringLiteral("/Ampleth-profiles.png"));
    window.close();
}

// The program itself started with the collection file as its argument shows it in its window
// and ends cleanly when closed.
TEST(AmplethProfilesStep, TheProgramStartedOnTheCollectionShowsIt)
{
    const QString collection = SuiteRun::folder() + QStringLiteral("/Survey.tvlsvp");
    ASSERT_TRUE(QFileInfo::exists(collection)) << "made by the test before";
    Tvl::Testing::ProgramSession session;
    if (!session.start(QCoreApplication::applicationDirPath() + QStringLiteral("/Ampleth"), { collection })) {
        // Only this exact error skips the test; a different start error fails it.
        if (session.errorText() == QStringLiteral("Xvfb is not installed"))
            GTEST_SKIP() << session.errorText().toStdString();
        FAIL() << session.errorText().toStdString();
    }
    ASSERT_TRUE(session.waitForWindow(60000, 2000)) << session.output().toStdString();
    const unsigned long main = session.mainWindow();
    EXPECT_TRUE(session.titleOf(main).contains(QStringLiteral("Survey.tvlsvp")))
        << session.titleOf(main).toStdString();
    const QImage picture = session.grab(main);
    EXPECT_GE(Tvl::Testing::distinctColours(picture), 16);
    // Saved after a non-fatal check, so the picture is kept even when too few colours were
    // counted.
    picture.save(SuiteRun::screenshots() + QStringLiteral("/Ampleth-program.png"));
    // The exit code means something only once the process has ended, hence the ASSERT before
    // reading it.
    ASSERT_TRUE(session.closeAll(30000)) << session.output().toStdString();
    EXPECT_EQ(session.process().exitCode(), 0) << session.output().toStdString();
}
