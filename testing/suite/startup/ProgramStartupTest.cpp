#include "ProgramSession.h"

#include "testing/ImageColours.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using Tvl::Testing::ProgramSession;

// gtest names a screen by its size; QSize lives in the global namespace, where gtest looks.
void PrintTo(const QSize &size, std::ostream *out)
{
    *out << size.width() << "x" << size.height();
}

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

// The screens of small laptops and of common office monitors; a window that opens larger than
// the screen hides its status bar and buttons.
const QSize screens[] = { QSize(1280, 800), QSize(1600, 1000) };

// A drawn main window has text, frames and icons: far more than the two or three colours of
// an empty or unpainted one.
constexpr int minimumColours = 16;

QString programPath(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
}

QString screenshotFolder()
{
    const QString folder = QStringLiteral(TVL_SUITE_OUTPUT_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder;
}

// gtest names the case by the program.
void PrintTo(const Program &program, std::ostream *out)
{
    *out << program.name;
}

std::string text(const QRect &rect)
{
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at "
        + std::to_string(rect.x()) + "," + std::to_string(rect.y());
}

// Every window wholly on the screen.
::testing::AssertionResult allOnScreen(const std::vector<QRect> &windows, const QRect &screen)
{
    for (const QRect &window : windows)
        if (!screen.contains(window))
            return ::testing::AssertionFailure()
                << "a window of " << text(window) << " reaches past the screen " << text(screen);
    return ::testing::AssertionSuccess();
}

class ProgramStartupTest : public ::testing::TestWithParam<std::tuple<Program, QSize>>
{
};

} // namespace

// The program starts on a fresh settings folder, shows its first and its main window drawn and
// wholly on the screen, and ends with exit code 0 when its windows are closed as a window
// manager closes them.
TEST_P(ProgramStartupTest, ShowsItsMainWindowOnScreenAndQuitsCleanly)
{
    const Program &program = std::get<0>(GetParam());
    const QSize screenSize = std::get<1>(GetParam());
    const QString path = programPath(program.name);
    ASSERT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
    ProgramSession session;
    if (!session.start(path, QStringList(), screenSize)) {
        if (session.errorText() == QStringLiteral("Xvfb is not installed"))
            GTEST_SKIP() << session.errorText().toStdString();
        FAIL() << session.errorText().toStdString();
    }
    ASSERT_TRUE(session.waitForWindow(90000, 3000))
        << "no window shown:\n" << session.output().toStdString();

    const QRect screen = session.screenRect();
    ASSERT_EQ(screen.size(), screenSize);
    EXPECT_TRUE(allOnScreen(session.firstGeometries(), screen)) << "first window";
    EXPECT_TRUE(allOnScreen(session.shownGeometries(), screen)) << "after start-up";

    const unsigned long main = session.mainWindow();
    const QString title = session.titleOf(main);
    EXPECT_TRUE(title.contains(QLatin1String(program.title))) << title.toStdString();
    const QImage picture = session.grab(main);
    ASSERT_FALSE(picture.isNull());
    picture.save(screenshotFolder() + QLatin1Char('/') + QLatin1String(program.name)
        + QStringLiteral("-%1x%2.png").arg(screenSize.width()).arg(screenSize.height()));
    EXPECT_GE(picture.width(), 200);
    EXPECT_GE(picture.height(), 100);
    EXPECT_GE(Tvl::Testing::distinctColours(picture), minimumColours)
        << "the main window looks blank";

    ASSERT_TRUE(session.closeAll(60000)) << "still running after its windows were closed\n"
                                         << session.output().toStdString();
    EXPECT_EQ(session.process().exitStatus(), QProcess::NormalExit) << session.output().toStdString();
    EXPECT_EQ(session.process().exitCode(), 0) << session.output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramStartupTest,
    ::testing::Combine(::testing::ValuesIn(programs), ::testing::ValuesIn(screens)),
    [](const ::testing::TestParamInfo<std::tuple<Program, QSize>> &info) {
        const QSize screen = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(screen.width())
            + "x" + std::to_string(screen.height());
    });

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
    process.setProcessEnvironment(Tvl::Testing::freshUserEnvironment(folder.path()));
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
