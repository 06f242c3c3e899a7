// Two ordinary accounts on one computer: the files one of them makes in a folder both write.

#include "testing/FullDisk.h"
#include "testing/TwoAccountsTest.h"
#include "util/FilePaths.h"
#include "util/IniSettings.h"
#include "util/RecordingLock.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Tvl::Testing::LocalAccounts;

// The group's folder, and in it a temporary folder of every account's.
class OtherAccountTest : public Tvl::Testing::TwoAccountsTest
{
protected:
    void SetUp() override
    {
        TwoAccountsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        group = dir.path();
        temp = dir.filePath("tmp");
        ASSERT_TRUE(LocalAccounts::makeStickyFolder(temp));
    }
    // The file as account i makes it, with the group's rights.
    bool writeAs(int i, const QString &path, const QByteArray &bytes)
    {
        const auto as = actingAs(i);
        QFile file(path);
        return as.acting() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QString temp;
    QString group;
};

bool ownPrivateFolder(const QString &path)
{
    struct stat found { };
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0 && S_ISDIR(found.st_mode)
        && found.st_uid == ::geteuid() && (found.st_mode & 077) == 0;
}

} // namespace

// Only a file's owner may take a lease on it: for another account's file, open or not, the
// answer says so rather than that leases are not offered.
TEST_F(OtherAccountTest, ALeaseOnAnotherAccountsFileIsRefused)
{
    const QString path = group + "/line.tvlres";
    ASSERT_TRUE(writeAs(1, path, "points"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const auto as = actingAs(0);
    ASSERT_TRUE(as.acting());
    EXPECT_TRUE(Tvl::Util::isFileWritable(path));
    EXPECT_EQ(Tvl::Util::probeWriteLease(path), Tvl::Util::WriteLease::Refused);
    const QString own = group + "/own.tvlres";
    {
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Tvl::Util::probeWriteLease(own), Tvl::Util::WriteLease::Granted);
}

// The folder of an account's own in the temporary folder: its name taken first by the other
// account (a folder of the other's, open to all, or a link into this account's home) gives a
// folder of a unique name, this account's alone.
TEST_F(OtherAccountTest, AnAccountsFolderInTheTemporaryFolderIsItsOwnWhateverTheOtherMadeThere)
{
    const QString home = dir.filePath("home-a");
    ASSERT_TRUE(accounts.makeOwnFolder(0, home));
    const QString stable = temp + "/Prog-" + QString::number(accounts[0].uid);
    for (const int planted : { 0, 1, 2 }) {
        SCOPED_TRACE(planted);
        // A link is removed, never followed into the home it names.
        if (QFileInfo(stable).isSymLink())
            QFile::remove(stable);
        else
            QDir(stable).removeRecursively();
        {
            const auto as = actingAs(1);
            ASSERT_TRUE(as.acting());
            if (planted == 1) {
                ASSERT_TRUE(QDir().mkdir(stable));
                ASSERT_EQ(::chmod(QFile::encodeName(stable).constData(), 0777), 0);
            } else if (planted == 2) {
                ASSERT_TRUE(QFile::link(home, stable));
            }
        }
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        const QString folder = Tvl::Util::accountFolder(temp, "Prog");
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_TRUE(ownPrivateFolder(folder)) << folder.toStdString();
        EXPECT_EQ(folder == stable, planted == 0) << folder.toStdString();
        // Told to make none of a unique name, none where the name is taken.
        EXPECT_EQ(Tvl::Util::accountFolder(temp, "Prog", false), planted == 0 ? stable : QString());
        EXPECT_EQ(QFileInfo(folder).absolutePath(), temp);
        // Asked again, the same folder where it was free.
        if (planted == 0) {
            EXPECT_EQ(Tvl::Util::accountFolder(temp, "Prog"), stable);
        }
    }
}

// A settings file another account made first is refused naming the file and its account.
TEST_F(OtherAccountTest, ASettingsFileOfAnotherAccountIsNamedWhenRefused)
{
    const QString path = temp + "/Start.ini";
    ASSERT_TRUE(writeAs(1, path, "[General]\nA=1\n"));
    const auto as = actingAs(0);
    ASSERT_TRUE(as.acting());
    QSettings ini(path, Tvl::Util::iniSettingsFormat());
    ini.setValue("A", 2);
    QString error;
    EXPECT_FALSE(Tvl::Util::syncSettings(ini, &error));
    EXPECT_EQ(error, QString("%1 belongs to the account %2, and this account may not write it.")
                         .arg(path, accounts[1].name));
}

// A recorder of the other account died an hour ago and its process id now belongs to another
// program of that account, which cannot be inspected from here: its lock is stale, as it is
// for a dead process. A program of the lock's name there counts as the recorder.
TEST_F(OtherAccountTest, AnotherAccountsLockWhoseProcessIdWasTakenByAnotherProgramIsStale)
{
    QProcess other;
    accounts.startAs(other, 1, "sleep", { "30" });
    ASSERT_TRUE(other.waitForStarted(10000));
    // setpriv execs sh, which execs sleep: wait for the last.
    const QString exe = QStringLiteral("/proc/%1/comm").arg(other.processId());
    for (int i = 0; i < 500; ++i) {
        QFile comm(exe);
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sleep")
            break;
        QThread::msleep(10);
    }
    const QString raw = group + "/0001_line.tvlraw";
    const QString lock = Tvl::Util::recordingLockPath(raw);
    ASSERT_TRUE(writeAs(1, raw, "raw"));
    for (const char *program : { "Orvix", "sleep" }) {
        SCOPED_TRACE(program);
        ASSERT_TRUE(writeAs(1, lock,
            QByteArray::number(other.processId()) + '\n' + program + '\n'
                + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                + QSysInfo::bootUniqueId() + '\n'));
        QFile stamped(lock);
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
        ASSERT_TRUE(stamped.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
            QFileDevice::FileModificationTime));
        stamped.close();
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        const Tvl::Util::RecordingLockState state = Tvl::Util::recordingLockState(raw);
        EXPECT_EQ(state.kind,
            QByteArray(program) == "sleep" ? Tvl::Util::RecordingLockState::Recording
                                           : Tvl::Util::RecordingLockState::Free)
            << state.note.toStdString();
    }
    other.kill();
    other.waitForFinished(10000);
}

// The team's settings file, made by the other account, in the group's folder on a full disk:
// this account may replace it, so the refusal is the disk's and does not blame the account.
TEST_F(OtherAccountTest, ASettingsFileOfAnotherAccountOnAFullDiskIsNotToldAsTheirs)
{
    Tvl::Testing::FullDisk disk(group + "/disk");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(accounts.makeGroupFolder(group + "/disk"));
    const QString path = disk.filePath("ProjectSettings.ini");
    ASSERT_TRUE(writeAs(1, path, "[General]\nA=1\n"));
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        QSettings ini(path, Tvl::Util::iniSettingsFormat());
        ini.setValue("A", QString(20000, QLatin1Char('x')));
        QString error;
        EXPECT_FALSE(Tvl::Util::syncSettings(ini, &error));
        EXPECT_FALSE(error.contains(accounts[1].name)) << error.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

// A run under sudo left root's lock (0644) beside the account's settings file in its own
// folder, as in its ~/.config; its program has ended. Qt cannot write it, so cannot remove it,
// and waits: the save takes it for what it is and ends, saved.
TEST_F(OtherAccountTest, ASettingsSaveBesideRootsLockLeftBySudoEnds)
{
    const QString config = dir.filePath("config-a");
    ASSERT_TRUE(accounts.makeOwnFolder(0, config));
    const QString path = config + "/Orvix.ini";
    QProcess ended;
    ended.start("true", QStringList());
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));
    {
        const mode_t before = ::umask(022);
        QFile lock(path + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + "\nOrvix\n" + QSysInfo::machineHostName().toUtf8() + '\n'
            + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
        ::umask(before);
    }
    const auto as = actingAs(0);
    ASSERT_TRUE(as.acting());
    QElapsedTimer clock;
    clock.start();
    {
        QSettings ini(path, Tvl::Util::iniSettingsFormat());
        ini.setValue("A", 2);
        QString error;
        EXPECT_TRUE(Tvl::Util::syncSettings(ini, &error)) << error.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(QSettings(path, Tvl::Util::iniSettingsFormat()).value("A").toInt(), 2);
    EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}

// In a folder every account writes, each its own entries alone (the temporary folder), the other
// account's lock beside this account's settings file cannot be removed, whether its program
// ended or still runs: the save ends without waiting for ever, naming the lock and the account.
TEST_F(OtherAccountTest, ASettingsSaveBesideAnotherAccountsLockItMayNotRemoveSaysWhose)
{
    const QString path = temp + "/Start.ini";
    ASSERT_TRUE(writeAs(0, path, "[General]\nA=1\n"));
    QProcess other;
    accounts.startAs(other, 1, "sleep", { "30" });
    ASSERT_TRUE(other.waitForStarted(10000));
    for (int i = 0; i < 500; ++i) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(other.processId()));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sleep")
            break;
        QThread::msleep(10);
    }
    QProcess ended;
    ended.start("true", QStringList());
    ASSERT_TRUE(ended.waitForStarted(10000));
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(10000));
    for (const bool running : { false, true }) {
        SCOPED_TRACE(running ? "held by a running program" : "left by a program that ended");
        const qint64 pid = running ? other.processId() : endedPid;
        QFile::remove(path + ".lock");
        ASSERT_TRUE(writeAs(1, path + ".lock",
            QByteArray::number(pid) + (running ? "\nsleep\n" : "\nsweldra\n") + QSysInfo::machineHostName().toUtf8()
                + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n'));
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        QElapsedTimer clock;
        clock.start();
        QString error;
        EXPECT_EQ(Tvl::Util::settingsForSave(path, &error), nullptr);
        EXPECT_LT(clock.elapsed(), Tvl::Util::settingsLockWaitMilliseconds + 3000);
        for (const QString &part : { path + ".lock", accounts[1].name, QString::number(pid),
                 QString(running ? "did not let it go" : "has ended") })
            EXPECT_TRUE(error.contains(part)) << error.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path + ".lock"));
        EXPECT_EQ(QSettings(path, Tvl::Util::iniSettingsFormat()).value("A").toInt(), 1);
    }
    other.kill();
    other.waitForFinished(10000);
}
