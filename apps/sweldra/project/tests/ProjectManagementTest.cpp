#include "filter/FilterFactory.h"
#include "filter/FilterGroup.h"
#include "filter/FilterGroupCollection.h"
#include "grid/GridFile.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocator.h"
#include "project/AddFilesSetup.h"
#include "project/IShortcutWriter.h"
#include "project/IThumbnailSource.h"
#include "project/ProjectManagement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "WriterFixtures.h"
#include "testing/FullDisk.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSettings>
#include <QSysInfo>

#include <algorithm>
#include <vector>

namespace {

QStringList historyLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

class RecordingShortcuts : public IShortcutWriter
{
public:
    bool writeShortcut(
        const QString &target, const QString &linkName, const QString &description) override
    {
        links << linkName + QLatin1Char('=') + target + QLatin1Char('=') + description;
        return true;
    }
    QStringList links;
};

class SolidThumbnail : public IThumbnailSource
{
public:
    QImage renderThumbnail(int width, int height) override
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image;
    }
};

struct Changes
{
    explicit Changes(ProjectManagement &project)
    {
        QObject::connect(&project, &ProjectManagement::OnChanged,
            [this](int changes) { seen.push_back(changes); });
    }
    std::vector<int> seen;
};

class ProjectManagementTest : public ::testing::Test
{
protected:
    AddFilesSetup setup() const
    {
        AddFilesSetup s;
        s.parentFolder = dir.path();
        s.projectName = QStringLiteral("Harbour");
        s.gridCellSize = 0.5;
        return s;
    }
    QString folder() const { return dir.path() + QStringLiteral("/Harbour"); }
    QString indexPath() const { return folder() + QStringLiteral("/Harbour.index"); }
    QString historyPath() const { return folder() + QStringLiteral("/Harbour.history.txt"); }

    // A created project with its (empty) grid written, closed again.
    void makeProject()
    {
        ProjectManagement project;
        ASSERT_TRUE(project.createProject(setup()));
        ASSERT_TRUE(Tvl::Grid::GridFile(project.getGrid()).write(project.getGridFilePath()));
        ASSERT_TRUE(project.closeProject());
    }

    // A new project in parent holding line1 of two pings.
    void createLineProject(ProjectManagement &project, const QString &parent)
    {
        const QString line = dir.filePath(QStringLiteral("line1.tvlres"));
        ASSERT_TRUE(WriterFixtures::writeResultFile(line,
            { WriterFixtures::makePing(0.0, 0.0, 0.0, { { { 0.5, 0.5 }, -4.0 } }),
                WriterFixtures::makePing(1.0, 1.0, 0.0, { { { 1.5, 0.5 }, -4.0 } }) }));
        AddFilesSetup s = setup();
        s.parentFolder = parent;
        s.files = QStringList { line };
        s.newProject = true;
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0) << project.lastError().toStdString();
    }

    // The point, hull and track files of line1 that are in the project folder.
    static QStringList lineFiles(const ProjectManagement &project)
    {
        QStringList files;
        for (const char *ext : { "tvlres", "hull", "track" }) {
            const QString path
                = project.getProjectFolder() + QStringLiteral("/line1.") + QLatin1String(ext);
            if (QFileInfo::exists(path))
                files << path;
        }
        return files;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ProjectManagementTest, NoProjectAnswersForTheEmptyState)
{
    ProjectManagement project;
    EXPECT_FALSE(project.isOpen());
    EXPECT_EQ(project.getProjectName(), QStringLiteral("Untitled"));
    EXPECT_EQ(project.getIndexFilePath(), QStringLiteral("Untitled"));
    EXPECT_TRUE(project.getFileName(1).isEmpty());
    EXPECT_TRUE(project.getFileNames(false).isEmpty());
    EXPECT_EQ(project.getDisabledFileCount(), 0);
    EXPECT_TRUE(project.closeProject());
    EXPECT_TRUE(project.saveProject());
    EXPECT_FALSE(project.getTrack(1).first);
}

// The index is on disk before any import, so a folder left by a killed import still opens.
TEST_F(ProjectManagementTest, CreatedProjectIsOpenableAtOnce)
{
    RecordingShortcuts shortcuts;
    ProjectManagement project(nullptr, &shortcuts);
    ASSERT_TRUE(project.createProject(setup()));
    EXPECT_TRUE(project.isOpen());
    EXPECT_EQ(project.getProjectName(), QStringLiteral("Harbour"));
    EXPECT_EQ(QDir::cleanPath(project.getIndexFilePath()), QDir::cleanPath(indexPath()));
    EXPECT_EQ(QFileInfo(indexPath()).size(), 114);
    EXPECT_EQ(project.getGrid().cellSize(), 0.5);
    EXPECT_EQ(shortcuts.links,
        QStringList { QStringLiteral("Project.lnk=") + project.getProjectFolder()
            + QStringLiteral("=Project") });
    EXPECT_TRUE(historyLines(historyPath()).value(0).startsWith(QStringLiteral("#CREATE,")));

    ProjectManagement other;
    EXPECT_EQ(other.openProject(indexPath(), nullptr) & ProjectManagement::OpenIndexFailed, 0);
}

TEST_F(ProjectManagementTest, CleanOpenSaveAndClose)
{
    makeProject();
    SolidThumbnail thumbnails;
    ProjectManagement project(&thumbnails);
    Changes changes(project);
    EXPECT_EQ(project.openProject(indexPath(), nullptr), 0);
    // The geo-locators read, then the open itself.
    EXPECT_EQ(changes.seen,
        (std::vector<int> { ProjectManagement::ChangeGeoLocatorData, ProjectManagement::ChangeOpened }));
    EXPECT_TRUE(QFileInfo::exists(indexPath() + QStringLiteral(".lock")));
    ASSERT_TRUE(project.saveProject());
    EXPECT_EQ(QImage(folder() + QStringLiteral("/Harbour.png")).size(), QSize(125, 125));
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/ProjectSettings.ini")));
    ASSERT_EQ(project.recentProjects().size(), 1u);
    EXPECT_TRUE(project.closeProject());
    EXPECT_FALSE(project.isOpen());
    EXPECT_FALSE(QFileInfo::exists(indexPath() + QStringLiteral(".lock")));

    const QStringList lines = historyLines(historyPath());
    ASSERT_GE(lines.size(), 4);
    const QRegularExpression saved(QStringLiteral(
        "^#GENERI,\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,Project saved\\.$"));
    EXPECT_TRUE(lines.filter(saved).size() >= 1);
    EXPECT_EQ(lines.indexOf(QRegularExpression(
                  QStringLiteral("^#GENERI,[^,]+,Opened Project Harbour\\. $"))) > 0,
        true);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("#CLOSED,")));
}

TEST_F(ProjectManagementTest, SecondInstanceOfTheSameUser)
{
    makeProject();
    ProjectManagement first;
    ASSERT_EQ(first.openProject(indexPath(), nullptr), 0);
    ASSERT_TRUE(first.registerCurrentUser());
    ProjectManagement second;
    // The first holds the lock and has not closed the history.
    EXPECT_EQ(second.openProject(indexPath(), nullptr),
        ProjectManagement::OpenInOtherInstance | ProjectManagement::OpenNotClosed);
    EXPECT_TRUE(second.isOpen());
}

TEST_F(ProjectManagementTest, InUseByAnotherUser)
{
    makeProject();
    ProjectManagement first;
    ASSERT_EQ(first.openProject(indexPath(), nullptr), 0);
    first.getIndex().setOwner(L"SURVEY-PC7/hendrik");
    ASSERT_TRUE(first.getIndex().save());
    ProjectManagement second;
    EXPECT_EQ(second.openProject(indexPath(), nullptr),
        ProjectManagement::OpenInUseByOther | ProjectManagement::OpenNotClosed);
    EXPECT_EQ(QString::fromStdWString(second.getIndex().owner()),
        QStringLiteral("SURVEY-PC7/hendrik"));
}

TEST_F(ProjectManagementTest, UnclosedHistoryMissingGridAndBadIndex)
{
    makeProject();
    {
        QFile history(historyPath());
        ASSERT_TRUE(history.open(QIODevice::Append));
        history.write("#EDITED,2026-01-02 09:00:00,Filter\r\n");
    }
    ProjectManagement project;
    EXPECT_EQ(project.openProject(indexPath(), nullptr), ProjectManagement::OpenNotClosed);
    project.closeProject();

    QFile::remove(folder() + QStringLiteral("/Harbour.grid"));
    EXPECT_EQ(project.openProject(indexPath(), nullptr), ProjectManagement::OpenGridFailed);
    project.closeProject();

    QFile bad(indexPath());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an index");
    bad.close();
    Changes changes(project);
    EXPECT_EQ(project.openProject(indexPath(), nullptr), ProjectManagement::OpenIndexFailed);
    EXPECT_FALSE(project.isOpen());
    EXPECT_TRUE(changes.seen.empty());
}

TEST_F(ProjectManagementTest, LogChangeHeadings)
{
    ProjectManagement project;
    ASSERT_TRUE(project.createProject(setup()));
    Changes changes(project);
    const int before = historyLines(historyPath()).size();
    project.logChange(ProjectManagement::ChangeFilterPreview);
    EXPECT_EQ(historyLines(historyPath()).size(), before);
    EXPECT_EQ(changes.seen, std::vector<int> { 2048 });

    struct Case
    {
        int bits;
        QString heading;
    };
    const Case cases[] = {
        { 0x41, QStringLiteral("Filters Changed. ") },
        { 0x8, QStringLiteral("Validation Rectangles Changed. ") },
        { 0x40, QStringLiteral("Files Added to Project Harbour. ") },
        { 0x80, QStringLiteral("Files Removed from Project Harbour. ") },
        { 0x100, QStringLiteral("Rebuild grid, cell size : 0.5. ") },
        { 0x14, QString() },
        { 0x200, QString() },
    };
    for (const Case &c : cases) {
        const int count = historyLines(historyPath()).size();
        project.logChange(c.bits);
        const QStringList lines = historyLines(historyPath());
        if (c.heading.isEmpty()) {
            EXPECT_EQ(lines.size(), count) << c.bits;
        } else {
            ASSERT_EQ(lines.size(), count + 1) << c.bits;
            EXPECT_TRUE(lines.last().endsWith(QLatin1Char(',') + c.heading)) << c.bits;
        }
    }
    project.logChange(0x40, { QStringLiteral("a.tvlres"), QStringLiteral("b.tvlres") });
    EXPECT_TRUE(historyLines(historyPath())
                    .last()
                    .endsWith(QStringLiteral(",Files Added to Project Harbour. a.tvlres\nb.tvlres")));
}

TEST_F(ProjectManagementTest, FilterGroupSelectionFollowsTheCollection)
{
    const QString filters = dir.path() + QStringLiteral("/Filters");
    ASSERT_TRUE(QDir().mkpath(filters));
    for (const char *name : { "Coarse", "Detail" })
        ASSERT_TRUE(Tvl::Filter::FilterGroup(QString::fromLatin1(name), QStringLiteral("me"))
                        .writeXml(filters + QLatin1Char('/') + QString::fromLatin1(name)
                            + QStringLiteral(".xml")));
    ProjectManagement project;
    Changes changes(project);
    QStringList announced;
    QObject::connect(&project, &ProjectManagement::OnSelectFilterGroup,
        [&](const QString &name) { announced << name; });
    // Read at start without a word: the first group is current.
    project.loadFilterGroups(filters);
    EXPECT_EQ(project.currentFilterGroupName(), QStringLiteral("Coarse"));
    EXPECT_TRUE(changes.seen.empty());
    // An unknown name changes nothing; a known one is logged, then announced.
    project.selectFilterGroup(QStringLiteral("Nowhere"));
    project.selectFilterGroup(QStringLiteral("Detail"));
    EXPECT_EQ(project.currentFilterGroupName(), QStringLiteral("Detail"));
    ASSERT_NE(project.currentFilterGroup(), nullptr);
    EXPECT_EQ(project.currentFilterGroup()->description, QStringLiteral("Detail"));
    EXPECT_EQ(changes.seen, std::vector<int> { ProjectManagement::ChangeFilterSelected });
    EXPECT_EQ(announced, QStringList { QStringLiteral("Detail") });

    struct Case
    {
        QStringList saved;
        QString current;
    };
    // The current group, second, renamed: the new second is current. Gone with no second
    // group left: the name stays, with no group behind it.
    const Case cases[] = {
        { { "Coarse", "Detail 2" }, "Detail 2" },
        { { "Coarse" }, "Detail 2" },
    };
    for (const Case &c : cases) {
        Tvl::Filter::FilterGroupCollection groups;
        for (const QString &name : c.saved)
            groups.add(Tvl::Filter::FilterGroup(name, QStringLiteral("me")));
        changes.seen.clear();
        project.setFilterGroups(groups);
        EXPECT_EQ(project.currentFilterGroupName(), c.current) << c.saved.join(',').toStdString();
        EXPECT_EQ(changes.seen, std::vector<int> { ProjectManagement::ChangeFilters });
    }
    EXPECT_EQ(project.currentFilterGroup(), nullptr);
    // Written into a folder made for them; the group no longer there leaves it.
    const QString written = dir.path() + QStringLiteral("/New/Filters");
    ASSERT_TRUE(project.saveFilterGroups(written));
    EXPECT_EQ(QDir(written).entryList(QDir::Files), QStringList { QStringLiteral("Coarse.xml") });
    ASSERT_TRUE(project.saveFilterGroups(filters));
    EXPECT_EQ(QDir(filters).entryList(QDir::Files), QStringList { QStringLiteral("Coarse.xml") });
}

namespace {

// Each group as its description and number of filters, in collection order.
QStringList groupsAndCounts(const Tvl::Filter::FilterGroupCollection &groups)
{
    QStringList out;
    for (const Tvl::Filter::FilterGroup &group : groups.groups)
        out << group.description + QLatin1Char('=') + QString::number(group.filters.size());
    return out;
}

} // namespace

TEST_F(ProjectManagementTest, MissingFilterFolderIsMadeWithTheBuiltInGroups)
{
    const QString filters = dir.path() + QStringLiteral("/Filters");
    ProjectManagement project;
    project.loadFilterGroups(filters);
    // Coarse and Detail: a cluster filter and three mean-height clips; the others one filter.
    EXPECT_EQ(groupsAndCounts(project.filterGroups()),
        QStringList(
            { "Tvl Coarse=4", "Tvl Detail=4", "Tvl High Detail (Spline)=1", "Tvl Overlap Fix=1" }));
    EXPECT_EQ(project.currentFilterGroupName(), QStringLiteral("Tvl Coarse"));
    EXPECT_EQ(QDir(filters).entryList(QDir::Files, QDir::Name),
        QStringList({ "Tvl Coarse.xml", "Tvl Detail.xml", "Tvl High Detail (Spline).xml",
            "Tvl Overlap Fix.xml" }));
}

TEST_F(ProjectManagementTest, ProjectSaveWritesTheCurrentFilterGroups)
{
    const QString filters = dir.path() + QStringLiteral("/Filters");
    const QStringList builtIn { "Tvl Coarse.xml", "Tvl Detail.xml", "Tvl High Detail (Spline).xml",
        "Tvl Overlap Fix.xml" };
    {
        ProjectManagement project;
        project.loadFilterGroups(filters);
        ASSERT_TRUE(project.createProject(setup()));
        Tvl::Filter::FilterGroupCollection changed;
        changed.add(project.filterGroups().groups[0]);
        Tvl::Filter::FilterGroup harbour(QStringLiteral("Harbour"), QStringLiteral("me"));
        harbour.filters.push_back(Tvl::Filter::createFilter(12));
        harbour.filters.push_back(Tvl::Filter::createFilter(12));
        changed.add(harbour);
        project.setFilterGroups(changed);
        // Kept in memory until the project is saved.
        EXPECT_EQ(QDir(filters).entryList(QDir::Files, QDir::Name), builtIn);
        ASSERT_TRUE(project.saveProject());
        EXPECT_EQ(QDir(filters).entryList(QDir::Files, QDir::Name),
            QStringList({ "Harbour.xml", "Tvl Coarse.xml" }));
    }
    ProjectManagement reloaded;
    reloaded.loadFilterGroups(filters);
    EXPECT_EQ(
        groupsAndCounts(reloaded.filterGroups()), QStringList({ "Harbour=2", "Tvl Coarse=4" }));

    // A project that never read the groups leaves the user's folder as it is.
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit() + "/data");
    const QString user = Tvl::Filter::FilterGroupCollection::filterFolder();
    ASSERT_TRUE(QDir().mkpath(user));
    ASSERT_TRUE(QFile::copy(
        filters + QStringLiteral("/Harbour.xml"), user + QStringLiteral("/Harbour.xml")));
    ProjectManagement unread;
    ASSERT_EQ(unread.openProject(indexPath(), nullptr) & ProjectManagement::OpenIndexFailed, 0);
    ASSERT_TRUE(unread.saveProject());
    EXPECT_EQ(QDir(user).entryList(QDir::Files), QStringList { QStringLiteral("Harbour.xml") });
}

TEST_F(ProjectManagementTest, CrsChangeIsLoggedOnce)
{
    ProjectManagement project;
    ASSERT_TRUE(project.createProject(setup()));
    Changes changes(project);
    project.setProjectCrs(Tvl::Math::CRSDef(28992));
    project.setProjectCrs(Tvl::Math::CRSDef(28992));
    EXPECT_EQ(changes.seen, std::vector<int> { ProjectManagement::ChangeCrs });
    EXPECT_TRUE(historyLines(historyPath()).last().endsWith(QStringLiteral(",Changed CRS To: 28992. ")));
    ProjectManagement reader;
    reader.openProject(indexPath(), nullptr);
    EXPECT_EQ(reader.getIndex().getProjectCrs(), Tvl::Math::CRSDef(28992));
}

TEST_F(ProjectManagementTest, FailedSaveIsReportedByClose)
{
    ProjectManagement project;
    ASSERT_TRUE(project.createProject(setup()));
    // A folder where the index should be cannot be replaced by a file.
    ASSERT_TRUE(QFile::remove(indexPath()));
    ASSERT_TRUE(QDir().mkpath(indexPath() + QStringLiteral("/blocked")));
    EXPECT_FALSE(project.saveProject());
    EXPECT_FALSE(project.lastError().isEmpty());
    EXPECT_FALSE(project.closeProject());
    EXPECT_FALSE(project.isOpen());
    EXPECT_TRUE(historyLines(historyPath())
                    .filter(QStringLiteral("Project could not be saved"))
                    .size()
        >= 1);
}

TEST_F(ProjectManagementTest, AHistoryLineThatCannotBeWrittenFailsTheSaveButTellsTheFilesWereWritten)
{
    // Where the history line lands: a full disk, and a file that cannot be opened (as root, a
    // read-only file opens; a folder at its path does not).
    for (const bool full : { true, false }) {
        SCOPED_TRACE(full ? "full disk" : "cannot be opened");
        makeProject();
        ASSERT_TRUE(QFile::remove(historyPath()));
        if (full)
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), historyPath()));
        else
            ASSERT_TRUE(QDir().mkpath(historyPath()));
        const QString settings = folder() + QStringLiteral("/ProjectSettings.ini");
        QFile::remove(settings);
        {
            ProjectManagement project;
            ASSERT_EQ(project.openProject(indexPath(), nullptr) & ~ProjectManagement::OpenNotClosed, 0);
            EXPECT_FALSE(project.saveProject());
            // The other files are there: the message says so, and names the history file.
            EXPECT_TRUE(QFileInfo::exists(settings));
            const QString error = project.lastError();
            EXPECT_TRUE(error.contains(QStringLiteral("Harbour.history.txt"))) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("its other files were written")))
                << error.toStdString();
            // Why the disk refused it, not only that it did.
            EXPECT_TRUE(error.contains(full ? QStringLiteral("No space left on device")
                                            : QStringLiteral("Is a directory")))
                << error.toStdString();
            project.closeProject(ProjectManagement::Closing::WriteNothing);
        }
        QFile::remove(historyPath());
        QDir(historyPath()).removeRecursively();
        QDir(folder()).removeRecursively();
    }
}

TEST_F(ProjectManagementTest, RemovingAnUnknownNameStillTrashesItsFiles)
{
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit() + "/data");
    ProjectManagement project;
    ASSERT_TRUE(project.createProject(setup()));
    for (const char *name : { "line7.hull", "line7.track", "line7.tvlres", "line70.tvlres" }) {
        QFile file(folder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Changes changes(project);
    const int before = historyLines(historyPath()).size();
    EXPECT_TRUE(project.removeFiles({ QStringLiteral("line7.tvlres") }).empty());
    EXPECT_TRUE(changes.seen.empty());
    EXPECT_EQ(historyLines(historyPath()).size(), before);
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/line7.hull")));
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/line7.track")));
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/line7.tvlres")));
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/line70.tvlres")));
}

// On a full disk the index without the file cannot be written: the index keeps its old bytes,
// the point file and its hull and track stay where that index finds them, and the failure names
// the index; or the new index is whole and they go to the trash. With room again they go.
TEST_F(ProjectManagementTest, FilesRemovedOnAFullDiskStayWhileTheIndexNamesThem)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    qputenv("XDG_DATA_HOME", disk.filePath(QStringLiteral("data")).toLocal8Bit());
    ProjectManagement project;
    ASSERT_NO_FATAL_FAILURE(createLineProject(project, disk.filePath(QString())));
    const QString index = project.getIndexFilePath();
    const QByteArray indexBefore = Tvl::Testing::fileBytes(index);
    const QStringList kept = lineFiles(project);
    ASSERT_FALSE(kept.filter(QStringLiteral(".tvlres")).isEmpty());

    // The entry's spatial file is deleted once the index without it is written; held open, its
    // pages stay taken and the disk full.
    QFile spatial(project.getProjectFolder() + QStringLiteral("/line1.spatial"));
    ASSERT_TRUE(spatial.open(QIODevice::ReadOnly));
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QString failure;
        project.removeFiles({ QStringLiteral("line1.tvlres") }, &failure);
        disk.makeRoom();
        if (freeBytes > 0 && failure.isEmpty()) {
            EXPECT_EQ(Tvl::Testing::fileBytes(index), project.getIndex().toBytes());
            break;
        }
        EXPECT_TRUE(failure.startsWith(index + QStringLiteral(": "))) << failure.toStdString();
        EXPECT_EQ(Tvl::Testing::fileBytes(index), indexBefore);
        for (const QString &path : kept)
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }

    QString failure;
    project.removeFiles({ QStringLiteral("line1.tvlres") }, &failure);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(index), project.getIndex().toBytes());
    EXPECT_NE(project.getIndex().toBytes(), indexBefore);
    for (const QString &path : kept)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
    qunsetenv("XDG_DATA_HOME");
}

// Removed on a full disk, the files stay while the index on disk names them; the next save that
// writes the index without them moves them to the recycle bin and deletes the spatial file. A
// file added again under the name before that save is the project's and stays.
TEST_F(ProjectManagementTest, FilesRemovedOnAFullDiskReachTheRecycleBinWithTheNextSave)
{
    for (const bool addedAgain : { false, true }) {
        SCOPED_TRACE(addedAgain ? "added again before the save" : "saved");
        Tvl::Testing::FullDisk disk(
            dir.filePath(addedAgain ? QStringLiteral("again") : QStringLiteral("disk")),
            4 * 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        qputenv("XDG_DATA_HOME", disk.filePath(QStringLiteral("data")).toLocal8Bit());
        ProjectManagement project;
        ASSERT_NO_FATAL_FAILURE(createLineProject(project, disk.filePath(QString())));
        const QStringList kept = lineFiles(project);
        ASSERT_FALSE(kept.filter(QStringLiteral(".tvlres")).isEmpty());
        const QString spatialPath = project.getProjectFolder() + QStringLiteral("/line1.spatial");
        ASSERT_TRUE(QFileInfo::exists(spatialPath));
        {
            // Held open while the disk is full, so that its pages stay taken.
            QFile spatial(spatialPath);
            ASSERT_TRUE(spatial.open(QIODevice::ReadOnly));
            ASSERT_TRUE(disk.leaveFree(0));
            QString failure;
            project.removeFiles({ QStringLiteral("line1.tvlres") }, &failure);
            EXPECT_TRUE(failure.startsWith(project.getIndexFilePath() + QStringLiteral(": ")))
                << failure.toStdString();
            EXPECT_FALSE(project.saveProject());
            for (const QString &path : kept)
                EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
            EXPECT_TRUE(QFileInfo::exists(spatialPath));
        }
        disk.makeRoom();
        if (addedAgain) {
            AddFilesSetup s = setup();
            s.parentFolder = disk.filePath(QString());
            s.files = QStringList { dir.filePath(QStringLiteral("line1.tvlres")) };
            s.newProject = false;
            ASSERT_EQ(project.addFiles(s, nullptr).status, 0) << project.lastError().toStdString();
        }

        EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
        EXPECT_EQ(project.getIndex().findFileByName(QStringLiteral("line1.tvlres"))
                != project.getIndex().end(),
            addedAgain);
        for (const QString &path : kept) {
            EXPECT_EQ(QFileInfo::exists(path), addedAgain) << path.toStdString();
            // The trash of the disk's own mount (Qt's choice beside the user's for another disk).
            QStringList trashed;
            QDirIterator found(disk.filePath(QString()), { QFileInfo(path).fileName() },
                QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (found.hasNext())
                trashed << found.next();
            EXPECT_EQ(trashed.filter(QStringLiteral("/files/")).size(), addedAgain ? 0 : 1)
                << trashed.join(' ').toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(spatialPath), addedAgain);
        EXPECT_TRUE(project.closeProject()) << project.lastError().toStdString();
        qunsetenv("XDG_DATA_HOME");
    }
}

// A removal whose index could not be written leaves the index on disk naming the file: the
// project closed on that full disk opens again with the file and its pings. Once the index
// without it is written, its spatial file goes too.
TEST_F(ProjectManagementTest, AFileWhoseRemovalCouldNotBeSavedOpensAgainWithItsPings)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    qputenv("XDG_DATA_HOME", disk.filePath(QStringLiteral("data")).toLocal8Bit());
    QString index;
    QString spatial;
    {
        ProjectManagement project;
        ASSERT_NO_FATAL_FAILURE(createLineProject(project, disk.filePath(QString())));
        index = project.getIndexFilePath();
        spatial = project.getProjectFolder() + QStringLiteral("/line1.spatial");
        // Held open, the spatial file keeps its pages taken should it be deleted.
        QFile held(spatial);
        ASSERT_TRUE(held.open(QIODevice::ReadOnly));
        ASSERT_TRUE(disk.leaveFree(0));
        QString failure;
        project.removeFiles({ QStringLiteral("line1.tvlres") }, &failure);
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_FALSE(project.closeProject());
        disk.makeRoom();
    }

    ProjectManagement reopened;
    ASSERT_EQ(reopened.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    Tvl::Sp::Index &entries = reopened.getIndex();
    const auto entry = entries.findFileByName(QStringLiteral("line1.tvlres"));
    ASSERT_NE(entry, entries.end());
    Tvl::Sp::FileQueryResults pings;
    ASSERT_TRUE(entries.readPingsOfFile(pings, entry->first));
    EXPECT_EQ(pings[0].values.size(), 2u);

    QString failure;
    reopened.removeFiles({ QStringLiteral("line1.tvlres") }, &failure);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(spatial));
    EXPECT_TRUE(reopened.closeProject()) << reopened.lastError().toStdString();
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(ProjectManagementTest, SourceShortcutOnlyForAFolder)
{
    RecordingShortcuts shortcuts;
    ProjectManagement project(nullptr, &shortcuts);
    project.createSourceShortcut(dir.path() + QStringLiteral("/none"));
    EXPECT_TRUE(shortcuts.links.isEmpty());
    project.createSourceShortcut(dir.path());
    EXPECT_EQ(shortcuts.links,
        QStringList { QStringLiteral("Source.lnk=") + dir.path() + QStringLiteral("=Source") });
}

TEST_F(ProjectManagementTest, RenameMovesFilesAndFolder)
{
    makeProject();
    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    EXPECT_TRUE(project.renameProject(QStringLiteral("  Harbour ")).isEmpty()); // same, trimmed
    EXPECT_TRUE(project.renameProject(QStringLiteral("*?|")).isEmpty());
    EXPECT_TRUE(project.isOpen());

    const QString renamed = project.renameProject(QStringLiteral(" Quay:North "));
    const QString newFolder = dir.path() + QStringLiteral("/QuayNorth");
    EXPECT_EQ(renamed, newFolder + QStringLiteral("/QuayNorth.index"));
    EXPECT_FALSE(project.isOpen());
    EXPECT_FALSE(QFileInfo::exists(folder()));
    for (const char *name : { "QuayNorth.index", "QuayNorth.grid", "QuayNorth.history.txt" })
        EXPECT_TRUE(QFileInfo::exists(newFolder + QLatin1Char('/') + QLatin1String(name))) << name;
    // No thumbnail was there; none appears.
    EXPECT_FALSE(QFileInfo::exists(newFolder + QStringLiteral("/QuayNorth.png")));

    EXPECT_EQ(project.openProject(renamed, nullptr), 0);
    EXPECT_EQ(project.getProjectName(), QStringLiteral("QuayNorth"));
}

// Another program moves the open project's folder: neither a save nor the close makes the folder
// again at its old place, the user is told it is gone, and the moved project opens without the
// lock of the first (in the same process, which a stale lock would give as another instance).
TEST_F(ProjectManagementTest, AFolderMovedWhileOpenIsNotMadeAgainAndOpensWhereItWent)
{
    makeProject();
    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    const QString moved = dir.path() + QStringLiteral("/Moved");
    ASSERT_TRUE(QDir().rename(folder(), moved));

    const QString gone = QStringLiteral("The project folder %1 is gone: another program moved, "
                                        "renamed or removed it. Nothing was saved, so that no "
                                        "folder is made again there; open the project where it "
                                        "is now.")
                             .arg(QDir::toNativeSeparators(folder()));
    EXPECT_FALSE(project.saveProject());
    EXPECT_EQ(project.lastError(), gone);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    // Nor by a dialog asking where exports, logs or edit states go.
    EXPECT_EQ(project.getExportFolder(), folder() + QStringLiteral("/Export"));
    project.getLogFolder();
    project.getEditStatesFolder();
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_FALSE(project.closeProject());
    EXPECT_EQ(project.lastError(), gone);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_FALSE(QFileInfo::exists(moved + QStringLiteral("/Harbour.index.lock")));

    ProjectManagement again;
    const int flags = again.openProject(moved + QStringLiteral("/Harbour.index"), nullptr);
    EXPECT_EQ(flags
            & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenInOtherInstance
                | ProjectManagement::OpenInUseByOther),
        0);
    EXPECT_TRUE(again.saveProject()) << again.lastError().toStdString();
    EXPECT_TRUE(again.closeProject());
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

// Copies a folder with everything in it, as a move to another file system does before it
// removes the original.
bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry :
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Another program moves the open project's folder to another file system (a copy, then the
// original removed) and another instance takes a lock at the old path: the project opens where
// the folder went without being told it is in use, and neither close removes the other lock.
TEST_F(ProjectManagementTest, AFolderCopiedAwayWhileOpenTakesItsLockAlong)
{
    makeProject();
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/sweldra-project-XXXXXX"));
    ASSERT_TRUE(otherDisk.isValid());
    const QString moved = otherDisk.path() + QStringLiteral("/Harbour");
    const QString lock = QStringLiteral("/Harbour.index.lock");
    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    ASSERT_TRUE(copyTree(folder(), moved));
    ASSERT_TRUE(QFileInfo::exists(moved + lock));
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder()));
    QLockFile other(folder() + lock);
    ASSERT_TRUE(other.tryLock(0));
    QFile otherFile(folder() + lock);
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    const QByteArray otherContent = otherFile.readAll();
    otherFile.close();

    const int flags = project.openProject(moved + QStringLiteral("/Harbour.index"), nullptr);
    EXPECT_EQ(flags
            & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenInOtherInstance
                | ProjectManagement::OpenInUseByOther),
        0);
    EXPECT_TRUE(project.isOpen());
    EXPECT_TRUE(QFileInfo::exists(moved + lock));
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(otherFile.readAll(), otherContent);
    otherFile.close();

    // A second project of this process still finds the moved one in use.
    {
        ProjectManagement second;
        EXPECT_NE(second.openProject(moved + QStringLiteral("/Harbour.index"), nullptr)
                & (ProjectManagement::OpenInOtherInstance | ProjectManagement::OpenInUseByOther),
            0);
        second.closeProject(ProjectManagement::Closing::WriteNothing);
    }
    EXPECT_TRUE(QFileInfo::exists(moved + lock));

    EXPECT_TRUE(project.closeProject());
    EXPECT_FALSE(QFileInfo::exists(moved + lock));
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(otherFile.readAll(), otherContent);
}

// The lock file of a live instance may name this process: one in another PID namespace of this
// machine (a container, a sandbox) has the same number and host name. Only a lock nobody holds
// open is taken over; another host's lock, a held one, and the file of a lock left by a folder
// copied while it was open elsewhere each end as the user expects.
TEST_F(ProjectManagementTest, ALockNamingThisProcessIsTakenOnlyWhenNobodyHoldsIt)
{
    makeProject();
    const QString lockPath = folder() + QStringLiteral("/Harbour.index.lock");
    QByteArray ownContent;
    {
        QLockFile own(dir.path() + QStringLiteral("/own.lock"));
        ASSERT_TRUE(own.tryLock(0));
        QFile file(dir.path() + QStringLiteral("/own.lock"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ownContent = file.readAll();
    }
    QList<QByteArray> otherHostLines = ownContent.split('\n');
    ASSERT_GE(otherHostLines.size(), 3);
    otherHostLines[2] = "survey-vessel-2";
    const QByteArray otherHost = otherHostLines.join('\n');
    QList<QByteArray> deadLines = ownContent.split('\n');
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    deadLines[0] = QByteArray::number(qint64(gone));
    const QByteArray dead = deadLines.join('\n');

    struct Case
    {
        const char *what;
        QByteArray content;
        bool heldOpen;
        bool inUse;
    };
    const Case cases[] = {
        { "this process's number, held by a live instance", ownContent, true, true },
        { "this process's number on another host", otherHost, false, true },
        { "this process's number, held by nobody (a carried copy)", ownContent, false, false },
        { "a process that ended", dead, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lockPath);
        {
            QFile file(lockPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.content), c.content.size());
        }
        int holder = -1;
        if (c.heldOpen) {
            holder = ::open(QFile::encodeName(lockPath).constData(), O_RDWR);
            ASSERT_GE(holder, 0);
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
        ProjectManagement project;
        const int flags = project.openProject(indexPath(), nullptr);
        EXPECT_EQ((flags
                      & (ProjectManagement::OpenInOtherInstance
                          | ProjectManagement::OpenInUseByOther))
                != 0,
            c.inUse);
        project.closeProject(ProjectManagement::Closing::WriteNothing);
        if (c.inUse) {
            QFile file(lockPath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.content);
        } else {
            EXPECT_FALSE(QFileInfo::exists(lockPath));
        }
        if (holder >= 0)
            ::close(holder);
    }
}

namespace {

// Marks a file as one nobody may remove (root included) for as long as it lives.
class UnremovableFile
{
public:
    explicit UnremovableFile(const QString &path)
        : m_handle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        int flags = 0;
        m_set = m_handle >= 0 && ::ioctl(m_handle, FS_IOC_GETFLAGS, &flags) == 0
            && ::ioctl(m_handle, FS_IOC_SETFLAGS, &(flags |= FS_IMMUTABLE_FL)) == 0;
    }
    ~UnremovableFile()
    {
        int flags = 0;
        if (m_set && ::ioctl(m_handle, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_handle, FS_IOC_SETFLAGS, &flags);
        }
        if (m_handle >= 0)
            ::close(m_handle);
    }
    UnremovableFile(const UnremovableFile &) = delete;
    UnremovableFile &operator=(const UnremovableFile &) = delete;
    bool isSet() const { return m_set; }

private:
    int m_handle;
    bool m_set = false;
};

} // namespace

// A dead lock nobody can remove (another account's, in a folder that lets only its owner remove
// it) keeps no open from going on; the instance that goes on holds the project all the same, so
// a second one opened meanwhile is told it is in use, and once the first closes the next open
// goes on again.
TEST_F(ProjectManagementTest, ADeadLockThatStaysIsHeldByTheInstanceThatGoesOn)
{
    makeProject();
    const QString lockPath = folder() + QStringLiteral("/Harbour.index.lock");
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    {
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(qint64(gone)) + "\nsweldra\n"
            + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    const UnremovableFile stays(lockPath);
    if (!stays.isSet())
        GTEST_SKIP() << "the disk or this account cannot mark a file as unremovable";
    constexpr int inUse = ProjectManagement::OpenInOtherInstance | ProjectManagement::OpenInUseByOther;
    {
        ProjectManagement first;
        ASSERT_EQ(first.openProject(indexPath(), nullptr) & inUse, 0);
        ASSERT_TRUE(QFileInfo::exists(lockPath));
        ProjectManagement second;
        EXPECT_NE(second.openProject(indexPath(), nullptr) & inUse, 0);
        second.closeProject(ProjectManagement::Closing::WriteNothing);
        first.closeProject(ProjectManagement::Closing::WriteNothing);
    }
    ProjectManagement third;
    EXPECT_EQ(third.openProject(indexPath(), nullptr) & inUse, 0);
    third.closeProject(ProjectManagement::Closing::WriteNothing);
}

// The new name is the folder's and the files' as typed: letters of any script stay, a change of
// case alone is made (where the disk ignores case the new names are the old files' own), dots
// alone are no name. Only the characters no file name may hold are left out.
TEST_F(ProjectManagementTest, RenameKeepsTheNameAsTyped)
{
    struct Case
    {
        QString typed;
        QString name; // empty: refused, the project stays as it is
    };
    const Case cases[] = {
        { QString::fromUtf8("Quay 港口"), QString::fromUtf8("Quay 港口") },
        { QString::fromUtf8("Ålesund"), QString::fromUtf8("Ålesund") },
        { QString::fromUtf8("港口"), QString::fromUtf8("港口") },
        { QStringLiteral("HARBOUR"), QStringLiteral("HARBOUR") },
        { QStringLiteral("Quay:North"), QStringLiteral("QuayNorth") },
        { QStringLiteral("Quay :"), QStringLiteral("Quay") },
        { QStringLiteral("Survey..2"), QStringLiteral("Survey..2") },
        { QStringLiteral(".."), QString() },
        { QStringLiteral("."), QString() },
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString parent = dir.filePath(QStringLiteral("case%1").arg(++made));
        const QString index = parent + QStringLiteral("/Harbour/Harbour.index");
        {
            AddFilesSetup s = setup();
            s.parentFolder = parent;
            ProjectManagement maker;
            ASSERT_TRUE(maker.createProject(s));
            ASSERT_TRUE(Tvl::Grid::GridFile(maker.getGrid()).write(maker.getGridFilePath()));
            ASSERT_TRUE(maker.closeProject());
        }
        ProjectManagement project;
        ASSERT_EQ(project.openProject(index, nullptr), 0);
        const QString renamed = project.renameProject(c.typed);
        const QStringList folders = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        if (c.name.isEmpty()) {
            EXPECT_TRUE(renamed.isEmpty());
            EXPECT_TRUE(project.isOpen());
            EXPECT_EQ(folders, QStringList { QStringLiteral("Harbour") });
            EXPECT_TRUE(QFileInfo::exists(index));
            continue;
        }
        const QString newFolder = parent + QLatin1Char('/') + c.name;
        EXPECT_EQ(renamed, newFolder + QLatin1Char('/') + c.name + QStringLiteral(".index"));
        EXPECT_EQ(folders, QStringList { c.name });
        for (const char *suffix : { ".index", ".grid", ".history.txt" })
            EXPECT_TRUE(QDir(newFolder).entryList().contains(c.name + QLatin1String(suffix)))
                << suffix;
        EXPECT_EQ(project.openProject(renamed, nullptr), 0);
        EXPECT_EQ(project.getProjectName(), c.name);
        project.closeProject();
    }
}

TEST_F(ProjectManagementTest, RenameRefusedByAnExistingFile)
{
    makeProject();
    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    QFile(folder() + QStringLiteral("/Quay.grid")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(project.renameProject(QStringLiteral("Quay")).isEmpty());
    EXPECT_TRUE(project.isOpen());
    EXPECT_TRUE(QFileInfo::exists(indexPath()));
    // Also a file whose name differs in case alone, on a disk that tells the two apart.
    QFile(folder() + QStringLiteral("/HARBOUR.grid")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(project.renameProject(QStringLiteral("HARBOUR")).isEmpty());
    EXPECT_TRUE(project.isOpen());
    EXPECT_TRUE(QFileInfo::exists(indexPath()));
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/Harbour.grid")));
}

// A rename that fails halfway takes the done ones back: the project opens as before.
TEST_F(ProjectManagementTest, HalfFailedRenameIsTakenBack)
{
    makeProject();
    ProjectManagement project;
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    // Index and grid rename, then the history's rename fails: its file is gone.
    project.historyLog().close();
    QFile::remove(folder() + QStringLiteral("/Harbour.history.txt"));
    EXPECT_TRUE(project.renameProject(QStringLiteral("Quay")).isEmpty());
    EXPECT_FALSE(project.isOpen());
    EXPECT_TRUE(QFileInfo::exists(indexPath()));
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/Harbour.grid")));
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/Quay.index")));
    EXPECT_EQ(project.openProject(indexPath(), nullptr) & ProjectManagement::OpenIndexFailed, 0);
}

// A program killed while it held the project leaves a stale lock: the next open takes it over
// and warns only of the unclosed history.
TEST_F(ProjectManagementTest, LockOfAKilledProgramIsTakenOver)
{
    makeProject();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(indexPath() + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            ::_exit(2);
        QFile history(historyPath());
        history.open(QIODevice::Append);
        history.write("#OPENED,2026-01-01 10:00:00,Harbour\r\n");
        history.close();
        for (;;)
            ::pause();
    }
    QDeadlineTimer deadline(10000);
    while (!historyLines(historyPath()).last().startsWith(QStringLiteral("#OPENED"))
        && !deadline.hasExpired())
        QThread::msleep(10);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(QFileInfo::exists(indexPath() + QStringLiteral(".lock")));

    ProjectManagement project;
    EXPECT_EQ(project.openProject(indexPath(), nullptr), ProjectManagement::OpenNotClosed);
}

// Validation tiles and planned lines live in the project folder: read on open, written on
// save, forgotten on close.
TEST_F(ProjectManagementTest, ValidationTilesAndPlannedLinesFollowTheProject)
{
    makeProject();
    {
        QSettings ini(folder() + QStringLiteral("/ValidationRectangles.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ValidationRectangleContainer/ProjectName"), "Harbour");
        ini.setValue(QStringLiteral("ValidationRectangleContainer/CreationTime"),
            QDateTime::currentDateTime());
        ini.setValue(QStringLiteral("ValidationRectangleContainer/RectangleCount"), 1);
        ini.setValue(QStringLiteral("ValidationRectangles/ValRect-0/PointCount"), 12);
        ini.setValue(QStringLiteral("ValidationRectangles/ValRect-0/Width"), 10.0);
        ini.setValue(QStringLiteral("ValidationRectangles/ValRect-0/Height"), 10.0);
    }
    ProjectManagement project;
    project.openProject(indexPath(), nullptr);
    ASSERT_EQ(project.validationRectangles().rectangles().size(), 1u);
    EXPECT_EQ(project.getValidationRectanglesFilePath(),
        folder() + QStringLiteral("/ValidationRectangles.ini"));
    project.validationRectangles().selectByLabel(QStringLiteral(" [0, 0]"));
    EXPECT_TRUE(project.saveProject());
    EXPECT_TRUE(QFileInfo::exists(folder() + QStringLiteral("/PlannedLines.csv")));
    EXPECT_TRUE(project.closeProject());
    EXPECT_TRUE(project.validationRectangles().rectangles().empty());

    ValidationRectangleContainer written;
    ASSERT_TRUE(written.load(folder() + QStringLiteral("/ValidationRectangles.ini")));
    EXPECT_EQ(written.selectedIndex(), 0);
}

TEST_F(ProjectManagementTest, GeoLocatorsAreSavedReadAndEmptiedWithTheProject)
{
    makeProject();
    ProjectManagement project;
    std::vector<int> announced;
    QObject::connect(&project.geoLocators(), &Tvl::GL::GLCollectionWrapper::changed,
        [&announced](int change) { announced.push_back(change); });
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    EXPECT_EQ(announced, std::vector<int> { 1 });
    Tvl::GL::GeoLocCollection *collection = project.geoLocators().lockCollection(true);
    collection->add(Tvl::GL::GeoLocator(
        QStringLiteral("Wreck"), 0, Tvl::Math::Point3D(155000.0, 463000.0, -7.5)));
    project.geoLocators().unlockAndNotify();
    announced.clear();
    ASSERT_TRUE(project.closeProject());

    const QString file = folder() + QStringLiteral("/GeoLocators.csv");
    Tvl::GL::GeoLocCollection saved;
    ASSERT_TRUE(saved.readFile(file));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.itemAt(0)->description(), QStringLiteral("Wreck"));
    EXPECT_TRUE(project.geoLocators().copy().isEmpty());
    EXPECT_FALSE(announced.empty());

    announced.clear();
    ASSERT_EQ(project.openProject(indexPath(), nullptr), 0);
    EXPECT_EQ(announced, std::vector<int> { 1 });
    const Tvl::GL::GeoLocCollection reopened = project.geoLocators().copy();
    ASSERT_EQ(reopened.count(), 1);
    EXPECT_EQ(reopened.itemAt(0)->description(), QStringLiteral("Wreck"));

    // A second project shows none of the first's.
    AddFilesSetup other = setup();
    other.projectName = QStringLiteral("Basin");
    announced.clear();
    ASSERT_TRUE(project.createProject(other));
    EXPECT_TRUE(project.geoLocators().copy().isEmpty());
    EXPECT_FALSE(announced.empty());
    EXPECT_EQ(announced.back(), 1);
}

TEST_F(ProjectManagementTest, GeoLocatorChangesAreProjectChanges)
{
    ProjectManagement project;
    Changes changes(project);
    Tvl::GL::GLCollectionWrapper &wrapper = project.geoLocators();
    for (const int change : { 1, 2, 3, 0, 4 })
        emit wrapper.changed(change);
    EXPECT_EQ(changes.seen,
        (std::vector<int> { ProjectManagement::ChangeGeoLocatorData,
            ProjectManagement::ChangeGeoLocatorSelection,
            ProjectManagement::ChangeGeoLocatorVisibility }));
    EXPECT_EQ(ProjectManagement::ChangeGeoLocatorData, 0x1000);
    EXPECT_EQ(ProjectManagement::ChangeGeoLocatorSelection, 0x2000);
    EXPECT_EQ(ProjectManagement::ChangeGeoLocatorVisibility, 0x4000);
}

// On a full disk the save answers false and names each file it could not write with the
// system's reason; the files stay as they were, and with room again the project saves.
TEST_F(ProjectManagementTest, ASaveOnAFullDiskNamesEachFileAndKeepsThem)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    AddFilesSetup s = setup();
    s.parentFolder = disk.filePath(QStringLiteral(""));
    ProjectManagement project;
    ASSERT_TRUE(project.createProject(s));
    ASSERT_TRUE(project.saveProject()) << project.lastError().toStdString();
    const QString index = project.getIndexFilePath();
    const QString locators = project.getGeoLocatorsFilePath();
    const QString settings = project.getProjectSettingsFilePath();
    const QByteArray indexBefore = Tvl::Testing::fileBytes(index);
    const QByteArray locatorsBefore = Tvl::Testing::fileBytes(locators);
    const QByteArray settingsBefore = Tvl::Testing::fileBytes(settings);
    ASSERT_FALSE(settingsBefore.isEmpty());

    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        EXPECT_FALSE(project.saveProject());
        disk.makeRoom();
        const QString error = project.lastError();
        // Every line names its file.
        for (const QString &line : error.split(QLatin1Char('\n')))
            EXPECT_TRUE(line.startsWith(disk.filePath(QString()))) << line.toStdString();
        if (freeBytes == 0) {
            EXPECT_TRUE(error.contains(index + QStringLiteral(": No space left on device")))
                << error.toStdString();
            EXPECT_TRUE(error.contains(locators + QStringLiteral(": No space left on device")))
                << error.toStdString();
            EXPECT_TRUE(error.contains(settings + QStringLiteral(": "))) << error.toStdString();
        }
        EXPECT_EQ(Tvl::Testing::fileBytes(index), indexBefore);
        EXPECT_EQ(Tvl::Testing::fileBytes(locators), locatorsBefore);
        EXPECT_EQ(Tvl::Testing::fileBytes(settings), settingsBefore);
    }

    EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
    EXPECT_TRUE(project.closeProject());
}

// The thumbnail on a full disk: the old picture stays and the save names it, or the new one
// landed whole.
TEST_F(ProjectManagementTest, AThumbnailThatCannotBeWrittenKeepsTheOldOneAndIsNamed)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    AddFilesSetup s = setup();
    s.parentFolder = disk.filePath(QStringLiteral(""));
    SolidThumbnail thumbnails;
    ProjectManagement project(&thumbnails);
    ASSERT_TRUE(project.createProject(s));
    ASSERT_TRUE(project.saveProject()) << project.lastError().toStdString();
    const QString thumbnail = project.getThumbnailFilePath();
    const QByteArray wanted = Tvl::Testing::fileBytes(thumbnail);
    ASSERT_TRUE(wanted.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(wanted).size(), QSize(125, 125));
    const QByteArray old("an older thumbnail");

    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        Tvl::Testing::putFileBytes(thumbnail, old);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        EXPECT_FALSE(project.saveProject());
        disk.makeRoom();
        const QStringList lines = project.lastError().split(QLatin1Char('\n'));
        const bool named = std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
            return line.startsWith(thumbnail + QStringLiteral(": ")) && line.size() > thumbnail.size() + 2;
        });
        EXPECT_EQ(Tvl::Testing::fileBytes(thumbnail), named ? old : wanted);
        if (freeBytes == 0) {
            EXPECT_TRUE(named) << project.lastError().toStdString();
        }
    }
    EXPECT_TRUE(QDir(project.getProjectFolder())
                    .entryList({ QStringLiteral("*.png*") }, QDir::Files | QDir::Hidden)
            == QStringList { QFileInfo(thumbnail).fileName() });
    EXPECT_TRUE(project.saveProject()) << project.lastError().toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(thumbnail), wanted);
    EXPECT_TRUE(project.closeProject());
}

// A filter group file that does not read (cut, zeroed, garbage) is no group the user removed:
// the project's save leaves it where it is, while the file of a removed group still goes.
TEST_F(ProjectManagementTest, AFilterGroupFileThatDoesNotReadIsLeftByTheSave)
{
    const QString filters = dir.path() + QStringLiteral("/Filters");
    ASSERT_TRUE(QDir().mkpath(filters));
    for (const char *name : { "Coarse", "Removed" })
        ASSERT_TRUE(Tvl::Filter::FilterGroup(QString::fromLatin1(name), QStringLiteral("me"))
                        .writeXml(filters + QLatin1Char('/') + QString::fromLatin1(name)
                            + QStringLiteral(".xml")));
    QFile coarse(filters + QStringLiteral("/Coarse.xml"));
    ASSERT_TRUE(coarse.open(QIODevice::ReadOnly));
    const QByteArray whole = coarse.readAll();
    coarse.close();
    const std::pair<const char *, QByteArray> damaged[]
        = { { "Cut.xml", whole.left(whole.size() / 2) }, { "Zeroed.xml", QByteArray(64, '\0') },
              { "Garbage.xml", QByteArray("\x89PNG\r\n\x1a\n") } };
    for (const auto &[name, bytes] : damaged) {
        QFile out(filters + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    ProjectManagement project;
    project.loadFilterGroups(filters);
    ASSERT_EQ(groupsAndCounts(project.filterGroups()), QStringList({ "Coarse=0", "Removed=0" }));
    ASSERT_TRUE(project.createProject(setup()));
    Tvl::Filter::FilterGroupCollection kept;
    kept.add(project.filterGroups().groups[0]);
    project.setFilterGroups(kept);
    ASSERT_TRUE(project.saveProject());
    EXPECT_EQ(QDir(filters).entryList(QDir::Files, QDir::Name),
        QStringList({ "Coarse.xml", "Cut.xml", "Garbage.xml", "Zeroed.xml" }));
    for (const auto &[name, bytes] : damaged) {
        QFile in(filters + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), bytes) << name;
    }
}

// A group made again under the name of a file that did not read (the user sees the group gone
// and makes it anew) is saved, and the file it replaces is kept aside whole first.
TEST_F(ProjectManagementTest, AGroupSavedOverAFileThatDidNotReadKeepsThatFileAside)
{
    const QString filters = dir.path() + QStringLiteral("/Filters");
    ASSERT_TRUE(QDir().mkpath(filters));
    const QByteArray cut("<?xml version=\"1.0\"?>\n<FilterGroup Description=\"Harbour\" Own");
    {
        QFile out(filters + QStringLiteral("/Harbour.xml"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(cut), cut.size());
    }
    ProjectManagement project;
    project.loadFilterGroups(filters);
    ASSERT_TRUE(project.filterGroups().groups.empty());
    ASSERT_TRUE(project.createProject(setup()));
    Tvl::Filter::FilterGroupCollection made;
    made.add(Tvl::Filter::FilterGroup(QStringLiteral("Harbour"), QStringLiteral("me")));
    project.setFilterGroups(made);
    ASSERT_TRUE(project.saveProject());

    Tvl::Filter::FilterGroup saved;
    EXPECT_TRUE(saved.readXml(filters + QStringLiteral("/Harbour.xml")));
    const QStringList aside
        = QDir(filters).entryList({ QStringLiteral("Harbour.xml.unreadable-*") }, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(Tvl::Testing::fileBytes(filters + QLatin1Char('/') + aside.front()), cut);
    EXPECT_TRUE(project.closeProject());
}
