#include "grid/GridFile.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "testing/SambaShare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

namespace {

constexpr char childIndex[] = "TVL_SAMBA_CHILD_INDEX";
constexpr char childFlags[] = "TVL_SAMBA_CHILD_FLAGS";
constexpr char otherHost[] = "survey-pc-2";
constexpr char childFolder[] = "TVL_SAMBA_CHILD_FOLDER";
// Set: the child terminates its whole process group, as a timeout does.
constexpr char groupKill[] = "TVL_SAMBA_CHILD_GROUP_KILL";

// Each client asks the server for its shares (the server's own helpers answer that) and writes
// a file through the share.
void usedByBothClients(const Tvl::Testing::SambaShare &share)
{
    const QStringList clients { share.first(), share.second() };
    for (int client = 0; client < clients.size(); ++client) {
        QDir(QFileInfo(clients[client]).path()).entryList();
        QFile file(clients[client] + QStringLiteral("/used-%1").arg(client + 1));
        if (file.open(QIODevice::WriteOnly))
            file.write("used");
    }
}

// The programs whose command line names the folder, and the mounts under it, waited for at
// most 15 s to end.
QStringList leftBehind(const QString &folder)
{
    QStringList left;
    for (int i = 0; i < 150; ++i) {
        left.clear();
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &pid : pids) {
            bool number = false;
            if (pid.toLongLong(&number) == QCoreApplication::applicationPid() || !number)
                continue;
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (command.open(QIODevice::ReadOnly)) {
                const QByteArray text = command.readAll().replace('\0', ' ');
                if (text.contains(QFile::encodeName(folder)))
                    left << QString::fromLocal8Bit(text);
            }
        }
        QFile mounts(QStringLiteral("/proc/mounts"));
        if (mounts.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : mounts.readAll().split('\n'))
                if (line.contains(QFile::encodeName(folder)))
                    left << QString::fromLocal8Bit(line);
        }
        if (left.isEmpty())
            break;
        QThread::msleep(100);
    }
    return left;
}

} // namespace

// A test killed with a share mounted: what the share started is to end with it all the same.
TEST(ProjectOnSambaShareChild, DISABLED_MakesAShareAndIsKilled)
{
    // A group of its own, so that terminating it spares the test that started it.
    if (qEnvironmentVariableIsSet(groupKill))
        ::setpgid(0, 0);
    const Tvl::Testing::SambaShare share(qEnvironmentVariable(childFolder));
    QFile out(qEnvironmentVariable(childFlags));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    if (!share.missing().isEmpty()) {
        out.write("missing " + QByteArray(share.skipNote().c_str()));
        return;
    }
    if (share.mounted())
        usedByBothClients(share);
    out.write(share.mounted() ? "mounted" : "not mounted\n" + share.serverLog());
    out.close();
    // Killed alone, or with its whole process group as a timeout ends a test.
    if (qEnvironmentVariableIsSet(groupKill) && ::getpgrp() == ::getpid())
        ::kill(0, SIGTERM);
    ::raise(SIGKILL);
}

// The other computer as a program of its own, with a host name of its own: opens the project
// through its client of the share and writes the open's flags and the owner it found.
TEST(ProjectOnSambaShareChild, DISABLED_Opens)
{
    ASSERT_EQ(QSysInfo::machineHostName(), QLatin1String(otherHost));
    ProjectManagement project;
    const int flags = project.openProject(qEnvironmentVariable(childIndex), nullptr);
    QFile out(qEnvironmentVariable(childFlags));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::number(flags) + '\n' + QString::fromStdWString(project.getIndex().owner()).toUtf8());
    project.closeProject(ProjectManagement::Closing::WriteNothing);
}

// Two computers, each a client of one Samba share (smbnetfs): the project one of them has open
// is found in use by the other, whose open leaves the first's lock where it is.
TEST(ProjectOnSambaShareTest, AProjectOpenOnOneClientIsInUseOnTheOther)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tvl::Testing::SambaShare share(dir.path());
    if (!share.missing().isEmpty()) {
        GTEST_SKIP() << share.skipNote();
    }
    ASSERT_TRUE(share.mounted()) << share.serverLog().toStdString();
    {
        AddFilesSetup setup;
        setup.parentFolder = share.server();
        setup.projectName = QStringLiteral("Harbour");
        setup.gridCellSize = 0.5;
        ProjectManagement project;
        ASSERT_TRUE(project.createProject(setup));
        ASSERT_TRUE(Tvl::Grid::GridFile(project.getGrid()).write(project.getGridFilePath()));
        ASSERT_TRUE(project.closeProject());
    }
    const QString lock = share.server() + QStringLiteral("/Harbour/Harbour.index.lock");
    ProjectManagement first;
    ASSERT_EQ(first.openProject(share.first() + QStringLiteral("/Harbour/Harbour.index"), nullptr), 0)
        << share.serverLog().toStdString();
    ASSERT_TRUE(first.registerCurrentUser());
    ASSERT_TRUE(QFileInfo::exists(lock));
    const QByteArray lockText = [&lock] {
        QFile file(lock);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childIndex), share.second() + QStringLiteral("/Harbour/Harbour.index"));
    environment.insert(QString::fromLatin1(childFlags), dir.filePath(QStringLiteral("child-flags")));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QStringLiteral("unshare"),
        { QStringLiteral("--uts"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("hostname %1 && exec \"$@\"").arg(QLatin1String(otherHost)), QStringLiteral("sh"),
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
            QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=ProjectOnSambaShareChild.DISABLED_Opens") });
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0);

    QFile result(dir.filePath(QStringLiteral("child-flags")));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QList<QByteArray> told = result.readAll().split('\n');
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].toInt(), ProjectManagement::OpenInUseByOther | ProjectManagement::OpenNotClosed);
    EXPECT_EQ(QString::fromUtf8(told[1]), ProjectManagement::getUserIdentification());
    QFile after(lock);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), lockText);
    EXPECT_TRUE(first.closeProject());
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// The share's server, its helpers, both clients and their mounts end with the share, whether it
// ends as the test goes on or the test is killed while it stands.
TEST(ProjectOnSambaShareTest, WhatTheShareStartedEndsWithItAlsoWhenItsTestIsKilled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ended = dir.filePath(QStringLiteral("ended"));
    {
        const Tvl::Testing::SambaShare share(ended);
        if (!share.missing().isEmpty()) {
            GTEST_SKIP() << share.skipNote();
        }
        ASSERT_TRUE(share.mounted()) << share.serverLog().toStdString();
        usedByBothClients(share);
        EXPECT_TRUE(QFileInfo::exists(share.server() + QStringLiteral("/used-1")));
        EXPECT_TRUE(QFileInfo::exists(share.server() + QStringLiteral("/used-2")));
    }
    const QStringList leftEnded = leftBehind(ended);
    EXPECT_TRUE(leftEnded.isEmpty()) << leftEnded.join(QLatin1Char('\n')).toStdString();

    for (const bool group : { false, true }) {
        SCOPED_TRACE(group ? "its process group terminated" : "killed");
        const QString killed = dir.filePath(group ? QStringLiteral("group") : QStringLiteral("killed"));
        const QString toldPath = killed + QStringLiteral("-told");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childFolder), killed);
        environment.insert(QString::fromLatin1(childFlags), toldPath);
        if (group)
            environment.insert(QString::fromLatin1(groupKill), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
            { QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=ProjectOnSambaShareChild.DISABLED_MakesAShareAndIsKilled") });
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        QFile told(toldPath);
        ASSERT_TRUE(told.open(QIODevice::ReadOnly));
        ASSERT_EQ(told.readAll(), QByteArray("mounted"));
        const QStringList leftKilled = leftBehind(killed);
        EXPECT_TRUE(leftKilled.isEmpty()) << leftKilled.join(QLatin1Char('\n')).toStdString();
    }
}
