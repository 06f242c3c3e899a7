#include "grid/GridFile.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "testing/SambaShare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr char childIndex[] = "TVL_SAMBA_CHILD_INDEX";
constexpr char childFlags[] = "TVL_SAMBA_CHILD_FLAGS";
constexpr char otherHost[] = "survey-pc-2";

} // namespace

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
