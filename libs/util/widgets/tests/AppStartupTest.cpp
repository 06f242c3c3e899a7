#include "util/widgets/AppStartup.h"

#include "util/IniSettings.h"
#include "util/widgets/CleanStart.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/KilledChild.h"
#include "testing/LocalAccounts.h"
#include "testing/OpenMessageBoxes.h"
#include "testing/ReadOnlyMount.h"
#include "testing/UnreadableBlock.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStyle>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <iostream>
#include <memory>
#include <utility>

using Tvl::AppUtil::CleanStart;
namespace AppUtil = Tvl::AppUtil;

namespace {

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\n");
}

// A scratch HOME and the suite's names, put back afterwards.
class AppStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        oldOrganisation = QCoreApplication::organizationName();
        oldApplication = QCoreApplication::applicationName();
    }
    void TearDown() override
    {
        qputenv("HOME", oldHome);
        QCoreApplication::setOrganizationName(oldOrganisation);
        QCoreApplication::setApplicationName(oldApplication);
        AppUtil::setGridResourcesHook({});
    }

    QTemporaryDir home;
    QByteArray oldHome;
    QString oldOrganisation;
    QString oldApplication;
};

} // namespace

TEST(CleanStartTest, AsksOnlyWithShiftAndAnExistingFile)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath("Orvix.ini");
    int asked = 0;
    const auto yes = [&asked] {
        ++asked;
        return true;
    };
    const auto no = [&asked] {
        ++asked;
        return false;
    };

    EXPECT_FALSE(CleanStart::offer(folder.path(), "Orvix", true, yes));
    EXPECT_EQ(asked, 0);

    touch(ini);
    EXPECT_FALSE(CleanStart::offer(folder.path(), "Orvix", false, yes));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(CleanStart::offer(folder.path(), "Orvix", true, no));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(ini));
}

TEST(CleanStartTest, YesMovesTheFileToTheFirstFreeBackup)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath("Orvix.ini");
    touch(ini);
    touch(folder.filePath("Orvix.bak1.ini"));
    EXPECT_TRUE(CleanStart::offer(folder.path(), "Orvix", true, [] { return true; }));
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_TRUE(QFile::exists(folder.filePath("Orvix.bak2.ini")));
}

TEST(CleanStartTest, WithEveryBackupTakenTheSettingsStay)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath("Orvix.ini");
    touch(ini);
    for (int n = 1; n <= 198; ++n)
        touch(folder.filePath(QString("Orvix.bak%1.ini").arg(n)));
    EXPECT_FALSE(CleanStart::offer(folder.path(), "Orvix", true, [] { return true; }));
    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_FALSE(QFile::exists(folder.filePath("Orvix.bak199.ini")));
}

TEST_F(AppStartupTest, InitApplicationSetsNamesStyleAndIniSettings)
{
    int gridCalls = 0;
    AppUtil::setGridResourcesHook([&gridCalls] { ++gridCalls; });
    EXPECT_TRUE(AppUtil::initApplication("Orvix", true, false));
    EXPECT_EQ(gridCalls, 1);
    EXPECT_EQ(QCoreApplication::organizationName(), "Tarvelin");
    EXPECT_EQ(QCoreApplication::applicationName(), "Orvix");
    EXPECT_EQ(QApplication::style()->objectName(), "fusion");

    // Test mode keeps the generic data folder below HOME.
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(root.startsWith(home.path())) << root.toStdString();
    EXPECT_EQ(QSettings().fileName(), root + "/Tarvelin/Orvix.ini");
    // Qt's INI text, written so that a full disk keeps the old file.
    EXPECT_EQ(QSettings().format(), Tvl::Util::iniSettingsFormat());

    const QString folder = AppUtil::appSettingsFolder(false);
    EXPECT_EQ(folder, root + "/Tarvelin");
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(AppUtil::appSettingsFolder(true), folder);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(AppUtil::appDataLocation(false), root + "/Tarvelin/Orvix");
    EXPECT_EQ(AppUtil::settingsFile("Shared.ini")->fileName(), folder + "/Shared.ini");

    QCoreApplication::setOrganizationName("Other");
    EXPECT_TRUE(AppUtil::appSettingsFolder(true).isEmpty());
    EXPECT_EQ(AppUtil::settingsFile("Shared.ini")->fileName(),
        QDir::current().absoluteFilePath("Shared.ini"));
}

TEST_F(AppStartupTest, InitApplicationReportsTheGdalSetUp)
{
    EXPECT_TRUE(AppUtil::initApplication("Orvix", false, true));
}

// A program without the suite's INI settings keeps the file Qt's own format gives it, written
// by the suite's writer (Qt's empties the file on a full disk).
TEST_F(AppStartupTest, NativeSettingsKeepTheirFileAndGoThroughTheSuitesWriter)
{
    const QSettings::Format before = QSettings::defaultFormat();
    // As a program starts.
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    EXPECT_TRUE(AppUtil::initApplication("Gantrel", false, false));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString native
        = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarvelin", "Gantrel").fileName();
    EXPECT_TRUE(native.endsWith("/Tarvelin/Gantrel.conf")) << native.toStdString();
    EXPECT_EQ(QSettings().fileName(), native);
    EXPECT_NE(QSettings().format(), QSettings::NativeFormat);
    EXPECT_NE(QSettings().format(), QSettings::IniFormat);
    EXPECT_EQ(QSettings(QSettings().format(), QSettings::SystemScope, "Tarvelin", "Gantrel")
                  .fileName(),
        QSettings(QSettings::NativeFormat, QSettings::SystemScope, "Tarvelin", "Gantrel")
            .fileName());
#endif
    QSettings::setDefaultFormat(before);
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A program's settings as its writer leaves them: a long section, then the folder the user chose.
QByteArray writtenSettings()
{
    QByteArray bytes = "[Colours]\n";
    for (int n = 0; n < 300; ++n)
        bytes += "Colour" + QByteArray::number(n) + "=#" + QByteArray::number(0x102030 + n, 16)
            + "\n";
    return bytes + "\n[Paths]\nProjectFolder=/data/survey\n";
}

// The copies kept beside a settings file.
QStringList asideOf(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().entryList({ info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
}

// Where a program's own settings file lies, as Qt names it once the start-up chose the format.
QString ownSettingsPath(const QString &program, bool ini)
{
    if (ini)
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Tarvelin/") + program + QStringLiteral(".ini");
    const QString probe = QSettings(QSettings::NativeFormat, QSettings::UserScope,
        QStringLiteral("Organisation"), QStringLiteral("Program"))
                              .fileName();
    return QFileInfo(QFileInfo(probe).absolutePath()).absolutePath() + QStringLiteral("/Tarvelin/")
        + program + QStringLiteral(".conf");
}

} // namespace

// A program's own settings file that cannot be read whole is copied aside at the start, before
// anything writes over it, and the user is told by the program where it went; what was read
// takes its place, so the next start sets nothing aside again.
TEST_F(AppStartupTest, AnUnreadableSettingsFileIsCopiedAsideOnceAndTold)
{
    const QSettings::Format before = QSettings::defaultFormat();
    QByteArray zeroed = writtenSettings();
    zeroed.replace(0, 4096, QByteArray(4096, '\0'));
    QByteArray garbage;
    for (int n = 0; n < 3000; ++n)
        garbage += char((n * 37 + 11) % 256);
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool folderKept;
    } damages[] = {
        { "a broken line", "[Paths]\nProjectFolder=/data/survey\nthis line lost its sign\n",
            true },
        { "the first 4 KiB zeroed", zeroed, true },
        { "garbage", garbage, false },
    };
    int round = 0;
    for (const auto &damage : damages) {
        for (const auto &[program, ini] : { std::pair("Orvix", true), std::pair("Gantrel", false) }) {
            SCOPED_TRACE(std::string(damage.what) + " in " + program);
            // A HOME of its own: Qt keeps every settings file it read for the process.
            const QString scratch = home.filePath(QString::number(++round));
            qputenv("HOME", QFile::encodeName(scratch));
            const QString path = ownSettingsPath(QString::fromLatin1(program), ini);
            // Qt takes the folder of native settings from the first HOME it saw.
            for (const QString &name : asideOf(path))
                QFile::remove(QFileInfo(path).dir().filePath(name));
            putBytes(path, damage.bytes);

            EXPECT_TRUE(AppUtil::initApplication(QString::fromLatin1(program), ini, false));
            EXPECT_EQ(QSettings().fileName(), path);
            const QStringList aside = asideOf(path);
            ASSERT_EQ(aside.size(), 1);
            const QString asidePath = QFileInfo(path).dir().filePath(aside.front());
            EXPECT_EQ(bytesOf(asidePath), damage.bytes);
            const QStringList told = Tvl::Testing::takeOpenMessageBoxes();
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told.front().startsWith(QString::fromLatin1(program) + ": "
                + QString::fromLatin1(program) + " could not read all of its settings in " + path
                + ": "))
                << told.front().toStdString();
            EXPECT_TRUE(told.front().endsWith(QStringLiteral("It is kept as ") + asidePath
                + QStringLiteral("; a new ") + path
                + QStringLiteral(" holds what is added from now on.")))
                << told.front().toStdString();
            // What was read is there, whole.
            EXPECT_TRUE(Tvl::Util::unreadIniLines(path).isEmpty());
            if (damage.folderKept) {
                EXPECT_EQ(QSettings().value("Paths/ProjectFolder").toString(), "/data/survey");
            }
            {
                QSettings settings;
                settings.setValue(QStringLiteral("Paths/Added"), 7);
                EXPECT_TRUE(Tvl::Util::syncSettings(settings));
            }
            EXPECT_EQ(bytesOf(asidePath), damage.bytes);

            EXPECT_TRUE(AppUtil::initApplication(QString::fromLatin1(program), ini, false));
            EXPECT_TRUE(Tvl::Testing::takeOpenMessageBoxes().isEmpty());
            EXPECT_EQ(asideOf(path).size(), 1);
            EXPECT_EQ(QSettings().value("Paths/Added").toInt(), 7);
        }
    }
    QSettings::setDefaultFormat(before);
}

namespace {

// Orvix's settings file holding the bytes, on a small tmpfs of its own that is the HOME while it
// lives.
class SettingsOnSmallDisk
{
public:
    SettingsOnSmallDisk(const QString &folder, const QByteArray &bytes)
        : m_disk(folder)
    {
        if (!m_disk.mounted())
            return;
        qputenv("HOME", QFile::encodeName(folder));
        m_path = ownSettingsPath(QStringLiteral("Orvix"), true);
        putBytes(m_path, bytes);
    }

    bool mounted() const { return m_disk.mounted(); }
    Tvl::Testing::FullDisk &disk() { return m_disk; }
    const QString &path() const { return m_path; }

private:
    Tvl::Testing::FullDisk m_disk;
    QString m_path;
};

} // namespace

// Where no copy fits on the disk, the copy's name is given to the file as a second name (it takes
// no room) and what was read is written at its path; where that cannot be written either, the
// file stays at its path and its settings are read as before, never defaults. On a read-only
// disk nothing is named and nothing is written over it.
TEST_F(AppStartupTest, AnUnreadableSettingsFileThatCannotBeCopiedKeepsItsPath)
{
    // Four pages, of which what can be read takes a few bytes.
    const QByteArray damaged
        = "[Paths]\nProjectFolder=/data/survey\nbroken\n;" + QByteArray(3 * 4096, 'x') + "\n";
    const struct
    {
        const char *what;
        qint64 freeBytes;
        bool readOnly;
    } disks[] = {
        { "no page free", 0, false },
        { "one page free", Tvl::Testing::DiskPage, false },
        { "read-only", 0, true },
    };
    int round = 0;
    for (const auto &disk : disks) {
        SCOPED_TRACE(disk.what);
        const QString scratch = home.filePath(QStringLiteral("disk") + QString::number(++round));
        SettingsOnSmallDisk settingsDisk(scratch, damaged);
        if (!settingsDisk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        Tvl::Testing::FullDisk &full = settingsDisk.disk();
        const QString path = settingsDisk.path();
        std::unique_ptr<Tvl::Testing::ReadOnlyMount> locked;
        if (disk.readOnly) {
            locked = std::make_unique<Tvl::Testing::ReadOnlyMount>(scratch);
            ASSERT_TRUE(locked->active());
        } else {
            ASSERT_TRUE(full.leaveFree(disk.freeBytes));
        }

        EXPECT_TRUE(AppUtil::initApplication(QStringLiteral("Orvix"), true, false));
        const QStringList told = Tvl::Testing::takeOpenMessageBoxes();
        ASSERT_EQ(told.size(), 1);
        const QString start = QStringLiteral("Orvix: Orvix could not read all of its settings in ")
            + path + QStringLiteral(": line 3: broken. ");
        EXPECT_TRUE(told.front().startsWith(start)) << told.front().toStdString();
        const QString rest = told.front().mid(start.size());
        // Whatever became of the copy, the user's settings are read.
        EXPECT_EQ(QSettings().value("Paths/ProjectFolder").toString(), "/data/survey");
        const QStringList aside = asideOf(path);
        if (disk.readOnly) {
            EXPECT_TRUE(aside.isEmpty());
            EXPECT_EQ(bytesOf(path), damaged);
            EXPECT_TRUE(rest.startsWith(path
                + QStringLiteral(" stays as it is and is read as before. It could not be copied "
                                 "aside: ")))
                << rest.toStdString();
            EXPECT_TRUE(rest.contains(QStringLiteral(", nor given a second name: ")))
                << rest.toStdString();
            QSettings settings;
            settings.setValue(QStringLiteral("Paths/Added"), 7);
            EXPECT_FALSE(Tvl::Util::syncSettings(settings));
            EXPECT_EQ(bytesOf(path), damaged);
            continue;
        }
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = QFileInfo(path).dir().filePath(aside.front());
        EXPECT_EQ(bytesOf(asidePath), damaged);
        const QString kept = QStringLiteral("It could not be copied aside (No space left on "
                                            "device), so it is kept as ")
            + asidePath + QStringLiteral(" by a second name");
        if (disk.freeBytes == 0) {
            EXPECT_EQ(bytesOf(path), damaged);
            EXPECT_EQ(rest.toStdString(),
                (kept + QStringLiteral(". What was read could not be written to ") + path
                    + QStringLiteral(": No space left on device. It stays there and is read as "
                                     "before."))
                    .toStdString());
        } else {
            EXPECT_TRUE(Tvl::Util::unreadIniLines(path).isEmpty());
            EXPECT_EQ(rest.toStdString(),
                (kept + QStringLiteral("; a new ") + path
                    + QStringLiteral(" holds what is added from now on."))
                    .toStdString());
        }
        // Once there is room, the first sync writes the settings read with what was added.
        full.makeRoom();
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Paths/Added"), 7);
            EXPECT_TRUE(Tvl::Util::syncSettings(settings));
        }
        EXPECT_EQ(bytesOf(asidePath), damaged);
        EXPECT_EQ(QSettings().value("Paths/Added").toInt(), 7);
        EXPECT_EQ(QSettings().value("Paths/ProjectFolder").toString(), "/data/survey");
        EXPECT_TRUE(Tvl::Util::unreadIniLines(path).isEmpty());
    }
}

// A settings file that is a link to the user's own file elsewhere on the disk (a folder of
// dotfiles), with no room for a copy: what is kept aside is that file as it was, and stays so
// once a later save, which Qt writes through the link, has replaced it; the link stays the
// user's.
TEST_F(AppStartupTest, ALinkedSettingsFileIsKeptAsItWasWhereNoCopyFits)
{
    const QByteArray damaged
        = "[Paths]\nProjectFolder=/data/survey\nbroken\n;" + QByteArray(3 * 4096, 'x') + "\n";
    int round = 0;
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes == 0 ? "no page free" : "one page free");
        const QString scratch = home.filePath(QStringLiteral("linked") + QString::number(++round));
        Tvl::Testing::FullDisk disk(scratch);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        qputenv("HOME", QFile::encodeName(scratch));
        const QString path = ownSettingsPath(QStringLiteral("Orvix"), true);
        const QString own = scratch + QStringLiteral("/dotfiles/Orvix.ini");
        putBytes(own, damaged);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(QFile::link(own, path));
        ASSERT_TRUE(disk.leaveFree(freeBytes));

        EXPECT_TRUE(AppUtil::initApplication(QStringLiteral("Orvix"), true, false));
        EXPECT_EQ(Tvl::Testing::takeOpenMessageBoxes().size(), 1);
        const QStringList aside = asideOf(path);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = QFileInfo(path).dir().filePath(aside.front());
        EXPECT_EQ(bytesOf(asidePath), damaged);
        EXPECT_EQ(QSettings().value("Paths/ProjectFolder").toString(), "/data/survey");

        disk.makeRoom();
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Paths/Added"), 7);
            EXPECT_TRUE(Tvl::Util::syncSettings(settings));
        }
        EXPECT_EQ(bytesOf(asidePath), damaged);
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(QSettings().value("Paths/Added").toInt(), 7);
        EXPECT_EQ(QSettings().value("Paths/ProjectFolder").toString(), "/data/survey");
    }
}

// A full exFAT stick gives a file one name only: with no room for the copy the file stays at its
// path, its settings are read as before, and the notice says so; once there is room the first
// sync writes what was read with what was added.
TEST_F(AppStartupTest, AnUnreadableSettingsFileOnAFullExfatDiskStaysAndIsRead)
{
    const QByteArray damaged
        = "[Paths]\nProjectFolder=/data/survey\nbroken\n;" + QByteArray(3 * 4096, 'x') + "\n";
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes == 0 ? "no page free" : "one page free");
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        Tvl::Testing::ExfatDisk stick(scratch.path(), 8 * 1024 * 1024);
        if (!stick.mounted())
            GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfat-fuse and exfatprogs)";
        qputenv("HOME", QFile::encodeName(stick.path()));
        const QString path = ownSettingsPath(QStringLiteral("Orvix"), true);
        putBytes(path, damaged);
        ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(stick.path(), freeBytes));

        EXPECT_TRUE(AppUtil::initApplication(QStringLiteral("Orvix"), true, false));
        const QStringList told = Tvl::Testing::takeOpenMessageBoxes();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.front().startsWith(QStringLiteral("Orvix: Orvix could not read all of "
                                                           "its settings in ")
            + path + QStringLiteral(": line 3: broken. ") + path
            + QStringLiteral(" stays as it is and is read as before. It could not be copied "
                             "aside: No space left on device, nor given a second name: ")))
            << told.front().toStdString();
        EXPECT_TRUE(told.front().endsWith(QStringLiteral(
            ". Once settings are saved there, what could not be read of it is gone.")))
            << told.front().toStdString();
        EXPECT_EQ(bytesOf(path), damaged);
        EXPECT_TRUE(asideOf(path).isEmpty());
        EXPECT_EQ(QSettings().value("Paths/ProjectFolder").toString(), "/data/survey");

        QFile::remove(stick.path() + QStringLiteral("/.filler"));
        {
            QSettings settings;
            settings.setValue(QStringLiteral("Paths/Added"), 7);
            EXPECT_TRUE(Tvl::Util::syncSettings(settings));
        }
        EXPECT_TRUE(Tvl::Util::unreadIniLines(path).isEmpty());
        EXPECT_EQ(QSettings().value("Paths/ProjectFolder").toString(), "/data/survey");
        EXPECT_EQ(QSettings().value("Paths/Added").toInt(), 7);
    }
}

namespace {

const char *const killedStartHome = "TVL_KILLED_START_HOME";

// Four pages, of which what can be read takes a few bytes.
QByteArray damagedSettings()
{
    return "[Paths]\nProjectFolder=/data/survey\nbroken\n;" + QByteArray(3 * 4096, 'x') + "\n";
}

// What a kill or the start after it may leave: the file at its path as it was or what was read
// of it written whole, and every copy beside it the file as it was; once the path no longer
// holds the file, a copy does.
void expectPathWholeAndCopiesTrue(const QString &path, const QByteArray &damaged)
{
    const QByteArray now = bytesOf(path);
    if (now != damaged) {
        EXPECT_TRUE(Tvl::Util::unreadIniLines(path).isEmpty()) << now.left(200).toStdString();
        QSettings::SettingsMap map;
        Tvl::Util::parseIniSettings(now, map);
        EXPECT_EQ(map.value(QStringLiteral("Paths/ProjectFolder")).toString(), "/data/survey")
            << now.left(200).toStdString();
    }
    const QStringList aside = asideOf(path);
    for (const QString &name : aside)
        EXPECT_EQ(bytesOf(QFileInfo(path).dir().filePath(name)), damaged) << name.toStdString();
    if (now != damaged) {
        EXPECT_FALSE(aside.isEmpty()) << "the file is neither at its path nor beside it";
    }
}

} // namespace

// Starts as Orvix does on the HOME the kill test names, and ends.
TEST(AppStartupChild, StartsAndEnds)
{
    const QByteArray home = qgetenv(killedStartHome);
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of the kill test";
    qputenv("HOME", home);
    AppUtil::initApplication(QStringLiteral("Orvix"), true, false);
    std::_Exit(0);
}

// The check killed before each of its writes, syncs, links and renames, on a disk with room and
// on one with no page and with one page free: the settings file is at its path whole (as it was,
// or what was read of it), the copy beside it true, and the next start reads the user's settings.
TEST_F(AppStartupTest, AKillAtAnyStepOfTheCheckLeavesTheSettingsAtTheirPath)
{
    const QByteArray damaged = damagedSettings();
    const struct
    {
        const char *what;
        // Pages left free; negative: room.
        qint64 freeBytes;
    } disks[] = { { "room", -1 }, { "no page free", 0 }, { "one page free", Tvl::Testing::DiskPage } };
    int round = 0;
    for (const auto &disk : disks) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << disk.what << ", killed at step " << step);
            ASSERT_LT(step, 30) << "the check never ends";
            const QString scratch = home.filePath(QStringLiteral("kill") + QString::number(++round));
            SettingsOnSmallDisk settingsDisk(scratch, damaged);
            if (!settingsDisk.mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here";
            const QString path = settingsDisk.path();
            if (disk.freeBytes >= 0) {
                ASSERT_TRUE(settingsDisk.disk().leaveFree(disk.freeBytes));
            }
            const std::map<QString, QString> variables { { QString::fromLatin1(killedStartHome),
                scratch } };
            const bool killed = Tvl::Testing::runKilledAt(QStringLiteral("AppStartupChild.StartsAndEnds"),
                variables, QFileInfo(path).absolutePath(), QStringLiteral("Orvix.ini"), step);
            {
                SCOPED_TRACE("after the kill");
                expectPathWholeAndCopiesTrue(path, damaged);
            }
            // The next start, on the same disk.
            EXPECT_FALSE(Tvl::Testing::runKilledAt(QStringLiteral("AppStartupChild.StartsAndEnds"),
                variables, QFileInfo(path).absolutePath(), QStringLiteral("Orvix.ini"), 0));
            {
                SCOPED_TRACE("after the next start");
                expectPathWholeAndCopiesTrue(path, damaged);
                EXPECT_FALSE(asideOf(path).isEmpty());
            }
            if (!killed) {
                std::cout << disk.what << ": the check makes " << step - 1
                          << " file-changing calls\n";
                break;
            }
        }
    }
}

namespace {

// What the start-up probe tells when started in the environment a user of the locale has.
QString probeOutput(const QString &locale)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "LC_ALL", "LC_NUMERIC", "LC_TIME", "LANGUAGE" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(TVL_STARTUP_LOCALE_PROBE), QStringList());
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return QString();
    return QString::fromLatin1(probe.readAllStandardOutput());
}

} // namespace

TEST(StartupLocaleTest, NumbersOfTheCLibraryUseAPointAfterTheStartUpInEveryLocale)
{
    for (const char *name : { "de_DE.UTF-8", "nb_NO.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8" }) {
        SCOPED_TRACE(name);
        const QString locale = QString::fromLatin1(name);
        const QStringList lines = probeOutput(locale).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3);
        // The application object takes the user's locale: a comma before the start-up.
        EXPECT_EQ(lines.at(0).toStdString(),
            QStringLiteral("made printf=1,50 strtod=-4 numeric=%1 time=%1")
                .arg(locale)
                .toStdString());
        EXPECT_EQ(lines.at(1).toStdString(),
            QStringLiteral("started printf=1.50 strtod=-4.5 numeric=C time=%1")
                .arg(locale)
                .toStdString());
        // Qt's own locale, for what the user reads, stays the user's.
        EXPECT_EQ(lines.at(2).toStdString(), "qlocale=" + locale.left(5).toStdString());
    }
}

// A run under sudo was killed in a save of the program's own settings and left root's lock
// beside them (0644): Qt may not remove it and would wait for it at every save of the program's
// settings, which go through Qt alone. Its program has ended: the start removes it.
TEST_F(AppStartupTest, RootsLockLeftBesideTheProgramsSettingsIsRemovedAtTheStart)
{
    const Tvl::Testing::LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    const QString own = home.filePath("home-a");
    ASSERT_TRUE(accounts.makeOwnFolder(0, own));
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
    qputenv("HOME", QFile::encodeName(own));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tarvelin";
    {
        const Tvl::Testing::ActingAs as(accounts[0].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    QProcess ended;
    ended.start("true", QStringList());
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));
    const QString lock = folder + "/Orvix.ini.lock";
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(pid) + "\nOrvix\n" + QSysInfo::machineHostName().toUtf8() + '\n'
            + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther));
    }
    const Tvl::Testing::ActingAs as(accounts[0].uid, accounts.group());
    ASSERT_TRUE(as.acting());
    EXPECT_TRUE(AppUtil::initApplication("Orvix", true, false));
    EXPECT_FALSE(QFileInfo::exists(lock));
    QElapsedTimer clock;
    clock.start();
    {
        QSettings settings;
        ASSERT_EQ(settings.fileName(), folder + "/Orvix.ini");
        settings.setValue("Saved", 1);
    }
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(QSettings().value("Saved").toInt(), 1);
}
