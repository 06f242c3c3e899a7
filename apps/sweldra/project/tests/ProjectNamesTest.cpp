#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/ProjectNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

AddFilesSetup newProject(const QString &parent, const QString &name)
{
    AddFilesSetup s;
    s.newProject = true;
    s.parentFolder = parent;
    s.projectName = name;
    s.gridCellSize = 1.0;
    return s;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the check as a user without root's rights over every folder (nobody), in a process of
// its own when this one is root; its answer.
bool asUser(const std::function<bool()> &check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 2;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// "." is the parent folder itself and ".." the one above: no project of a name of dots is made,
// and a project there already keeps its index.
TEST(ProjectNamesTest, ANameOfDotsMakesNoProject)
{
    QTemporaryDir dir;
    ProjectManagement first;
    AddFilesSetup quay = newProject(dir.path(), QStringLiteral("Quay"));
    ASSERT_NE(first.addFiles(quay, nullptr).status, 1);
    ASSERT_TRUE(first.closeProject());
    for (const QString &name : { QStringLiteral("."), QStringLiteral(".."), QStringLiteral("...") }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ProjectNames::pathFault(name).isEmpty());
        EXPECT_FALSE(ProjectNames::nameFault(name).isEmpty());
        for (int run = 0; run < 2; ++run) {
            ProjectManagement project;
            AddFilesSetup s = newProject(dir.path() + QStringLiteral("/Quay"), name);
            EXPECT_EQ(project.addFiles(s, nullptr).status, 1);
            EXPECT_FALSE(project.isOpen());
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("Quay") });
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Quay/..index")));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/Quay/...index")));
}

// A parent folder that can be entered and written but not listed (a share's "traverse, no
// list"): the project in it is found by its index's path, a new one of its name is refused and
// the free name passes it.
TEST(ProjectNamesTest, AProjectInAFolderThatCannotBeListedIsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    const QString parent = dir.path() + QStringLiteral("/share");
    ASSERT_TRUE(QDir().mkpath(parent));
    {
        ProjectManagement project;
        AddFilesSetup s = newProject(parent, QStringLiteral("Harbour"));
        ASSERT_NE(project.addFiles(s, nullptr).status, 1);
        ASSERT_TRUE(project.closeProject());
    }
    const QString index = parent + QStringLiteral("/Harbour/Harbour.index");
    const QByteArray before = bytesOf(index);
    ASSERT_FALSE(before.isEmpty());
    // Writable and enterable by everyone, listable by nobody; the project's folder the user's.
    const QString harbour = parent + QStringLiteral("/Harbour");
    if (::geteuid() == 0) {
        for (const QString &name : QDir(harbour).entryList(QDir::Files))
            ASSERT_EQ(::chown(QFile::encodeName(harbour + QLatin1Char('/') + name).constData(),
                          65534, 65534),
                0);
        ASSERT_EQ(::chown(QFile::encodeName(harbour).constData(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), 0333), 0);
    EXPECT_TRUE(asUser([&] {
        if (!QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            return false;
        ProjectManagement project;
        AddFilesSetup s = newProject(parent, QStringLiteral("Harbour"));
        return ProjectNames::projectExists(parent, QStringLiteral("Harbour"))
            && ProjectNames::freeName(parent, QStringLiteral("Harbour")) == QStringLiteral("Harbour1")
            && project.addFiles(s, nullptr).status == 1
            && project.lastError().contains(QStringLiteral("already exists"));
    }));
    ::chmod(QFile::encodeName(parent).constData(), 0755);
    EXPECT_EQ(bytesOf(index), before);
}
