#include "VirtualDisplay.h"
#include "X11Windows.h"

#include "testing/ImageColours.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

using Tvl::Testing::VirtualDisplay;
using Tvl::Testing::X11Windows;

namespace {

struct Program
{
    const char *name;
    // A part of the main window's title.
    const char *title;
};

// Every desktop program of the suite, started bare as a user starts it the first time.
const Program programs[] = {
    { "Orvix", "Orvix" },
    { "Sweldra", "Sweldra" },
    { "Corvane", "Corvane" },
    { "Velmora", "Velmora" },
    { "Ampleth", "Ampleth" },
    { "Gantrel", "Gantrel" },
    { "Ranvel", "NTRIP" },
    { "TvlGeo", "Coordinate Convertor" },
    { "Tessik", "Tessik" },
    { "Dravik", "Dravik" },
    { "TvlVTide", "Virtual Tide" },
};

// A drawn main window has text, frames and icons: far more than the two or three colours of
// an empty or unpainted one.
constexpr int minimumColours = 16;

QString programPath(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
}

// A fresh user: home, settings, data, cache and run-time folders all of the test's own.
QProcessEnvironment freshUser(const QTemporaryDir &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = folder.filePath(QStringLiteral("home"));
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("TVL_TEST_HOME"));
    return environment;
}

QString screenshotFolder()
{
    const QString folder = QStringLiteral(TVL_SUITE_OUTPUT_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder;
}

unsigned long smallestWindow(const X11Windows &windows, const std::vector<unsigned long> &shown)
{
    unsigned long smallest = 0;
    qint64 area = -1;
    for (unsigned long window : shown) {
        const QSize size = windows.sizeOf(window);
        const qint64 a = qint64(size.width()) * size.height();
        if (area < 0 || a < area) {
            area = a;
            smallest = window;
        }
    }
    return smallest;
}

// gtest names the case by the program.
void PrintTo(const Program &program, std::ostream *out)
{
    *out << program.name;
}

class ProgramStartupTest : public ::testing::TestWithParam<Program>
{
};

} // namespace

// The program starts on a fresh settings folder, shows its main window drawn, and ends with
// exit code 0 when its windows are closed as a window manager closes them.
TEST_P(ProgramStartupTest, ShowsItsMainWindowAndQuitsCleanly)
{
    const Program &program = GetParam();
    const QString path = programPath(program.name);
    ASSERT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VirtualDisplay display;
    if (!display.start(1600, 1200, 20000))
        GTEST_SKIP() << display.errorText().toStdString();

    QProcessEnvironment environment = freshUser(folder);
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X client libraries and the GL driver leave allocations at exit that the leak
    // checker cannot attribute; the address checks stay on.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, QStringList());
    ASSERT_TRUE(process.waitForStarted(20000)) << process.errorString().toStdString();

    X11Windows windows(display.name());
    ASSERT_TRUE(windows.isOpen());
    // The first window, then a moment for the start-up steps the programs schedule.
    QDeadlineTimer shown(90000);
    while (windows.shownWindowsOf(process.processId()).empty() && !shown.hasExpired()
        && process.state() == QProcess::Running)
        process.waitForFinished(200);
    ASSERT_EQ(process.state(), QProcess::Running)
        << "ended before showing a window:\n" << process.readAll().toStdString();
    ASSERT_FALSE(shown.hasExpired()) << "no window shown";
    process.waitForFinished(3000);
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAll().toStdString();

    const std::vector<unsigned long> all = windows.shownWindowsOf(process.processId());
    const unsigned long main = Tvl::Testing::largestWindow(windows, all);
    const QString title = windows.titleOf(main);
    EXPECT_TRUE(title.contains(QLatin1String(program.title))) << title.toStdString();
    const QImage picture = windows.grab(main);
    ASSERT_FALSE(picture.isNull());
    picture.save(screenshotFolder() + QLatin1Char('/') + QLatin1String(program.name)
        + QStringLiteral(".png"));
    EXPECT_GE(picture.width(), 200);
    EXPECT_GE(picture.height(), 100);
    EXPECT_GE(Tvl::Testing::distinctColours(picture), minimumColours)
        << "the main window looks blank";

    // Dialogs first (the smallest window), then the main window. A window that a close
    // request brought up is a question (whether to quit, to save): it gets its default answer.
    QDeadlineTimer closing(60000);
    std::vector<unsigned long> before = windows.shownWindowsOf(process.processId());
    while (process.state() == QProcess::Running && !closing.hasExpired()) {
        const std::vector<unsigned long> open = windows.shownWindowsOf(process.processId());
        unsigned long question = 0;
        for (unsigned long window : open)
            if (std::find(before.begin(), before.end(), window) == before.end())
                question = window;
        before = open;
        if (question != 0) {
            windows.pressReturn(question);
        } else if (const unsigned long smallest = smallestWindow(windows, open)) {
            windows.requestClose(smallest);
        }
        process.waitForFinished(1000);
    }
    const std::string output = process.readAll().toStdString();
    ASSERT_EQ(process.state(), QProcess::NotRunning) << "still running after its windows were closed\n"
                                                     << output;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(process.exitCode(), 0) << output;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramStartupTest, ::testing::ValuesIn(programs),
    [](const ::testing::TestParamInfo<Program> &info) { return std::string(info.param.name); });

// The converter of QPD files is a console program: without its two arguments it answers with
// its usage and exit code -1.
TEST(ConsoleProgramStartupTest, KestrowAnswersWithItsUsage)
{
    const QString path = programPath("Kestrow");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "Kestrow is not built";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess process;
    process.setProcessEnvironment(freshUser(folder));
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, QStringList());
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // -1 as the operating system reports an exit code.
    EXPECT_EQ(process.exitCode(), 255);
    EXPECT_TRUE(output.contains(QStringLiteral(
        "Error: Not Enough Arguments, usage is Kestrow <input qpd file> <output tvlres file>")))
        << output.toStdString();
}
