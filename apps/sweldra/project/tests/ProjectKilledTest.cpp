// A project killed at each step of its multi-step writes (the lock, a new project, a rename, a
// save, a history line): the next open or create finds the project whole, under one name, with
// no lock left that counts and no new file of a killed save beside its files.
#include "history/ProjectHistoryLog.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "util/FilePaths.h"

#include "WriterFixtures.h"

#include "testing/ExfatDisk.h"
#include "testing/FileSizeLimit.h"
#include "testing/KilledChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstring>
#include <memory>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char *childAction = "TVL_PROJECT_CHILD_ACTION";
constexpr const char *childParent = "TVL_PROJECT_CHILD_PARENT";

QString sourceOf(const QString &parent)
{
    return parent + QStringLiteral("/src/line.tvlres");
}

void makeSource(const QString &parent)
{
    QDir().mkpath(parent + QStringLiteral("/src"));
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 20; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, p + 0.25, 1.0, { { { p + 0.25, 0.25 }, -4.0 }, { { p + 0.25, 0.75 }, -5.0 } }));
    ASSERT_TRUE(WriterFixtures::writeResultFile(sourceOf(parent), pings));
}

AddFilesSetup newQuay(const QString &parent)
{
    AddFilesSetup s;
    s.newProject = true;
    s.parentFolder = parent;
    s.projectName = QStringLiteral("Quay");
    s.gridCellSize = 0.5;
    s.files = QStringList { sourceOf(parent) };
    s.lastFolder = parent + QStringLiteral("/src");
    return s;
}

QString quayIndex(const QString &parent)
{
    return parent + QStringLiteral("/Quay/Quay.index");
}

// Runs the child below with the action, killed before the step-th write, sync, rename or link
// of a file of the folder whose name begins with name; true when the kill came.
bool runKilledAt(const QString &action, const QString &parent, const QString &folder,
    const QString &name, int step)
{
    return Tvl::Testing::runKilledAt(QStringLiteral("ProjectKilledChild.DISABLED_Acts"),
        { { QString::fromLatin1(childAction), action },
            { QString::fromLatin1(childParent), parent } },
        folder, name, step);
}

// New files of saves beside the project's files (Qt's path + "." + six letters), and the marks
// of those where the disk holds no extended attributes.
QStringList leftCopies(const QString &folder)
{
    static const QRegularExpression copy(QStringLiteral("\\.[A-Za-z]{6}(\\.tvl-saving)?$"));
    QStringList left;
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (copy.match(entry).hasMatch() && !entry.endsWith(QStringLiteral(".tvlres")))
            left << entry;
    return left;
}

QStringList filesEndingIn(const QString &folder, const QString &suffix)
{
    return QDir(folder).entryList({ QLatin1Char('*') + suffix }, QDir::Files);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of the folder into another, made where missing.
void copyFilesInto(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &info : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::copy(info.absoluteFilePath(), to + QLatin1Char('/') + info.fileName());
}

constexpr int inUse = ProjectManagement::OpenInOtherInstance | ProjectManagement::OpenInUseByOther;

} // namespace

// Run by the kill tests in a process of their own; ends at once after its action, as a kill
// after it would, with nothing closed.
TEST(ProjectKilledChild, DISABLED_Acts)
{
    const QString action = qEnvironmentVariable(childAction);
    const QString parent = qEnvironmentVariable(childParent);
    ASSERT_FALSE(parent.isEmpty());
    auto *project = new ProjectManagement;
    if (action == QLatin1String("create")) {
        AddFilesSetup s = newQuay(parent);
        ASSERT_EQ(project->addFiles(s, nullptr).status, 0);
    } else if (action == QLatin1String("open")) {
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
    } else if (action == QLatin1String("save")) {
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        ASSERT_TRUE(project->saveProject());
    } else if (action == QLatin1String("add")) {
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        AddFilesSetup s = newQuay(parent);
        s.newProject = false;
        s.files = QStringList { parent + QStringLiteral("/src/second.tvlres") };
        ASSERT_EQ(project->addFiles(s, nullptr).status, 0);
    } else if (action == QLatin1String("reimport")) {
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        AddFilesSetup s = newQuay(parent);
        s.newProject = false;
        s.reimportExisting = true;
        ASSERT_EQ(project->addFiles(s, nullptr).status, 0);
    } else if (action == QLatin1String("reimport beside")) {
        // As another instance holds the project open.
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr)
                & ~(ProjectManagement::OpenNotClosed | ProjectManagement::OpenInOtherInstance
                    | ProjectManagement::OpenInUseByOther),
            0);
        AddFilesSetup s = newQuay(parent);
        s.newProject = false;
        s.reimportExisting = true;
        ASSERT_EQ(project->addFiles(s, nullptr).status, 0);
    } else if (action == QLatin1String("hold and save")) {
        // Open before the other's import, saved after it once told to.
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        QFile(parent + QStringLiteral("/opened")).open(QIODevice::WriteOnly);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(parent + QStringLiteral("/save")) && waited.elapsed() < 60000)
            QThread::msleep(5);
        // A change of its own: its index is neither the one the import began from nor its.
        project->getIndex().setOwner(L"another instance");
        ASSERT_TRUE(project->saveProject()) << project->lastError().toStdString();
    } else if (action == QLatin1String("remove")) {
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        ASSERT_EQ(project->removeFiles({ QStringLiteral("line.tvlres") }).size(), 1u);
    } else if (action.startsWith(QLatin1String("rename:"))) {
        ASSERT_EQ(project->openProject(quayIndex(parent), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
        ASSERT_FALSE(project->renameProject(action.mid(7)).isEmpty());
    } else if (action == QLatin1String("history")) {
        ProjectHistoryLog log;
        ASSERT_NE(log.open(parent + QStringLiteral("/Quay")), ProjectHistoryLog::Failed);
        // The disk takes ten bytes of the line.
        const FileSizeLimit limit(rlim_t(QFileInfo(parent + QStringLiteral("/Quay/Quay.history.txt")).size() + 10));
        ASSERT_TRUE(limit.isActive());
        log.logGeneric(QStringLiteral("A line longer than the ten bytes the disk takes."));
    } else {
        FAIL() << "no action " << action.toStdString();
    }
    std::_Exit(0);
}

class ProjectKilledTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        makeSource(root);
    }

    QString parent() const { return root; }
    QString quay() const { return root + QStringLiteral("/Quay"); }

    // The project's parent folder on an exFAT stick, which holds no extended attributes; false
    // when no such disk can be mounted here.
    bool onStick()
    {
        stick = std::make_unique<Tvl::Testing::ExfatDisk>(dir.path() + QStringLiteral("/stick"));
        if (!stick->mounted())
            return false;
        root = stick->path();
        makeSource(root);
        return true;
    }

    void newProjectKilledAtEveryStep();
    void savesKilledAtEveryStep();
    void addRemoveOrOpenKilledAtEveryStep();
    void renameKilledAtEveryStep();
    // The kills at the calls on the files whose names begin as one of only, or at all calls.
    void reimportKilledAtEveryCall(bool otherSaves, const QStringList &only = {});

    // Another instance opens the project, the import runs killed at the step, then the other
    // saves; true when the kill came.
    bool reimportKilledBesideASave(const QString &folder, const QString &name, int step, bool *ended)
    {
        const QString opened = parent() + QStringLiteral("/opened");
        const QString save = parent() + QStringLiteral("/save");
        QFile::remove(opened);
        QFile::remove(save);
        QProcess other;
        Tvl::Testing::startPreloaded(other, QStringLiteral("ProjectKilledChild.DISABLED_Acts"),
            { { QString::fromLatin1(childAction), QStringLiteral("hold and save") },
                { QString::fromLatin1(childParent), parent() } },
            QString(), QString(), 0);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(opened) && other.state() != QProcess::NotRunning
            && waited.elapsed() < 60000)
            other.waitForFinished(5);
        EXPECT_TRUE(QFileInfo::exists(opened));
        const bool killed
            = runKilledAt(QStringLiteral("reimport beside"), parent(), folder, name, step);
        // Nothing left in the program's folder: the import had saved its index.
        *ended = !QFileInfo::exists(quay() + QStringLiteral("/.tvl-import"));
        QFile(save).open(QIODevice::WriteOnly);
        EXPECT_TRUE(other.waitForFinished(60000));
        EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(other.exitCode(), 0);
        return killed;
    }

    void makeQuay()
    {
        ProjectManagement project;
        AddFilesSetup s = newQuay(parent());
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
        ASSERT_TRUE(project.closeProject());
    }

    QTemporaryDir dir;
    std::unique_ptr<Tvl::Testing::ExfatDisk> stick;
    QString root;
};

constexpr const char *noStick = "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";

// A new project killed at each write, sync and rename of its index and its lock: the same
// create run again makes the project, or, once the index is whole, the project opens as not in
// use; no lock is left that counts and no copy of the index beside it.
TEST_F(ProjectKilledTest, ANewProjectKilledAtEveryStepIsMadeOrOpensNext)
{
    newProjectKilledAtEveryStep();
}

// The same on a disk that holds no extended attributes.
TEST_F(ProjectKilledTest, ANewProjectKilledAtEveryStepOnAStickIsMadeOrOpensNext)
{
    if (!onStick())
        GTEST_SKIP() << noStick;
    newProjectKilledAtEveryStep();
}

void ProjectKilledTest::newProjectKilledAtEveryStep()
{
    int step = 1;
    for (; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        QDir(quay()).removeRecursively();
        if (!runKilledAt(QStringLiteral("create"), parent(), quay(), QStringLiteral("Quay.index"), step))
            break;
        ProjectManagement project;
        if (QFileInfo::exists(quayIndex(parent()))) {
            const int flags = project.openProject(quayIndex(parent()), nullptr);
            EXPECT_EQ(flags & (inUse | ProjectManagement::OpenIndexFailed), 0) << flags;
        } else {
            AddFilesSetup s = newQuay(parent());
            EXPECT_EQ(project.addFiles(s, nullptr).status, 0) << project.lastError().toStdString();
        }
        EXPECT_TRUE(project.isOpen());
        EXPECT_EQ(leftCopies(quay()), QStringList());
    }
    EXPECT_GT(step, 3);
    EXPECT_LT(step, 60);
}

// A lock that no live program holds is taken over on open: one left empty by a kill at its
// write, one whose text is no lock's, one whose program is gone. One a live program holds still
// tells the project is in use.
TEST_F(ProjectKilledTest, OnlyALockALiveProgramHoldsCountsOnOpen)
{
    makeQuay();
    const QString lock = quayIndex(parent()) + QStringLiteral(".lock");
    // Killed at the lock's write, on open.
    ASSERT_TRUE(runKilledAt(QStringLiteral("open"), parent(), quay(), QStringLiteral("Quay.index.lock"), 1));
    ASSERT_TRUE(QFileInfo::exists(lock));
    EXPECT_EQ(QFileInfo(lock).size(), 0);
    {
        ProjectManagement project;
        EXPECT_EQ(project.openProject(quayIndex(parent()), nullptr) & inUse, 0);
        EXPECT_TRUE(project.closeProject());
    }
    // Not a lock's text, half written, and of a program that ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    struct Row
    {
        const char *name;
        QByteArray bytes;
        QFileDevice::Permissions permissions;
    };
    const Row rows[] = {
        { "not a lock's text", "garbage", QFileDevice::ReadOwner | QFileDevice::WriteOwner },
        { "program gone", QByteArray::number(ended) + "\nsweldra\n" + QSysInfo::machineHostName().toUtf8() + "\n",
            QFileDevice::ReadOwner | QFileDevice::WriteOwner },
        { "half written", "12", QFileDevice::ReadOwner | QFileDevice::WriteOwner },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes);
        file.close();
        file.setPermissions(row.permissions);
        ProjectManagement project;
        EXPECT_EQ(project.openProject(quayIndex(parent()), nullptr) & inUse, 0);
        EXPECT_TRUE(project.closeProject());
    }
    // A live holder.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        QLockFile held(lock);
        held.setStaleLockTime(0);
        const char answer = held.tryLock(0) ? 'y' : 'n';
        (void)::write(ready[1], &answer, 1);
        for (;;)
            ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    {
        ProjectManagement project;
        EXPECT_NE(project.openProject(quayIndex(parent()), nullptr) & inUse, 0);
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Its program killed, the lock is taken over.
    ProjectManagement project;
    EXPECT_EQ(project.openProject(quayIndex(parent()), nullptr) & inUse, 0);
}

// Qt makes a lock file, then locks and writes it: another instance's lock in between, empty and
// still unlocked, is that instance's, and the open finds the project in use.
TEST_F(ProjectKilledTest, ALockAnotherInstanceIsMakingCountsAsHeld)
{
    makeQuay();
    const QByteArray lock = QFile::encodeName(quayIndex(parent()) + QStringLiteral(".lock"));
    int made[2];
    ASSERT_EQ(::pipe(made), 0);
    const pid_t maker = ::fork();
    if (maker == 0) {
        const int handle = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        (void)::write(made[1], "m", 1);
        ::usleep(10000);
        ::flock(handle, LOCK_EX | LOCK_NB);
        const QByteArray text = QByteArray::number(qint64(::getpid())) + "\nsweldra\n"
            + QSysInfo::machineHostName().toUtf8() + "\n";
        (void)::write(handle, text.constData(), size_t(text.size()));
        for (;;)
            ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(made[0], &answer, 1), 1);
    {
        ProjectManagement project;
        EXPECT_NE(project.openProject(quayIndex(parent()), nullptr) & inUse, 0);
    }
    ::kill(maker, SIGKILL);
    ::waitpid(maker, nullptr, 0);
    ::close(made[0]);
    ::close(made[1]);
}

// The same for a new project: a create killed as it wrote the folder's lock is made by the next
// create; a folder a live program holds is refused as in use.
TEST_F(ProjectKilledTest, ANewProjectOverALockOfNoLiveProgramIsMade)
{
    // The first write of a lock or index file of the folder is the lock's.
    ASSERT_TRUE(runKilledAt(QStringLiteral("create"), parent(), quay(), QStringLiteral("Quay.index"), 1));
    ASSERT_EQ(QDir(quay()).entryList(QDir::Files), QStringList { QStringLiteral("Quay.index.lock") });
    EXPECT_EQ(QFileInfo(quay() + QStringLiteral("/Quay.index.lock")).size(), 0);
    {
        ProjectManagement project;
        AddFilesSetup s = newQuay(parent());
        EXPECT_EQ(project.addFiles(s, nullptr).status, 0) << project.lastError().toStdString();
    }
    ASSERT_TRUE(QDir(quay()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(quay()));
    QLockFile held(quayIndex(parent()) + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));
    ProjectManagement project;
    AddFilesSetup s = newQuay(parent());
    EXPECT_EQ(project.addFiles(s, nullptr).status, 1);
    EXPECT_TRUE(project.lastError().contains(QStringLiteral("is in use by another program")))
        << project.lastError().toStdString();
}

namespace {

struct RenameCase
{
    const char *name;
    QString newName;
};

} // namespace

// A rename (and one of case alone) killed before each rename and write of the project's files
// and of its folder: the project opens whole under its old path or under its new one, with its
// grid (0.5 m cells), its history and its one point file; no grid is left under the other name.
TEST_F(ProjectKilledTest, ARenameKilledAtEveryStepLeavesTheProjectWholeUnderOneName)
{
    renameKilledAtEveryStep();
}

// The same on a disk that ignores case: a lookup finds a file under either spelling, so the next
// open asks the folder's listing.
TEST_F(ProjectKilledTest, ARenameKilledAtEveryStepOnAStickLeavesTheProjectWholeUnderOneName)
{
    if (!onStick())
        GTEST_SKIP() << noStick;
    renameKilledAtEveryStep();
}

void ProjectKilledTest::renameKilledAtEveryStep()
{
    makeQuay();
    const QByteArray history = bytesOf(quay() + QStringLiteral("/Quay.history.txt"));
    ASSERT_FALSE(history.isEmpty());
    const QDir backup(dir.path() + QStringLiteral("/before"));
    const auto copyTree = [](const QString &from, const QString &to) {
        QDir().mkpath(to);
        for (const QFileInfo &info : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::copy(info.absoluteFilePath(), to + QLatin1Char('/') + info.fileName());
    };
    copyTree(quay(), backup.path());
    const RenameCase cases[] = { { "new name", QStringLiteral("Dock") },
        { "case alone", QStringLiteral("QUAY") } };
    for (const RenameCase &c : cases) {
        // The project's files first, then its folder in the parent.
        for (const QString &folder : { quay(), parent() }) {
            int step = 1;
            for (; step < 40; ++step) {
                const std::string at = std::string(c.name) + (folder == quay() ? " files" : " folder")
                    + " step " + std::to_string(step);
                SCOPED_TRACE(at);
                for (const QString &name : QDir(parent()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    if (name != QLatin1String("src") && name != QLatin1String("before"))
                        QDir(parent() + QLatin1Char('/') + name).removeRecursively();
                copyTree(backup.path(), quay());
                if (!runKilledAt(QStringLiteral("rename:") + c.newName, parent(), folder,
                        QStringLiteral("Quay"), step))
                    break;
                const QString candidates[] = { quayIndex(parent()),
                    quay() + QLatin1Char('/') + c.newName + QStringLiteral(".index"),
                    parent() + QLatin1Char('/') + c.newName + QLatin1Char('/') + c.newName
                        + QStringLiteral(".index") };
                ProjectManagement project;
                int flags = ProjectManagement::OpenIndexFailed;
                for (const QString &path : candidates) {
                    flags = project.openProject(path, nullptr);
                    if (!(flags & ProjectManagement::OpenIndexFailed))
                        break;
                }
                ASSERT_EQ(flags & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenGridFailed | inUse), 0)
                    << flags;
                EXPECT_DOUBLE_EQ(project.getGrid().cellSize(), 0.5);
                EXPECT_EQ(project.getFileNames(false), QStringList { QStringLiteral("line.tvlres") });
                EXPECT_TRUE(bytesOf(project.getHistoryFilePath()).startsWith(history));
                EXPECT_EQ(filesEndingIn(project.getProjectFolder(), QStringLiteral(".grid")),
                    QStringList { QFileInfo(project.getGridFilePath()).fileName() });
                EXPECT_EQ(filesEndingIn(project.getProjectFolder(), QStringLiteral(".history.txt")),
                    QStringList { QFileInfo(project.getHistoryFilePath()).fileName() });
                EXPECT_EQ(QDir(project.getProjectFolder()).entryList({ QStringLiteral("*.renaming*") }),
                    QStringList());
                // A change of case ends under one spelling: the folder's, the index's, the
                // grid's, the history's and the thumbnail's.
                if (c.newName == QLatin1String("QUAY")) {
                    const QString name = project.getProjectName();
                    const QString listed = QFileInfo(
                        Tvl::Util::onDiskSpelling(project.getProjectFolder())).fileName();
                    EXPECT_EQ(listed, name);
                    QStringList spellings;
                    for (const QString &entry : QDir(project.getProjectFolder())
                                                    .entryList({ QStringLiteral("quay.index"),
                                                        QStringLiteral("quay.grid"),
                                                        QStringLiteral("quay.history.txt"),
                                                        QStringLiteral("quay.png") }))
                        if (!entry.startsWith(name + QLatin1Char('.')))
                            spellings << entry;
                    EXPECT_EQ(spellings, QStringList()) << name.toStdString() << " in " << listed.toStdString();
                }
            }
            EXPECT_GT(step, 1);
            EXPECT_LT(step, 40);
        }
    }
}

// The project's saved files are no save's new files: a copy the user keeps by renaming one to
// the pattern of those ("backup" has six letters) stays at the next open.
TEST_F(ProjectKilledTest, TheNextOpenKeepsASavedFileTheUserRenamed)
{
    makeQuay();
    const QString settings = quay() + QStringLiteral("/ProjectSettings.ini");
    ASSERT_TRUE(QFileInfo::exists(settings));
    ASSERT_TRUE(QFile::rename(settings, settings + QStringLiteral(".backup")));
    ASSERT_TRUE(QFile::rename(quayIndex(parent()), quayIndex(parent()) + QStringLiteral(".before")));
    ASSERT_TRUE(QFile::copy(quayIndex(parent()) + QStringLiteral(".before"), quayIndex(parent())));
    ProjectManagement project;
    project.openProject(quayIndex(parent()), nullptr);
    EXPECT_TRUE(QFileInfo::exists(settings + QStringLiteral(".backup")));
    EXPECT_TRUE(QFileInfo::exists(quayIndex(parent()) + QStringLiteral(".before")));
}

// A save killed at each write, sync and rename of the index and of the settings file leaves the
// file whole; the next open clears the new files the killed saves left beside them, and keeps a
// file of the same pattern that is no save's.
TEST_F(ProjectKilledTest, TheNextOpenClearsWhatKilledSavesLeft)
{
    savesKilledAtEveryStep();
}

// The same on a disk that holds no extended attributes, where a save's new file is marked by a
// file of its own.
TEST_F(ProjectKilledTest, TheNextOpenOnAStickClearsWhatKilledSavesLeft)
{
    if (!onStick())
        GTEST_SKIP() << noStick;
    savesKilledAtEveryStep();
}

void ProjectKilledTest::savesKilledAtEveryStep()
{
    makeQuay();
    const QString user = quay() + QStringLiteral("/Quay.index.backup");
    QFile(user).open(QIODevice::WriteOnly);
    // Every file a save writes; the index and the settings leave a new file at their rename.
    const std::pair<QString, bool> files[] = { { QStringLiteral("Quay.index"), true },
        { QStringLiteral("ProjectSettings.ini"), true }, { QStringLiteral("Quay.png"), false },
        { QStringLiteral("SelectedAreas.bin"), false }, { QStringLiteral("GeoLocators.csv"), false },
        { QStringLiteral("ValidationRectangles.ini"), false },
        { QStringLiteral("PlannedLines"), false }, { QStringLiteral("Quay.history.txt"), false } };
    for (const auto &[file, leaves] : files) {
        int step = 1;
        int left = 0;
        for (; step < 30; ++step) {
            SCOPED_TRACE(file.toStdString() + " step " + std::to_string(step));
            const QByteArray before = bytesOf(quay() + QLatin1Char('/') + file);
            if (!runKilledAt(QStringLiteral("save"), parent(), quay(), file, step))
                break;
            // A file that was there is neither lost nor emptied.
            EXPECT_TRUE(before.isEmpty() || !bytesOf(quay() + QLatin1Char('/') + file).isEmpty());
            left += leftCopies(quay()).size() - 1;
            ProjectManagement project;
            EXPECT_EQ(project.openProject(quayIndex(parent()), nullptr)
                    & (ProjectManagement::OpenIndexFailed | inUse | ProjectManagement::OpenGridFailed),
                0);
            EXPECT_EQ(leftCopies(quay()), QStringList { QStringLiteral("Quay.index.backup") });
        }
        if (leaves) {
            EXPECT_GT(left, 0) << file.toStdString();
        }
        EXPECT_LT(step, 30);
    }
    EXPECT_TRUE(QFileInfo::exists(user));
}

// A history line the disk takes in part is cut back at once: no second write puts its rest
// behind another program's line, and a kill after it leaves whole lines only.
TEST_F(ProjectKilledTest, AHistoryLineGoesInOneWriteOrNotAtAll)
{
    makeQuay();
    const QString history = quay() + QStringLiteral("/Quay.history.txt");
    const QByteArray before = bytesOf(history);
    // The open's "#OPENED" line is the first write, the line the second; a third would be the
    // rest of it.
    runKilledAt(QStringLiteral("history"), parent(), quay(), QStringLiteral("Quay.history.txt"), 3);
    const QByteArray after = bytesOf(history);
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_TRUE(after.endsWith("\r\n")) << after.right(40).toStdString();
    for (const QByteArray &line : after.split('\n'))
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.startsWith('#')) << line.toStdString();
        }
}

// Adding a file, removing one and opening the project, killed at each write, sync and rename of
// the project's own files: the next open finds the project with the files before or after, as
// not in use, and clears the new files the killed saves left.
TEST_F(ProjectKilledTest, AnAddRemoveOrOpenKilledAtEveryStepOpensBeforeOrAfter)
{
    addRemoveOrOpenKilledAtEveryStep();
}

// The same on a disk that holds no extended attributes.
TEST_F(ProjectKilledTest, AnAddRemoveOrOpenKilledAtEveryStepOnAStickOpensBeforeOrAfter)
{
    if (!onStick())
        GTEST_SKIP() << noStick;
    addRemoveOrOpenKilledAtEveryStep();
}

void ProjectKilledTest::addRemoveOrOpenKilledAtEveryStep()
{
    makeQuay();
    QFile::copy(sourceOf(parent()), parent() + QStringLiteral("/src/second.tvlres"));
    const QString backup = parent() + QStringLiteral("/before");
    QDir().mkpath(backup);
    for (const QFileInfo &info : QDir(quay()).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::copy(info.absoluteFilePath(), backup + QLatin1Char('/') + info.fileName());
    struct Row
    {
        const char *action;
        QStringList before;
        QStringList after;
    };
    const Row rows[] = {
        { "add", { QStringLiteral("line.tvlres") },
            { QStringLiteral("line.tvlres"), QStringLiteral("second.tvlres") } },
        { "remove", { QStringLiteral("line.tvlres") }, {} },
        { "open", { QStringLiteral("line.tvlres") }, { QStringLiteral("line.tvlres") } },
    };
    for (const Row &row : rows) {
        int step = 1;
        for (; step < 80; ++step) {
            SCOPED_TRACE(std::string(row.action) + " step " + std::to_string(step));
            QDir(quay()).removeRecursively();
            QDir().mkpath(quay());
            for (const QFileInfo &info : QDir(backup).entryInfoList(QDir::Files | QDir::Hidden))
                QFile::copy(info.absoluteFilePath(), quay() + QLatin1Char('/') + info.fileName());
            if (!runKilledAt(QString::fromLatin1(row.action), parent(), quay(), QStringLiteral("Quay"), step))
                break;
            ProjectManagement project;
            const int flags = project.openProject(quayIndex(parent()), nullptr);
            EXPECT_EQ(flags & (ProjectManagement::OpenIndexFailed | inUse), 0) << flags;
            const QStringList files = project.getFileNames(false);
            EXPECT_TRUE(files == row.before || files == row.after) << files.join(' ').toStdString();
            EXPECT_EQ(leftCopies(quay()), QStringList());
        }
        EXPECT_GT(step, 1);
        EXPECT_LT(step, 80);
    }
}

// A line imported again from a source of fewer pings, killed at each write, sync and rename of
// its files: the next open finds the point file the old line's or the new one's, whole, and
// clears the copy the kill left beside it.
TEST_F(ProjectKilledTest, AReimportKilledAtEveryStepLeavesNoCopyBesideThePointFile)
{
    makeQuay();
    const QString backup = parent() + QStringLiteral("/before");
    QDir().mkpath(backup);
    for (const QFileInfo &info : QDir(quay()).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::copy(info.absoluteFilePath(), backup + QLatin1Char('/') + info.fileName());
    const QString points = quay() + QStringLiteral("/line.tvlres");
    const QByteArray old = bytesOf(points);
    ASSERT_FALSE(old.isEmpty());
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 1; p < 12; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, p + 0.25, 1.0, { { { p + 0.25, 0.25 }, -4.0 }, { { p + 0.25, 0.75 }, -5.0 } }));
    ASSERT_TRUE(WriterFixtures::writeResultFile(sourceOf(parent()), pings));
    const QByteArray line = bytesOf(sourceOf(parent()));
    int step = 1;
    for (; step < 80; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        QDir(quay()).removeRecursively();
        QDir().mkpath(quay());
        for (const QFileInfo &info : QDir(backup).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::copy(info.absoluteFilePath(), quay() + QLatin1Char('/') + info.fileName());
        if (!runKilledAt(QStringLiteral("reimport"), parent(), quay(), QStringLiteral("line"), step))
            break;
        ProjectManagement project;
        const int flags = project.openProject(quayIndex(parent()), nullptr);
        EXPECT_EQ(flags & (ProjectManagement::OpenIndexFailed | inUse), 0) << flags;
        EXPECT_FALSE(QFileInfo::exists(points + QStringLiteral(".part")));
        const QByteArray now = bytesOf(points);
        EXPECT_TRUE(now == old || now == line) << now.size() << " bytes";
    }
    EXPECT_GT(step, 3);
    EXPECT_LT(step, 80);
}

// A line imported again from a source of fewer pings, killed at each write, sync and rename of
// any file of the project: the next open finds the line's point file, spatial index, outline,
// track, per-file grid and entry all the old line's or all the new one's, nothing left beside
// them, and reads the point file whole.
TEST_F(ProjectKilledTest, AReimportKilledAtEveryCallLeavesTheOldOrTheNewLineWhole)
{
    reimportKilledAtEveryCall(false);
}

void ProjectKilledTest::reimportKilledAtEveryCall(bool otherSaves, const QStringList &only)
{
    makeQuay();
    const QString backup = parent() + QStringLiteral("/before");
    copyFilesInto(quay(), backup);
    const auto restore = [&] {
        QDir(quay()).removeRecursively();
        copyFilesInto(backup, quay());
    };
    const auto lineFiles = [this] {
        QStringList files;
        for (const char *kind : { "tvlres", "spatial", "hull", "track", "filegrid" })
            files << QString::fromLatin1(bytesOf(quay() + QStringLiteral("/line.") + QLatin1String(kind)).toHex());
        return files;
    };
    const QStringList old = lineFiles();
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 1; p < 12; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, p + 0.25, 1.0, { { { p + 0.25, 0.25 }, -4.0 }, { { p + 0.25, 0.75 }, -5.0 } }));
    ASSERT_TRUE(WriterFixtures::writeResultFile(sourceOf(parent()), pings));
    // The new line's files, from a run that is not killed.
    restore();
    ASSERT_FALSE(runKilledAt(QStringLiteral("reimport"), parent(), quay(), QString(), 0));
    const QStringList line = lineFiles();
    ASSERT_NE(line, old);
    // The line's files, its staged files and the record of their change in the program's folder,
    // and the project's index, grid and history.
    const QString staging = quay() + QStringLiteral("/.tvl-import");
    const std::pair<QString, const char *> places[] = { { quay(), "line" },
        { staging + QStringLiteral("/*"), "0." }, { staging + QStringLiteral("/*"), "record" },
        { quay(), "Quay" } };
    for (const auto &[folder, prefix] : places) {
        // The other's save after an import that ended and saved its index drops its lines, as
        // any save of an instance that opened the project before another's change: the open
        // tells of that loss. Only the kills before the import's save count here.
        if ((otherSaves && std::strcmp(prefix, "Quay") == 0)
            || (!only.isEmpty() && !only.contains(QLatin1String(prefix))))
            continue;
        int step = 1;
        for (; step < 200; ++step) {
            SCOPED_TRACE(std::string(prefix) + " step " + std::to_string(step));
            restore();
            bool ended = false;
            if (!otherSaves) {
                if (!runKilledAt(QStringLiteral("reimport"), parent(), folder, QLatin1String(prefix), step))
                    break;
            } else if (!reimportKilledBesideASave(folder, QLatin1String(prefix), step, &ended)) {
                break;
            }
            ProjectManagement project;
            const int flags = project.openProject(quayIndex(parent()), nullptr);
            EXPECT_EQ(flags & (ProjectManagement::OpenIndexFailed | inUse), 0) << flags;
            const QStringList now = lineFiles();
            const auto entry = project.getIndex().findFileByName(QStringLiteral("line.tvlres"));
            ASSERT_NE(entry, project.getIndex().end());
            if (now == old) {
                EXPECT_EQ(entry->second.pointCount, 40u);
            } else if (now == line) {
                if (!ended) {
                    EXPECT_EQ(entry->second.pointCount, 22u);
                }
            } else {
                ADD_FAILURE() << "a mix of the old and the new line's files";
            }
            EXPECT_EQ(QDir(quay()).entryList({ QStringLiteral("*.part") }, QDir::Files | QDir::Hidden),
                QStringList());
            EXPECT_FALSE(QFileInfo::exists(staging)) << [&staging] {
                QStringList left;
                for (QDirIterator it(staging, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
                     it.hasNext();)
                    left << QFileInfo(it.next()).fileName();
                return left.join(' ').toStdString();
            }();
            const quint64 mark = project.pointFileMark();
            project.rebuildGrid(nullptr, 0);
            EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty())
                << project.unreadPointFiles(mark).join(' ').toStdString();
        }
        EXPECT_GT(step, 2);
        EXPECT_LT(step, 200);
    }
}

// The same on a disk that holds no extended attributes, where a save's new file of a staged
// file is marked by a file of its own.
TEST_F(ProjectKilledTest, AReimportKilledAtEveryCallOnAStickLeavesTheOldOrTheNewLineWhole)
{
    if (!onStick())
        GTEST_SKIP() << noStick;
    reimportKilledAtEveryCall(false, { QStringLiteral("0.") });
}

// The same with another instance that held the project open since before the import and saves
// it after the kill: its save leaves the killed line for the next open, which finds it whole.
TEST_F(ProjectKilledTest, AReimportKilledAtEveryCallIsWholeAfterAnotherInstanceSaves)
{
    reimportKilledAtEveryCall(true);
}

// Another instance opens the project while a rename runs (each rename of its files slowed to
// 0.3 s, as on a share): it finds the project in use and moves none of its files, and the rename
// ends whole: Dock opens with its grid of 0.5 m cells and one history, not in use.
TEST_F(ProjectKilledTest, AnOpenWhileARenameRunsLeavesTheRenameAlone)
{
    const QString record = quay() + QStringLiteral("/ProjectRename.txt");
    // In the first, second and third of the three renames of its files.
    for (const int waitMs : { 100, 450, 750 }) {
        SCOPED_TRACE(waitMs);
        for (const QString &name : QDir(parent()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (name != QLatin1String("src"))
                QDir(parent() + QLatin1Char('/') + name).removeRecursively();
        makeQuay();
        const QByteArray history = bytesOf(quay() + QStringLiteral("/Quay.history.txt"));
        ASSERT_FALSE(history.isEmpty());
        QProcess child;
        Tvl::Testing::startPreloaded(child, QStringLiteral("ProjectKilledChild.DISABLED_Acts"),
            { { QString::fromLatin1(childAction), QStringLiteral("rename:Dock") },
                { QString::fromLatin1(childParent), parent() },
                { QStringLiteral("TVL_SLOW_RENAME_MS"), QStringLiteral("300") } },
            quay(), QStringLiteral("Quay"), 0);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(record) && waited.elapsed() < 20000)
            QThread::msleep(5);
        ASSERT_TRUE(QFileInfo::exists(record));
        QThread::msleep(waitMs);
        {
            // As the user who is told the project is in use and answers No.
            ProjectManagement other;
            const int flags = other.openProject(quayIndex(parent()), nullptr);
            EXPECT_TRUE(flags & (inUse | ProjectManagement::OpenIndexFailed)) << flags;
            other.closeProject((flags & inUse) ? ProjectManagement::Closing::WriteNothing
                                               : ProjectManagement::Closing::Save);
        }
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0);
        ProjectManagement project;
        const QString dock = parent() + QStringLiteral("/Dock/Dock.index");
        const int flags = project.openProject(dock, nullptr);
        ASSERT_EQ(flags
                & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenGridFailed | inUse),
            0)
            << flags;
        EXPECT_DOUBLE_EQ(project.getGrid().cellSize(), 0.5);
        EXPECT_TRUE(bytesOf(project.getHistoryFilePath()).startsWith(history));
        EXPECT_EQ(filesEndingIn(project.getProjectFolder(), QStringLiteral(".history.txt")),
            QStringList { QStringLiteral("Dock.history.txt") });
        EXPECT_EQ(filesEndingIn(project.getProjectFolder(), QStringLiteral(".grid")),
            QStringList { QStringLiteral("Dock.grid") });
        EXPECT_FALSE(QFileInfo::exists(parent() + QStringLiteral("/Dock/ProjectRename.txt")));
    }
}

// On a disk that ignores case, another instance opens the project under another spelling of its
// folder while a change of case of its name runs (each rename slowed to 0.3 s): it sees the
// running rename all the same and moves none of its files (an open that finds no index between
// two steps says the project is in use), and the rename ends whole: QUAY opens
// with its grid of 0.5 m cells and one history.
TEST_F(ProjectKilledTest, OnAStickAnOpenUnderAnotherSpellingWhileACaseRenameRunsLeavesItAlone)
{
    if (!onStick())
        GTEST_SKIP() << noStick;
    // At each step of the rename: its files' and its folder's.
    for (int run = 0; run < 12; ++run) {
        const int waitMs = 150 + 300 * (run / 2);
        const QString spelling = run % 2 == 0 ? QStringLiteral("/quay/Quay.index") : QStringLiteral("/QUAY/quay.index");
        SCOPED_TRACE(spelling.toStdString() + " after " + std::to_string(waitMs) + " ms");
        for (const QString &name : QDir(parent()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (name != QLatin1String("src"))
                QDir(parent() + QLatin1Char('/') + name).removeRecursively();
        makeQuay();
        const QByteArray history = bytesOf(quay() + QStringLiteral("/Quay.history.txt"));
        ASSERT_FALSE(history.isEmpty());
        const QString record = quay() + QStringLiteral("/ProjectRename.txt");
        QProcess child;
        Tvl::Testing::startPreloaded(child, QStringLiteral("ProjectKilledChild.DISABLED_Acts"),
            { { QString::fromLatin1(childAction), QStringLiteral("rename:QUAY") },
                { QString::fromLatin1(childParent), parent() },
                { QStringLiteral("TVL_SLOW_RENAME_MS"), QStringLiteral("300") } },
            quay(), QStringLiteral("Quay"), 0);
        QElapsedTimer waited;
        waited.start();
        while (!QDir(quay()).entryList(QDir::Files).contains(QStringLiteral("ProjectRename.txt"))
            && waited.elapsed() < 20000)
            QThread::msleep(5);
        ASSERT_TRUE(QFileInfo::exists(record));
        QThread::msleep(waitMs);
        {
            ProjectManagement other;
            const int flags = other.openProject(parent() + spelling, nullptr);
            EXPECT_TRUE(flags & (inUse | ProjectManagement::OpenIndexFailed)) << flags;
            // Told the project is in use, not that its index cannot be read.
            if (flags & ProjectManagement::OpenIndexFailed) {
                EXPECT_TRUE(flags & ProjectManagement::OpenPathRefused) << flags;
                EXPECT_TRUE(other.lastError().contains(QStringLiteral("in use")))
                    << other.lastError().toStdString();
            }
            other.closeProject((flags & inUse) ? ProjectManagement::Closing::WriteNothing
                                               : ProjectManagement::Closing::Save);
        }
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0);
        ProjectManagement project;
        const int flags = project.openProject(parent() + QStringLiteral("/QUAY/QUAY.index"), nullptr);
        ASSERT_EQ(flags
                & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenGridFailed | inUse),
            0)
            << flags;
        EXPECT_DOUBLE_EQ(project.getGrid().cellSize(), 0.5);
        EXPECT_TRUE(bytesOf(project.getHistoryFilePath()).startsWith(history));
        EXPECT_EQ(QDir(parent()).entryList({ QStringLiteral("QUAY*") }, QDir::Dirs),
            QStringList { QStringLiteral("QUAY") });
        EXPECT_EQ(filesEndingIn(project.getProjectFolder(), QStringLiteral(".history.txt")),
            QStringList { QStringLiteral("QUAY.history.txt") });
        EXPECT_EQ(filesEndingIn(project.getProjectFolder(), QStringLiteral(".grid")),
            QStringList { QStringLiteral("QUAY.grid") });
        EXPECT_EQ(filesEndingIn(project.getProjectFolder(), QStringLiteral(".index")),
            QStringList { QStringLiteral("QUAY.index") });
        EXPECT_FALSE(QDir(project.getProjectFolder()).entryList(QDir::Files).contains(QStringLiteral("ProjectRename.txt")));
        project.closeProject();
    }
}
