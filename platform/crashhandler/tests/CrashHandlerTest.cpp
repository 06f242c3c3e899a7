#include "platform/crashhandler/CrashHandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <memory>
#include <vector>

namespace {

class CrashHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("Settings/CrashLogs"));
    }
    QStringList files(const QString &pattern) const
    {
        return QDir(folder).entryList({ pattern }, QDir::Files, QDir::Name);
    }
    QByteArray onlyReport() const
    {
        const QStringList reports = files(QStringLiteral("*.txt"));
        if (reports.size() != 1)
            return QByteArray();
        QFile report(QDir(folder).filePath(reports.first()));
        return report.open(QIODevice::ReadOnly) ? report.readAll() : QByteArray();
    }
    // The windows a crash of the child finds on the screen.
    static void crashWithWindows(const QString &folder, int count)
    {
        Tvl::Util::installCrashHandler(false, folder);
        std::vector<std::unique_ptr<QMainWindow>> windows;
        for (int i = 0; i < count; ++i) {
            windows.push_back(std::make_unique<QMainWindow>());
            windows.back()->resize(120, 80);
            windows.back()->show();
        }
        // A hidden window is no picture.
        QMainWindow hidden;
        std::terminate();
    }

    QTemporaryDir dir;
    QString folder;
};

const char *const VersionLines = "FilePath: \r\nComments: \r\nInternal Name: \r\nProduct Name: "
                                 "\r\nCompany Name: \r\nCopyright: \r\nFile Description: "
                                 "\r\nTrademarks: \r\nPrivate Build: \r\nOriginal File Name: "
                                 "\r\nSpecial Build : \r\nFile Version: \r\nProduct Version: \r\n";

} // namespace

TEST_F(CrashHandlerTest, AFatalSignalLeavesATimeStampedReport)
{
    struct Case
    {
        int signalNumber;
        const char *lines;
    };
    const Case cases[] = {
        { SIGFPE, "Exception Description: SIGFPE\r\nException Code: 8\r\n" },
        { SIGSEGV, "Exception Description: SIGSEGV\r\nException Code: 11\r\n" },
    };
    for (const Case &c : cases) {
        QDir(folder).removeRecursively();
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        EXPECT_EXIT(
            {
                Tvl::Util::installCrashHandler(true, folder);
                std::raise(c.signalNumber);
            },
            ::testing::KilledBySignal(c.signalNumber), "");
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        const QStringList reports = files(QStringLiteral("*.txt"));
        ASSERT_EQ(reports.size(), 1) << c.lines;
        const QRegularExpressionMatch name
            = QRegularExpression(QStringLiteral("^(\\d{8}_\\d{6})_(.*)\\.txt$")).match(reports.first());
        ASSERT_TRUE(name.hasMatch()) << reports.first().toStdString();
        EXPECT_EQ(name.captured(2), QCoreApplication::applicationName());
        const QDateTime stamp
            = QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMdd_hhmmss"));
        EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
        EXPECT_LE(stamp, after);
        const QByteArray text = onlyReport();
        EXPECT_TRUE(text.startsWith(c.lines)) << text.toStdString();
        EXPECT_TRUE(text.contains("Exception Flags: "));
        EXPECT_TRUE(text.contains(VersionLines)) << text.toStdString();
        EXPECT_TRUE(text.contains("Call stack:"));
        EXPECT_TRUE(files(QStringLiteral("*.jpg")).isEmpty());
    }
}

TEST_F(CrashHandlerTest, AnUncaughtExceptionWithoutWindowsWritesNoPicture)
{
    EXPECT_EXIT(crashWithWindows(folder, 0), ::testing::KilledBySignal(SIGABRT), "");
    const QByteArray text = onlyReport();
    EXPECT_TRUE(text.startsWith(VersionLines)) << text.toStdString();
    EXPECT_TRUE(files(QStringLiteral("*.jpg")).isEmpty());
}

TEST_F(CrashHandlerTest, OneWindowGivesOnePictureTwoGiveNumberedOnes)
{
    EXPECT_EXIT(crashWithWindows(folder, 1), ::testing::KilledBySignal(SIGABRT), "");
    QString base = files(QStringLiteral("*.txt")).value(0).chopped(4);
    EXPECT_EQ(files(QStringLiteral("*.jpg")), QStringList { base + QStringLiteral(".jpg") });

    QDir(folder).removeRecursively();
    EXPECT_EXIT(crashWithWindows(folder, 2), ::testing::KilledBySignal(SIGABRT), "");
    base = files(QStringLiteral("*.txt")).value(0).chopped(4);
    ASSERT_FALSE(base.isEmpty());
    EXPECT_EQ(files(QStringLiteral("*.jpg")),
        (QStringList { base + QStringLiteral("1.jpg"), base + QStringLiteral("2.jpg") }));
    QImage picture(QDir(folder).filePath(base + QStringLiteral("1.jpg")));
    EXPECT_EQ(picture.size(), QSize(120, 80));
}

TEST_F(CrashHandlerTest, TheFolderIsKeptAndNothingIsLeftWithoutACrash)
{
    Tvl::Util::installCrashHandler(false, folder);
    EXPECT_EQ(Tvl::Util::crashLogFolder(), folder);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    for (const int s : { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT })
        std::signal(s, SIG_DFL);
    std::set_terminate(nullptr);
}
