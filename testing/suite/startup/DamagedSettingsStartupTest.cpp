// Every program started from its own main() on a settings file of its own that it cannot read
// whole, on an X server of its own, and closed as a window manager closes it.

#include "ProgramSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using Tvl::Testing::ProgramSession;

namespace {

struct Program
{
    const char *program;
    // The name it runs under: the settings file's and its boxes' title.
    const char *name;
    // Qt's native settings (under the configuration folder) rather than the suite's .ini.
    bool conf;
};

const Program programs[] = {
    { "Orvix", "Orvix", false },
    { "Sweldra", "Sweldra", false },
    { "Corvane", "Corvane", false },
    { "Velmora", "Velmora", false },
    { "Ampleth", "Ampleth", false },
    { "Gantrel", "Gantrel", true },
    { "Ranvel", "NTRIP Client", false },
    { "TvlGeo", "TvlGeo", false },
    { "Tessik", "Tessik", false },
    { "Dravik", "Dravik", false },
    { "TvlVTide", "TvlVTide", false },
};

struct Damage
{
    const char *what;
    QByteArray bytes;
    // Whether the user's folder can be read from it.
    bool folderKept;
};

// A file as a program leaves it, past 4 KiB, the user's folder last.
QByteArray writtenSettings()
{
    QByteArray bytes = "[Colours]\n";
    for (int n = 0; n < 300; ++n)
        bytes += "Colour" + QByteArray::number(n) + "=#" + QByteArray::number(0x102030 + n, 16)
            + "\n";
    return bytes + "\n[Paths]\nProjectFolder=/data/survey\n";
}

std::vector<Damage> damages()
{
    QByteArray zeroed = writtenSettings();
    zeroed.replace(0, 4096, QByteArray(4096, '\0'));
    QByteArray garbage;
    for (int n = 0; n < 3000; ++n)
        garbage += char((n * 37 + 11) % 256);
    return {
        { "BrokenLine", "[Paths]\nProjectFolder=/data/survey\nthis line lost its sign\n", true },
        { "First4KiBZeroed", zeroed, true },
        { "Garbage", garbage, false },
    };
}

QString programPath(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
}

QString settingsPath(const ProgramSession &session, const Program &program)
{
    const QString name = QString::fromLatin1(program.name);
    return program.conf
        ? session.homeFolder() + QStringLiteral("/.config/Tarvelin/") + name + QStringLiteral(".conf")
        : session.homeFolder() + QStringLiteral("/.local/share/Tarvelin/") + name
            + QStringLiteral(".ini");
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList asideOf(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().entryList({ info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
}

void PrintTo(const Program &program, std::ostream *out)
{
    *out << program.program;
}

class DamagedSettingsStartupTest : public ::testing::TestWithParam<Program>
{
};

} // namespace

// The damaged file is copied aside byte for byte before anything writes it, a box titled with
// the program's name tells so over the first window, the program ends cleanly when its windows
// are closed, and the close leaves what was read at the path, never defaults in its place.
TEST_P(DamagedSettingsStartupTest, TheFileIsKeptAsideAndToldAndTheCloseKeepsWhatWasRead)
{
    const Program &program = GetParam();
    const QString path = programPath(program.program);
    ASSERT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
    for (const Damage &damage : damages()) {
        SCOPED_TRACE(damage.what);
        ProgramSession session;
        const QString settings = settingsPath(session, program);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
        {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(damage.bytes), damage.bytes.size());
        }
        if (!session.start(path, QStringList())) {
            if (session.errorText() == QStringLiteral("Xvfb is not installed"))
                GTEST_SKIP() << session.errorText().toStdString();
            FAIL() << session.errorText().toStdString();
        }
        ASSERT_TRUE(session.waitForWindow(90000, 3000))
            << "no window shown:\n" << session.output().toStdString();

        // The copy is made at the start, before the first sync.
        const QStringList aside = asideOf(settings);
        ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
        const QString asidePath = QFileInfo(settings).dir().filePath(aside.front());
        EXPECT_EQ(bytesOf(asidePath), damage.bytes);

        // The box: a dialog titled with the name.
        const QString title = QString::fromLatin1(program.name);
        QStringList shown;
        bool boxShown = false;
        for (unsigned long window : session.shownWindows()) {
            shown << session.titleOf(window);
            boxShown = boxShown || (session.isDialog(window) && shown.back() == title);
        }
        EXPECT_TRUE(boxShown) << shown.join(QLatin1Char('|')).toStdString();

        ASSERT_TRUE(session.closeAll(60000)) << "still running after its windows were closed\n"
                                             << session.output().toStdString();
        EXPECT_EQ(session.process().exitStatus(), QProcess::NormalExit)
            << session.output().toStdString();
        EXPECT_EQ(session.process().exitCode(), 0) << session.output().toStdString();

        // The close wrote over neither the copy nor what was read.
        EXPECT_EQ(asideOf(settings), aside);
        EXPECT_EQ(bytesOf(asidePath), damage.bytes);
        const QByteArray now = bytesOf(settings);
        EXPECT_FALSE(now.contains('\0'));
        EXPECT_FALSE(now.contains("this line lost its sign"));
        if (damage.folderKept) {
            EXPECT_EQ(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("Paths/ProjectFolder")),
                QStringLiteral("/data/survey"))
                << now.toStdString();
        }
    }
}

// Without a screen the notice goes to the log, whole. The programs that end there without a
// window manager (Sweldra unattended, the NTRIP client told to quit by its starter) end cleanly
// and leave what was read at the path.
TEST(DamagedSettingsOffscreenTest, TheNoticeIsInTheLogAndTheEndKeepsWhatWasRead)
{
    const struct
    {
        const char *program;
        const char *name;
        QByteArray input;
    } runs[] = { { "Sweldra", "Sweldra", QByteArray() }, { "Ranvel", "NTRIP Client", "Quit\r\n" } };
    const QByteArray damaged = "[Paths]\nProjectFolder=/data/survey\nthis line lost its sign\n";
    for (const auto &run : runs) {
        SCOPED_TRACE(run.program);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QProcessEnvironment environment = Tvl::Testing::freshUserEnvironment(folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TVL_TEST_CANCEL_DIALOGS"), QStringLiteral("1"));
        // Qt's offscreen platform keeps its screen to the end; the address checks stay on.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        const QString settings = folder.path() + QStringLiteral("/home/.local/share/Tarvelin/")
            + QString::fromLatin1(run.name) + QStringLiteral(".ini");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
        {
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(damaged), damaged.size());
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(programPath(run.program), QStringList());
        ASSERT_TRUE(process.waitForStarted(20000));
        if (!run.input.isEmpty())
            process.write(run.input);
        const bool ended = process.waitForFinished(120000);
        if (!ended)
            process.kill();
        process.waitForFinished(5000);
        const QString out = QString::fromLocal8Bit(process.readAll());
        ASSERT_TRUE(ended) << out.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << out.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << out.toStdString();

        const QStringList aside = asideOf(settings);
        ASSERT_EQ(aside.size(), 1) << out.toStdString();
        const QString asidePath = QFileInfo(settings).dir().filePath(aside.front());
        EXPECT_EQ(bytesOf(asidePath), damaged);
        EXPECT_TRUE(out.contains(QString::fromLatin1(run.name)
            + QStringLiteral(" could not read all of its settings in ") + settings
            + QStringLiteral(": line 3: this line lost its sign. It is kept as ") + asidePath
            + QStringLiteral("; a new ") + settings
            + QStringLiteral(" holds what is added from now on.")))
            << out.toStdString();
        const QByteArray now = bytesOf(settings);
        EXPECT_FALSE(now.contains("this line lost its sign")) << now.toStdString();
        EXPECT_EQ(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("Paths/ProjectFolder")),
            QStringLiteral("/data/survey"))
            << now.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, DamagedSettingsStartupTest, ::testing::ValuesIn(programs),
    [](const ::testing::TestParamInfo<Program> &info) { return std::string(info.param.program); });
