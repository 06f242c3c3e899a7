// Programs started from their own main() on a settings file they cannot read whole, on a disk
// with no page or one page free, and killed at each file-changing call of their start-up check:
// the settings stay at their path, whole, and the program reads them.

#include "ProgramSession.h"
#include "testing/FullDisk.h"
#include "testing/PreloadedChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <functional>
#include <ostream>
#include <string>

namespace {

struct Program
{
    const char *name;
    // Qt's native settings (under the configuration folder) rather than the suite's .ini.
    bool conf;
};

const Program programs[] = { { "Orvix", false }, { "TvlVTide", false }, { "Gantrel", true } };

void PrintTo(const Program &program, std::ostream *out)
{
    *out << program.name;
}

// Four pages, of which what can be read takes a few bytes.
QByteArray damagedSettings()
{
    return "[Paths]\nProjectFolder=/data/survey\nbroken\n;" + QByteArray(3 * 4096, 'x') + "\n";
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList asideOf(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().entryList({ info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
}

// The settings file at its path, as it was or what was read of it written whole; every copy
// beside it the file as it was, and one there once the path holds something else.
void expectPathWholeAndCopiesTrue(const QString &path, const QByteArray &damaged)
{
    const QByteArray now = bytesOf(path);
    if (now != damaged) {
        EXPECT_TRUE(now.startsWith("[Paths]\nProjectFolder=/data/survey\n")) << now.left(200).toStdString();
        EXPECT_FALSE(now.contains("broken")) << now.left(200).toStdString();
    }
    const QStringList aside = asideOf(path);
    for (const QString &name : aside)
        EXPECT_EQ(bytesOf(QFileInfo(path).dir().filePath(name)), damaged) << name.toStdString();
    if (now != damaged) {
        EXPECT_FALSE(aside.isEmpty()) << "the file is neither at its path nor beside it";
    }
}

// One start of the program without a screen, killed (where step > 0) before the step-th write,
// sync, link or rename of its settings file: the notice its check gives, empty when the kill came
// first. A program still running once the notice is out is ended here.
QString startUntilTold(const QString &program, const QString &folder, const QString &settings,
    int step, bool *killed)
{
    QProcessEnvironment environment = Tvl::Testing::freshUserEnvironment(folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TVL_TEST_CANCEL_DIALOGS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    if (step > 0) {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TVL_KILL_AT_CALL_PATH));
        environment.insert(QStringLiteral("TVL_KILL_FOLDER"), QFileInfo(settings).absolutePath());
        environment.insert(QStringLiteral("TVL_KILL_NAME"), QFileInfo(settings).fileName());
        environment.insert(QStringLiteral("TVL_KILL_AT"), QString::number(step));
        Tvl::Testing::letPreloadComeFirst(environment);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList());
    EXPECT_TRUE(process.waitForStarted(20000));
    const QString start = QStringLiteral(" could not read all of its settings in ");
    QString output;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        process.waitForReadyRead(200);
        output += QString::fromLocal8Bit(process.readAll());
        // The notice is one line.
        const int at = output.indexOf(start);
        if (at >= 0 && output.indexOf(QLatin1Char('\n'), at) > 0)
            break;
    }
    *killed = false;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    } else {
        *killed = process.exitStatus() == QProcess::CrashExit;
    }
    output += QString::fromLocal8Bit(process.readAll());
    const int at = output.indexOf(start);
    if (at < 0)
        return QString();
    const int lineStart = output.lastIndexOf(QLatin1Char('\n'), at) + 1;
    return output.mid(lineStart, output.indexOf(QLatin1Char('\n'), at) - lineStart);
}

// A settings file holding the bytes on a small tmpfs of its own (its folder), filled to the free
// bytes given, in a scratch folder of the test while it lives.
class SettingsOnSmallDisk
{
public:
    SettingsOnSmallDisk(const std::function<QString(const QString &)> &settingsPath,
        const QByteArray &bytes, qint64 freeBytes)
        : m_settings(settingsPath(m_folder.path()))
        , m_disk(QFileInfo(m_settings).absolutePath())
    {
        if (!m_disk.mounted())
            return;
        QFile file(m_settings);
        m_filled = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        file.close();
        m_filled = m_filled && m_disk.leaveFree(freeBytes);
    }

    bool mounted() const { return m_disk.mounted(); }
    bool filled() const { return m_filled; }
    QString folder() const { return m_folder.path(); }
    const QString &settings() const { return m_settings; }

private:
    QTemporaryDir m_folder;
    QString m_settings;
    Tvl::Testing::FullDisk m_disk;
    bool m_filled = false;
};

class FullDiskSettingsStartupTest : public ::testing::TestWithParam<Program>
{
protected:
    QString programPath() const
    {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/')
            + QString::fromLatin1(GetParam().name);
    }
    // The settings file below the user's folder that freshUserEnvironment makes in folder.
    static QString settingsPath(const QString &folder)
    {
        const Program &program = GetParam();
        const QString name = QString::fromLatin1(program.name);
        return program.conf
            ? folder + QStringLiteral("/home/.config/Tarvelin/") + name + QStringLiteral(".conf")
            : folder + QStringLiteral("/home/.local/share/Tarvelin/") + name + QStringLiteral(".ini");
    }
};

} // namespace

// With no page free nothing of the check fits: the file stays at its path, the program reads it
// and says so; with one page free what was read is written there and the file is kept beside it.
TEST_P(FullDiskSettingsStartupTest, TheSettingsStayAtTheirPathAndAreRead)
{
    ASSERT_TRUE(QFileInfo(programPath()).isExecutable()) << programPath().toStdString();
    const QByteArray damaged = damagedSettings();
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes == 0 ? "no page free" : "one page free");
        SettingsOnSmallDisk disk(settingsPath, damaged, freeBytes);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (not root?)";
        ASSERT_TRUE(disk.filled());
        const QString settings = disk.settings();
        const QString folder = disk.folder();
        bool killed = false;
        const QString told = startUntilTold(programPath(), folder, settings, 0, &killed);
        ASSERT_FALSE(told.isEmpty()) << "no notice";
        const QStringList aside = asideOf(settings);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = QFileInfo(settings).dir().filePath(aside.front());
        EXPECT_EQ(bytesOf(asidePath), damaged);
        if (freeBytes == 0) {
            EXPECT_EQ(bytesOf(settings), damaged);
            EXPECT_TRUE(told.endsWith(QStringLiteral("What was read could not be written to ")
                + settings + QStringLiteral(": No space left on device. It stays there and is read "
                                            "as before.")))
                << told.toStdString();
        } else {
            expectPathWholeAndCopiesTrue(settings, damaged);
            EXPECT_NE(bytesOf(settings), damaged);
            EXPECT_TRUE(told.endsWith(
                QStringLiteral("; a new ") + settings + QStringLiteral(" holds what is added from now on.")))
                << told.toStdString();
        }
    }
}

// Killed before each write, sync, link and rename its check makes of the settings file, on a disk
// with no page and with one page free: the file is at its path whole or what was read of it is,
// the copy beside it true; the next start reads the settings.
TEST_P(FullDiskSettingsStartupTest, AKillAtAnyStepOfTheCheckLeavesTheSettingsAtTheirPath)
{
    ASSERT_TRUE(QFileInfo(programPath()).isExecutable()) << programPath().toStdString();
    const QByteArray damaged = damagedSettings();
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << (freeBytes == 0 ? "no page free" : "one page free")
                                            << ", killed at step " << step);
            ASSERT_LT(step, 20) << "the check never ends";
            SettingsOnSmallDisk disk(settingsPath, damaged, freeBytes);
            if (!disk.mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here (not root?)";
            ASSERT_TRUE(disk.filled());
            const QString settings = disk.settings();
            const QString folder = disk.folder();
            bool killed = false;
            const QString told = startUntilTold(programPath(), folder, settings, step, &killed);
            {
                SCOPED_TRACE("after the kill");
                expectPathWholeAndCopiesTrue(settings, damaged);
            }
            // Where the file is still at its path the next start checks it again and tells;
            // what was read, written there, is read as any settings file (the tests above).
            if (bytesOf(settings) == damaged) {
                SCOPED_TRACE("after the next start");
                EXPECT_FALSE(
                    startUntilTold(programPath(), folder, settings, 0, &killed).isEmpty());
                expectPathWholeAndCopiesTrue(settings, damaged);
                EXPECT_FALSE(asideOf(settings).isEmpty());
            }
            if (!told.isEmpty()) {
                std::cout << GetParam().name << ", " << (freeBytes == 0 ? "no page" : "one page")
                          << " free: the check makes " << step - 1 << " file-changing calls\n";
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FullDiskSettingsStartupTest, ::testing::ValuesIn(programs),
    [](const ::testing::TestParamInfo<Program> &info) { return std::string(info.param.name); });
