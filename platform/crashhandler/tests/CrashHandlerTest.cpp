#include "platform/crashhandler/CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

TEST(CrashHandlerTest, AFatalSignalLeavesAReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("CrashLogs"));
    EXPECT_EXIT(
        {
            Tvl::Util::installCrashHandler(true, true, folder);
            std::raise(SIGFPE);
        },
        ::testing::KilledBySignal(SIGFPE), "");
    const QStringList reports = QDir(folder).entryList({ QStringLiteral("*.txt") }, QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    QFile report(QDir(folder).filePath(reports.first()));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains("crashed with signal 8")) << text.toStdString();
    EXPECT_TRUE(text.contains("Call stack:"));
}

TEST(CrashHandlerTest, FolderIsKept)
{
    QTemporaryDir dir;
    Tvl::Util::installCrashHandler(false, false, dir.filePath(QStringLiteral("CrashLogs")));
    EXPECT_EQ(Tvl::Util::crashLogFolder(), dir.filePath(QStringLiteral("CrashLogs")));
    EXPECT_TRUE(QDir(Tvl::Util::crashLogFolder()).exists());
    signal(SIGSEGV, SIG_DFL);
    signal(SIGBUS, SIG_DFL);
    signal(SIGILL, SIG_DFL);
    signal(SIGFPE, SIG_DFL);
    signal(SIGABRT, SIG_DFL);
}
