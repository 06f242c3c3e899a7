#include "ProgramSession.h"

#include "testing/ImageColours.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using Tvl::Testing::ProgramSession;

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
    ProgramSession session;
    if (!session.start(path, QStringList())) {
        if (session.errorText() == QStringLiteral("Xvfb is not installed"))
            GTEST_SKIP() << session.errorText().toStdString();
        FAIL() << session.errorText().toStdString();
    }
    ASSERT_TRUE(session.waitForWindow(90000, 3000))
        << "no window shown:\n" << session.output().toStdString();

    const unsigned long main = session.mainWindow();
    const QString title = session.titleOf(main);
    EXPECT_TRUE(title.contains(QLatin1String(program.title))) << title.toStdString();
    const QImage picture = session.grab(main);
    ASSERT_FALSE(picture.isNull());
    picture.save(screenshotFolder() + QLatin1Char('/') + QLatin1String(program.name)
        + QStringLiteral(".png"));
    EXPECT_GE(picture.width(), 200);
    EXPECT_GE(picture.height(), 100);
    EXPECT_GE(Tvl::Testing::distinctColours(picture), minimumColours)
        << "the main window looks blank";

    ASSERT_TRUE(session.closeAll(60000)) << "still running after its windows were closed\n"
                                         << session.output().toStdString();
    EXPECT_EQ(session.process().exitStatus(), QProcess::NormalExit) << session.output().toStdString();
    EXPECT_EQ(session.process().exitCode(), 0) << session.output().toStdString();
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
