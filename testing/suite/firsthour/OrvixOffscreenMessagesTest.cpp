#include "ProgramSession.h"
#include "SampleSurvey.h"
#include "StandardErrorWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Offscreen nobody sees Orvix's message boxes: the log-folder check's box, which stops going
// online, is also on standard error with its title and text. The log folder lies under a
// regular file, which no user (root neither) can make a folder in.
TEST(OrvixOffscreenMessagesTest, LogFolderCheckReachesStandardError)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Orvix");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = Tvl::Testing::freshUserEnvironment(folder.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));

    const QString plain = folder.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(SampleSurvey::write(plain, "not a folder"));
    const QString logFolder = plain + QStringLiteral("/logs");
    // The suite's settings file of Orvix, in the data folder of the fresh account.
    const QString settingsFolder
        = environment.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/Tarvelin");
    ASSERT_TRUE(QDir().mkpath(settingsFolder));
    ASSERT_TRUE(SampleSurvey::write(settingsFolder + QStringLiteral("/Orvix.ini"),
        "[General]\nProjectFolder=" + logFolder.toUtf8() + "\n"));
    const QString configuration = folder.filePath(QStringLiteral("survey.xml"));
    ASSERT_TRUE(SampleSurvey::write(configuration, SampleSurvey::text()));

    QProcess orvix;
    orvix.setProcessEnvironment(environment);
    orvix.setWorkingDirectory(folder.path());
    orvix.start(program, { configuration, QStringLiteral("-online") });
    ASSERT_TRUE(orvix.waitForStarted(20000)) << orvix.errorString().toStdString();
    const QByteArray expected = "Message box \"Check log folder\": Unable to go online when the "
                                "selected log folder does not exist!\nPlease select a different "
                                "logging folder in the Preferences dialog?";
    const QByteArray errors = standardErrorUntilAnyOf(orvix, { expected });
    EXPECT_TRUE(errors.contains(expected)) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(logFolder));
}
