#include "platform/crashhandler/CrashHandler.h"
#include "testing/FakedClock.h"
#include "testing/FullDisk.h"
#include "testing/ReferenceTool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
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

// The fault is raised from this function's own instructions, so that it is the dump's
// innermost frame.
[[gnu::noinline]] void crashInTheDumpedFunction()
{
#if defined(__x86_64__)
    const long pid = ::getpid();
    const long tid = ::syscall(SYS_gettid);
    asm volatile("syscall"
                 :
                 : "a"(long(SYS_tgkill)), "D"(pid), "S"(tid), "d"(long(SIGSEGV))
                 : "rcx", "r11", "memory");
#else
    std::raise(SIGSEGV);
#endif
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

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

// Run by the test below in a child whose clock starts two seconds before a change of the zone's
// offset: the handler is installed before the change, the crash comes after it.
TEST(CrashHandlerClockChild, CrashesFourSecondsAfterTheInstallation)
{
    if (!Tvl::Testing::runsAsFakedClockChild())
        GTEST_SKIP() << "runs only as the child of the zone change test";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("CrashLogs"));
    const qint64 installed = std::time(nullptr);
    EXPECT_EXIT(
        {
            Tvl::Util::installCrashHandler(false, folder);
            while (std::time(nullptr) < installed + 4)
                ::usleep(20000);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const qint64 ended = std::time(nullptr);
    const QStringList reports = QDir(folder).entryList({ QStringLiteral("*.txt") }, QDir::Files);
    std::printf("crashed %lld %lld report %s\n", static_cast<long long>(installed + 4),
        static_cast<long long>(ended), qPrintable(reports.join(QLatin1Char(' '))));
}

// The report is named in the local time of the crash, not in the offset the zone had when the
// handler was installed: around the ends and starts of summer time in Oslo (an hour) and on
// Lord Howe Island (half an hour). The expected names come from `date` in the zone.
TEST(CrashHandlerZoneTest, TheReportIsNamedInTheLocalTimeOfTheCrash)
{
    if (Tvl::Testing::fakeTimeTool().isEmpty())
        TVL_MISSING_TOOL("faketime is not installed");
    struct Change
    {
        const char *zone;
        const char *utc;
        qint64 seconds;
    };
    const Change changes[] = { { "Europe/Oslo", "2026-10-25 01:00 UTC", 1792890000 },
        { "Europe/Oslo", "2026-03-29 01:00 UTC", 1774746000 },
        { "Australia/Lord_Howe", "2026-10-03 15:30 UTC", 1791041400 },
        { "Australia/Lord_Howe", "2026-04-04 15:00 UTC", 1775314800 } };
    const QRegularExpression printed(
        QStringLiteral("crashed (\\d+) (\\d+) report (\\d{8}_\\d{6})_.*\\.txt"));
    for (const Change &change : changes) {
        SCOPED_TRACE(std::string(change.zone) + " at " + change.utc);
        const QString zone = QString::fromLatin1(change.zone);
        EXPECT_NE(Tvl::Testing::zoneinfoUtcMinusLocal(zone, change.seconds - 1),
            Tvl::Testing::zoneinfoUtcMinusLocal(zone, change.seconds));
        const QString output = QString::fromLatin1(Tvl::Testing::runWithClockAt(
            QStringLiteral("CrashHandlerClockChild.*"), zone, change.seconds - 2));
        const QRegularExpressionMatch match = printed.match(output);
        ASSERT_TRUE(match.hasMatch()) << output.toStdString();
        const qint64 from = match.captured(1).toLongLong();
        const qint64 to = match.captured(2).toLongLong();
        ASSERT_GE(from, change.seconds);
        QStringList expected;
        for (qint64 at = from; at <= to; ++at)
            expected << Tvl::Testing::zoneinfoDate(zone, at, QStringLiteral("+%Y%m%d_%H%M%S"));
        EXPECT_TRUE(expected.contains(match.captured(3)))
            << match.captured(3).toStdString() << " not in " << expected.join(' ').toStdString();
    }
}

TEST_F(CrashHandlerTest, AFatalSignalLeavesAProcessDumpThatGdbReads)
{
    EXPECT_EXIT(
        {
            Tvl::Util::installCrashHandler(false, folder);
            crashInTheDumpedFunction();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const QStringList dumps = files(QStringLiteral("*.dmp"));
    ASSERT_EQ(dumps.size(), 1);
    EXPECT_EQ(dumps.first().chopped(4), files(QStringLiteral("*.txt")).value(0).chopped(4));
    const QString dump = QDir(folder).filePath(dumps.first());
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
        TVL_MISSING_TOOL("readelf is not installed");
    const QString header = run(QStringLiteral("readelf"), { QStringLiteral("-h"), dump });
    EXPECT_TRUE(header.contains(QStringLiteral("CORE (Core file)"))) << header.toStdString();
    const QString notes = run(QStringLiteral("readelf"), { QStringLiteral("-n"), dump });
    for (const char *note : { "NT_PRSTATUS", "NT_PRPSINFO", "NT_AUXV", "NT_FILE" })
        EXPECT_TRUE(notes.contains(QLatin1String(note))) << note;
#if defined(__x86_64__)
    if (QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty())
        TVL_MISSING_TOOL("gdb is not installed");
    const QString backtrace = run(QStringLiteral("gdb"),
        { QStringLiteral("-batch"), QStringLiteral("-nx"), QStringLiteral("-ex"),
            QStringLiteral("bt"), QCoreApplication::applicationFilePath(), dump });
    EXPECT_TRUE(backtrace.contains(QStringLiteral("crashInTheDumpedFunction")))
        << backtrace.toStdString();
    EXPECT_TRUE(backtrace.contains(QStringLiteral("terminated with signal SIGSEGV")))
        << backtrace.toStdString();
#endif
}

TEST_F(CrashHandlerTest, AnUncaughtExceptionAlsoLeavesADump)
{
    EXPECT_EXIT(crashWithWindows(folder, 0), ::testing::KilledBySignal(SIGABRT), "");
    const QStringList dumps = files(QStringLiteral("*.dmp"));
    ASSERT_EQ(dumps.size(), 1);
    QFile dump(QDir(folder).filePath(dumps.first()));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    // ELF, 64-bit, little-endian; e_type 4 is a core file.
    const QByteArray head = dump.read(18);
    EXPECT_EQ(head.left(6).toHex(), QByteArray("7f454c460201"));
    EXPECT_EQ(head.mid(16, 2).toHex(), QByteArray("0400"));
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

// A picture the full disk refused leaves no file that looks like one.
TEST_F(CrashHandlerTest, APictureThatCannotBeWrittenLeavesNoFile)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    folder = disk.filePath(QStringLiteral("CrashLogs"));
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        EXPECT_EXIT(crashWithWindows(folder, 1), ::testing::KilledBySignal(SIGABRT), "");
        disk.makeRoom();
        for (const QString &name : files(QStringLiteral("*.jpg")))
            EXPECT_EQ(QImage(QDir(folder).filePath(name)).size(), QSize(120, 80)) << name.toStdString();
    }
}
