// A project in the group's folder closed by one account beside the lock another account's
// program left, or still holds, beside the project's settings file.

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "testing/TwoAccountsTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProjectSettingsLockTest : public Tvl::Testing::TwoAccountsTest
{
protected:
    QString folder() const { return dir.path() + QStringLiteral("/Quay"); }
    QString settingsPath() const { return folder() + QStringLiteral("/ProjectSettings.ini"); }
    QString lockPath() const { return settingsPath() + QStringLiteral(".lock"); }

    // Qt's lock as a program of the other account leaves it: its process, its program, this
    // computer; with the account's umask.
    bool writeLockAs(int i, mode_t mask, qint64 pid, const QByteArray &program)
    {
        const auto as = actingAs(i);
        const mode_t before = ::umask(mask);
        QFile lock(lockPath());
        const QByteArray text = QByteArray::number(pid) + '\n' + program + '\n'
            + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
            + QSysInfo::bootUniqueId() + '\n';
        const bool written = as.acting() && lock.open(QIODevice::WriteOnly) && lock.write(text) == text.size();
        lock.close();
        ::umask(before);
        return written;
    }
};

// A process of the other account that has ended: started and waited for.
qint64 endedProcessOf(const Tvl::Testing::LocalAccounts &accounts, int i)
{
    QProcess process;
    accounts.startAs(process, i, QStringLiteral("true"), {});
    if (!process.waitForStarted(10000))
        return 0;
    const qint64 pid = process.processId();
    return process.waitForFinished(10000) ? pid : 0;
}

} // namespace

// The close saves the project's settings. Another account's lock whose program has ended (0644
// under umask 022, 0664 under 002) is taken for what it is, and the settings are saved; one its
// running program holds is waited for a bounded time, and the close then ends, naming the lock
// and the account.
TEST_F(ProjectSettingsLockTest, ACloseBesideAnotherAccountsLockOfTheSettingsEnds)
{
    for (const mode_t mask : { mode_t(022), mode_t(002) }) {
        for (const bool running : { false, true }) {
            SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask
                                            << (running ? ", lock held by a running program" : ", lock of a program that ended"));
            QDir(folder()).removeRecursively();
            {
                // Made as a team makes its project folder: one both accounts write.
                const auto as = actingAs(0);
                ASSERT_TRUE(as.acting());
                ProjectManagement project;
                AddFilesSetup setup;
                setup.parentFolder = dir.path();
                setup.projectName = QStringLiteral("Quay");
                setup.gridCellSize = 1.0;
                ASSERT_TRUE(project.createProject(setup));
                ASSERT_TRUE(project.closeProject());
            }
            ASSERT_TRUE(QFileInfo::exists(settingsPath()));
            QProcess holder;
            qint64 pid = 0;
            if (running) {
                accounts.startAs(holder, 1, QStringLiteral("sleep"), { QStringLiteral("30") });
                ASSERT_TRUE(holder.waitForStarted(10000));
                // setpriv execs sh, which execs sleep: the lock is written by the last.
                for (int i = 0; i < 500; ++i) {
                    QFile comm(QStringLiteral("/proc/%1/comm").arg(holder.processId()));
                    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sleep")
                        break;
                    QThread::msleep(10);
                }
                pid = holder.processId();
            } else {
                pid = endedProcessOf(accounts, 1);
            }
            ASSERT_GT(pid, 0);
            ASSERT_TRUE(writeLockAs(1, mask, pid, running ? "sleep" : "sweldra"));
            struct stat lock { };
            ASSERT_EQ(::stat(QFile::encodeName(lockPath()).constData(), &lock), 0);
            EXPECT_EQ(lock.st_mode & 0777, 0666 & ~mask);

            // The account's own rights only for the open and close: the other's program is
            // ended as root after.
            std::optional<Tvl::Testing::ActingAs> as(std::in_place, accounts[0].uid, accounts.group());
            ASSERT_TRUE(as->acting());
            ::umask(mask);
            ProjectManagement project;
            ASSERT_EQ(project.openProject(folder() + QStringLiteral("/Quay.index"), nullptr)
                    & ~(ProjectManagement::OpenNotClosed | ProjectManagement::OpenGridFailed),
                0)
                << project.lastError().toStdString();
            QElapsedTimer clock;
            clock.start();
            const bool saved = project.closeProject();
            EXPECT_LT(clock.elapsed(), 20000);
            if (running) {
                EXPECT_FALSE(saved);
                const QString error = project.lastError();
                EXPECT_TRUE(error.contains(lockPath())) << error.toStdString();
                EXPECT_TRUE(error.contains(accounts[1].name)) << error.toStdString();
                EXPECT_TRUE(error.contains(QString::number(pid))) << error.toStdString();
                // The other program's lock is left as it is.
                EXPECT_TRUE(QFileInfo::exists(lockPath()));
                as.reset();
                holder.kill();
                holder.waitForFinished(10000);
            } else {
                EXPECT_TRUE(saved) << project.lastError().toStdString();
                EXPECT_FALSE(QFileInfo::exists(lockPath()));
            }
        }
    }
}
