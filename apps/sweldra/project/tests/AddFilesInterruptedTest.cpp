#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "WriterFixtures.h"

#include "decode/registry/ResultFileReader.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <map>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using WriterFixtures::makePing;

namespace {

constexpr const char *childFolderVariable = "TVL_ADDFILES_CHILD_FOLDER";

// pings x 8 soundings along a line at y0.
QString makeLine(const QString &path, double y0, int pings)
{
    std::vector<Tvl::Data::PingResult> list;
    list.reserve(size_t(pings));
    for (int p = 0; p < pings; ++p) {
        std::vector<std::pair<std::pair<double, double>, double>> beams;
        for (int b = 0; b < 8; ++b)
            beams.push_back({ { p * 0.2, y0 + b * 0.5 }, -10.0 - 0.1 * b });
        list.push_back(makePing(1.7e9 + p, p * 0.2, y0 + 2.0, beams));
    }
    EXPECT_TRUE(WriterFixtures::writeResultFile(path, list));
    return path;
}

int pingCount(const QString &path)
{
    Tvl::Decode::ResultFileReader reader(1, false);
    if (!reader.open(path))
        return -1;
    Tvl::Data::PingResult ping;
    int count = 0;
    while (reader.readNextPing(ping))
        ++count;
    return count;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

AddFilesSetup setupFor(const QString &parent, const QStringList &files, bool newProject)
{
    AddFilesSetup s;
    s.parentFolder = parent;
    s.projectName = QStringLiteral("Kept");
    s.gridCellSize = 1.0;
    s.files = files;
    s.newProject = newProject;
    s.reimportExisting = !newProject;
    return s;
}

QString indexOf(const QString &parent)
{
    return parent + QStringLiteral("/Kept/Kept.index");
}

// The kinds of file an import writes for a line.
const char *const lineFileKinds[] = { "tvlres", "hull", "spatial", "track", "filegrid" };

// A project "Kept" under parent made from one line of 40 pings, src/first.tvlres under root;
// the line's path, empty when the import failed.
QString projectOfOneLine(
    ProjectManagement &project, const QString &root, const QString &parent, bool copied = false)
{
    const QString sources = root + QStringLiteral("/src");
    if (!QDir().mkpath(sources))
        return QString();
    const QString line = makeLine(sources + QStringLiteral("/first.tvlres"), -20.0, 40);
    AddFilesSetup made = setupFor(parent, { line }, true);
    made.includeRejected = copied;
    return project.addFiles(made, nullptr).status == 0 ? line : QString();
}

// The project closed and opened again, its index read.
bool openedAgain(ProjectManagement &project, const QString &parent)
{
    return project.closeProject()
        && (project.openProject(indexOf(parent), nullptr) & ProjectManagement::OpenIndexFailed) == 0;
}

// In this session and the next, the line first.tvlres of the project under parent has an entry
// of points soundings and a point file of pings pings, read whole by a rebuild.
void expectLineWhole(ProjectManagement &project, const QString &parent, quint32 points, int pings)
{
    for (const bool reopened : { false, true }) {
        SCOPED_TRACE(reopened ? "opened again" : "same session");
        if (reopened) {
            ASSERT_TRUE(openedAgain(project, parent));
        }
        const auto entry = project.getIndex().findFileByName(QStringLiteral("first.tvlres"));
        ASSERT_NE(entry, project.getIndex().end());
        EXPECT_EQ(entry->second.pointCount, points);
        EXPECT_EQ(pingCount(parent + QStringLiteral("/Kept/first.tvlres")), pings);
        const quint64 mark = project.pointFileMark();
        EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
        EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
        project.takeNotices();
    }
}

// Opens the project and checks that the first file and every registered one read whole.
void expectProjectIntact(const QString &parent, int round)
{
    ProjectManagement project;
    const int flags = project.openProject(indexOf(parent), nullptr);
    EXPECT_EQ(flags & (ProjectManagement::OpenIndexFailed | ProjectManagement::OpenGridFailed), 0)
        << "round " << round << ": " << project.lastError().toStdString();
    ASSERT_TRUE(project.isOpen()) << "round " << round;
    const auto first = project.getIndex().findFileByName(QStringLiteral("first.tvlres"));
    ASSERT_NE(first, project.getIndex().end()) << "round " << round;
    for (auto it = project.getIndex().entries().begin(); it != project.getIndex().entries().end();
         ++it) {
        const int expected = it == first ? 40 : 400;
        EXPECT_EQ(pingCount(project.getIndex().getFilePath(it)), expected)
            << "round " << round << " " << QString::fromStdWString(it->second.name).toStdString();
    }
    project.closeProject();
}

} // namespace

// Run by the kill test in a process of its own: adds and re-adds files until killed.
TEST(AddFilesChild, DISABLED_ImportsUntilKilled)
{
    const QString parent = QString::fromLocal8Bit(std::getenv(childFolderVariable));
    ASSERT_FALSE(parent.isEmpty());
    QStringList files;
    for (const QFileInfo &info : QDir(parent + QStringLiteral("/src")).entryInfoList(QDir::Files))
        files << info.absoluteFilePath();
    ProjectManagement project;
    ASSERT_EQ(
        project.openProject(indexOf(parent), nullptr) & ProjectManagement::OpenIndexFailed, 0);
    QFile(parent + QStringLiteral("/started")).open(QIODevice::WriteOnly);
    for (int i = 0;; ++i) {
        AddFilesSetup s = setupFor(parent, { files[i % files.size()] }, false);
        project.addFiles(s, nullptr);
    }
}

TEST(AddFilesInterruptedTest, AKilledImportLeavesAProjectThatOpens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString parent = dir.path();
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/src")));
    ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/first")));
    {
        ProjectManagement project;
        AddFilesSetup s = setupFor(
            parent, { makeLine(parent + QStringLiteral("/first/first.tvlres"), -20.0, 40) }, true);
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    }
    for (int f = 0; f < 6; ++f)
        makeLine(parent + QStringLiteral("/src/line%1.tvlres").arg(f), 10.0 * f, 400);

    std::mt19937 random(4711);
    for (int round = 0; round < 6; ++round) {
        QFile::remove(parent + QStringLiteral("/started"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A new program image: the pool threads of this one do not survive a fork.
            ::setenv(childFolderVariable, parent.toLocal8Bit().constData(), 1);
            ::execl("/proc/self/exe", "child", "--gtest_also_run_disabled_tests",
                "--gtest_filter=AddFilesChild.DISABLED_ImportsUntilKilled", nullptr);
            ::_exit(127);
        }
        for (int wait = 0; wait < 600 && !QFileInfo::exists(parent + QStringLiteral("/started"));
             ++wait)
            QThread::msleep(50);
        ASSERT_TRUE(QFileInfo::exists(parent + QStringLiteral("/started"))) << "round " << round;
        QThread::msleep(50 + random() % 700);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round;
        expectProjectIntact(parent, round);
    }
}


// The disk runs full while the file is copied (100 kB left), or after the copy, while its
// per-file grid is written (700 kB left).
TEST(AddFilesInterruptedTest, AFullDiskIsReportedAndKeepsTheEarlierFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sources = dir.filePath(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(sources));
    const QString first = makeLine(sources + QStringLiteral("/first.tvlres"), -20.0, 40);
    const QString big = makeLine(sources + QStringLiteral("/big.tvlres"), 0.0, 2000);
    ASSERT_GT(QFileInfo(big).size(), 200 * 1024);
    ASSERT_LT(QFileInfo(big).size(), 600 * 1024);

    for (const qint64 left : { 100 * 1024, 700 * 1024 }) {
        SCOPED_TRACE(left);
        const QString parent = dir.filePath(QStringLiteral("disk%1").arg(left));
        Tvl::Testing::FullDisk disk(parent, 4 * 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        ProjectManagement project;
        AddFilesSetup s = setupFor(parent, { first }, true);
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
        ASSERT_TRUE(disk.leaveFree(left));

        // Checked before anything is written: too little room for the file and its products.
        AddFilesSetup more = setupFor(parent, { big }, false);
        more.reimportExisting = false;
        EXPECT_EQ(project.addFiles(more, nullptr).status, 5);

        // And when the free space was misjudged, the disk runs full while writing.
        PointImportRunner misjudging;
        misjudging.setFreeSpaceSource([](const QString &) { return 1e12; });
        project.setImportRunner(misjudging);
        const AddFilesResult result = project.addFiles(more, nullptr);
        EXPECT_EQ(result.status, 5);
        EXPECT_TRUE(result.skippedFiles.isEmpty());
        EXPECT_EQ(result.unwrittenFiles,
            QStringList { big + QStringLiteral(": No space left on device") });
        EXPECT_EQ(project.getIndex().fileCount(), 1u);
        project.closeProject();
        EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("/Kept/big.tvlres.part")));
        QFile history(parent + QStringLiteral("/Kept/Kept.history.txt"));
        ASSERT_TRUE(history.open(QIODevice::ReadOnly));
        EXPECT_TRUE(
            history.readAll().contains("Not imported, its files could not be written: big.tvlres"));
        disk.makeRoom();
        expectProjectIntact(parent, 0);
    }
}

// A line imported again, longer, onto a disk that runs full while its point file is written (a
// few pages left, or 100 kB), whether the project keeps a copy of the own file or writes its
// soundings anew (rejected ones left out): the earlier point file stays, and so do its spatial
// index, the record of where its pings lie, its outline and its track. The rebuild and an area
// update read it whole.
TEST(AddFilesInterruptedTest, AReimportThatCouldNotWriteItsPointFileKeepsItsSpatialIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sources = dir.filePath(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(sources));
    std::vector<std::pair<bool, qint64>> cases;
    for (const bool copied : { true, false }) {
        for (const qint64 left : { qint64(12 * 1024), qint64(100 * 1024), qint64(300 * 1024) })
            cases.push_back({ copied, left });
    }
    for (const auto &[copied, left] : cases) {
        SCOPED_TRACE(copied ? "copied" : "written anew");
        SCOPED_TRACE(left);
        const QString line = makeLine(sources + QStringLiteral("/first.tvlres"), -20.0, 40);
        const QString parent
            = dir.filePath(QStringLiteral("disk%1%2").arg(left).arg(copied ? "c" : "w"));
        Tvl::Testing::FullDisk disk(parent, 4 * 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        ProjectManagement project;
        AddFilesSetup s = setupFor(parent, { line }, true);
        s.includeRejected = copied;
        ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
        std::vector<std::pair<QString, QByteArray>> before;
        for (const char *extension : { "tvlres", "spatial", "hull", "track" }) {
            const QString path = parent + QStringLiteral("/Kept/first.") + QLatin1String(extension);
            before.push_back({ path, bytesOf(path) });
            ASSERT_FALSE(before.back().second.isEmpty()) << extension;
        }

        makeLine(line, -20.0, 2000);
        ASSERT_TRUE(disk.leaveFree(left));
        PointImportRunner misjudging;
        misjudging.setFreeSpaceSource([](const QString &) { return 1e12; });
        project.setImportRunner(misjudging);
        AddFilesSetup again = setupFor(parent, { line }, false);
        again.includeRejected = copied;
        EXPECT_EQ(project.addFiles(again, nullptr).status, 5);
        disk.makeRoom();
        for (const auto &[path, bytes] : before)
            EXPECT_EQ(bytesOf(path), bytes) << path.toStdString();

        // In this session and in one that opens the project again.
        for (const bool reopened : { false, true }) {
            SCOPED_TRACE(reopened ? "opened again" : "same session");
            if (reopened) {
                ASSERT_TRUE(openedAgain(project, parent));
            }
            quint64 mark = project.pointFileMark();
            EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
            EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
            mark = project.pointFileMark();
            EXPECT_TRUE(project.updateGridArea(
                nullptr, Tvl::Math::Rect2D(-10.0, 10.0, 20.0, -30.0), true, false));
            EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
            project.takeNotices();
        }
        project.closeProject();
    }
}

// A line imported again, shorter, whose new file of one kind cannot take the earlier one's place
// (the file is immutable): the import tells which and why, and the line keeps all its earlier
// files and its entry, in this session and the next; imported again once the file takes it, the
// line is the new one throughout.
TEST(AddFilesInterruptedTest, AReimportWithAFileRefusedKeepsTheLinesEarlierFilesAndEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto &kinds = lineFileKinds;
    for (const char *refused : kinds) {
        SCOPED_TRACE(refused);
        const QString parent = dir.filePath(QLatin1String(refused));
        ProjectManagement project;
        const QString line = projectOfOneLine(project, dir.path(), parent);
        ASSERT_FALSE(line.isEmpty());
        const QString kept = parent + QStringLiteral("/Kept");
        std::vector<std::pair<QString, QByteArray>> before;
        for (const char *kind : kinds) {
            const QString path = kept + QStringLiteral("/first.") + QLatin1String(kind);
            before.push_back({ path, bytesOf(path) });
            ASSERT_FALSE(before.back().second.isEmpty()) << kind;
        }
        const auto lineFiles = [&kept] {
            return QDir(kept)
                .entryList({ QStringLiteral("first.*"), QStringLiteral("PointFileSets.txt") },
                    QDir::Files | QDir::Hidden)
                .join(QLatin1Char(' '))
                .toStdString();
        };
        const std::string filesBefore = lineFiles();
        const QString blocked = kept + QStringLiteral("/first.") + QLatin1String(refused);

        makeLine(line, -20.0, 30);
        if (!Tvl::Testing::setImmutableFlag(blocked, true))
            GTEST_SKIP() << "chattr +i does not work here";
        AddFilesSetup again = setupFor(parent, { line }, false);
        const AddFilesResult result = project.addFiles(again, nullptr);
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(blocked, false));
        EXPECT_EQ(result.status, 5);
        ASSERT_EQ(result.unwrittenFiles.size(), 1);
        EXPECT_TRUE(result.unwrittenFiles[0].startsWith(line + QStringLiteral(": ")));
        EXPECT_TRUE(result.unwrittenFiles[0].contains(blocked + QStringLiteral(": ")));
        EXPECT_TRUE(result.unwrittenFiles[0].contains(QStringLiteral("Operation not permitted")));
        EXPECT_TRUE(result.unwrittenFiles[0].contains(QStringLiteral("keeps the file's earlier")))
            << result.unwrittenFiles[0].toStdString();
        for (const auto &[path, bytes] : before)
            EXPECT_EQ(bytesOf(path), bytes) << path.toStdString();
        EXPECT_EQ(lineFiles(), filesBefore);

        expectLineWhole(project, parent, 320, 40);

        EXPECT_EQ(project.addFiles(again, nullptr).status, 0);
        const auto entry = project.getIndex().findFileByName(QStringLiteral("first.tvlres"));
        ASSERT_NE(entry, project.getIndex().end());
        EXPECT_EQ(entry->second.pointCount, 240u);
        EXPECT_EQ(pingCount(kept + QStringLiteral("/first.tvlres")), 30);
        for (const auto &[path, bytes] : before)
            EXPECT_NE(bytesOf(path), bytes) << path.toStdString();
        EXPECT_EQ(lineFiles(), filesBefore);
        const quint64 mark = project.pointFileMark();
        EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
        EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
        project.closeProject();
    }
}

// The project's own point file imported again once written anew in its place (as raw processing
// does), a file beside it immutable: the earlier line is gone, so the import must not promise it
// is kept, and says the line is to be imported again.
TEST(
    AddFilesInterruptedTest, AnOwnFileReimportWithASideFileRefusedPromisesNoEarlierFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int round = 0;
    for (const bool copied : { false, true }) {
        for (const char *refused : { "hull", "spatial", "track", "filegrid" }) {
            SCOPED_TRACE(std::string(copied ? "copied " : "converted ") + refused);
            const QString parent = dir.filePath(QString::number(round++));
            ProjectManagement project;
            ASSERT_FALSE(projectOfOneLine(project, dir.path(), parent, copied).isEmpty());
            const QString own = parent + QStringLiteral("/Kept/first.tvlres");
            makeLine(own, -20.0, 30);
            const QString blocked
                = parent + QStringLiteral("/Kept/first.") + QLatin1String(refused);
            if (!Tvl::Testing::setImmutableFlag(blocked, true))
                GTEST_SKIP() << "chattr +i does not work here";
            AddFilesSetup again = setupFor(parent, { own }, false);
            again.includeRejected = copied;
            const AddFilesResult result = project.addFiles(again, nullptr);
            ASSERT_TRUE(Tvl::Testing::setImmutableFlag(blocked, false));
            EXPECT_EQ(result.status, 5);
            ASSERT_EQ(result.unwrittenFiles.size(), 1);
            const QString told = result.unwrittenFiles[0];
            EXPECT_TRUE(told.contains(blocked + QStringLiteral(": Operation not permitted")))
                << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("earlier point file"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("import it again"))) << told.toStdString();
            EXPECT_EQ(pingCount(own), 30);
            project.closeProject();
        }
    }
}

// A line imported again while the index could not be saved, then again with a file beside it
// refused: the second import leaves the line as the first one made it, all its files and its
// entry, in this session and the next.
TEST(AddFilesInterruptedTest, ASecondReimportBeforeTheIndexIsSavedKeepsTheFirstOnesLineWhenRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto &kinds = lineFileKinds;
    for (const char *refused : kinds) {
        SCOPED_TRACE(refused);
        const QString parent = dir.filePath(QLatin1String(refused));
        ProjectManagement project;
        const QString line = projectOfOneLine(project, dir.path(), parent);
        ASSERT_FALSE(line.isEmpty());
        const QString kept = parent + QStringLiteral("/Kept");
        const QString index = indexOf(parent);

        makeLine(line, -20.0, 30);
        if (!Tvl::Testing::setImmutableFlag(index, true))
            GTEST_SKIP() << "chattr +i does not work here";
        AddFilesSetup again = setupFor(parent, { line }, false);
        EXPECT_EQ(project.addFiles(again, nullptr).status, 1);
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(index, false));
        std::vector<std::pair<QString, QByteArray>> first;
        for (const char *kind : kinds) {
            const QString path = kept + QStringLiteral("/first.") + QLatin1String(kind);
            first.push_back({ path, bytesOf(path) });
        }
        ASSERT_EQ(pingCount(kept + QStringLiteral("/first.tvlres")), 30);

        makeLine(line, -20.0, 20);
        const QString blocked = kept + QStringLiteral("/first.") + QLatin1String(refused);
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(blocked, true));
        const AddFilesResult result = project.addFiles(again, nullptr);
        ASSERT_TRUE(Tvl::Testing::setImmutableFlag(blocked, false));
        EXPECT_EQ(result.status, 5);
        for (const auto &[path, bytes] : first)
            EXPECT_EQ(bytesOf(path), bytes) << path.toStdString();
        expectLineWhole(project, parent, 240, 30);
        project.closeProject();
    }
}

// A line imported again from a source that now gives no point, its point file converted or
// copied: the import names it as skipped, and the line keeps every earlier file and its entry,
// read whole, in this session and the next.
TEST(AddFilesInterruptedTest, AReimportThatGivesNoPointKeepsTheLinesFilesAndEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int round = 0;
    for (const bool copied : { false, true }) {
        SCOPED_TRACE(copied ? "copied" : "converted");
        const QString parent = dir.filePath(QString::number(round++));
        ProjectManagement project;
        const QString line = projectOfOneLine(project, dir.path(), parent, copied);
        ASSERT_FALSE(line.isEmpty());
        const QString kept = parent + QStringLiteral("/Kept");
        std::vector<std::pair<QString, QByteArray>> before;
        for (const char *kind : lineFileKinds) {
            const QString path = kept + QStringLiteral("/first.") + QLatin1String(kind);
            before.push_back({ path, bytesOf(path) });
        }

        makeLine(line, -20.0, 0);
        AddFilesSetup again = setupFor(parent, { line }, false);
        again.includeRejected = copied;
        const AddFilesResult result = project.addFiles(again, nullptr);
        EXPECT_EQ(result.skippedFiles, QStringList { line });
        EXPECT_TRUE(result.unwrittenFiles.isEmpty());
        for (const auto &[path, bytes] : before)
            EXPECT_EQ(bytesOf(path), bytes) << path.toStdString();
        expectLineWhole(project, parent, 320, 40);
        project.closeProject();
    }
}

namespace {

// A folder "src" for the sources in the test's folder.
QString sourcesIn(const QTemporaryDir &dir)
{
    const QString sources = dir.filePath(QStringLiteral("src"));
    EXPECT_TRUE(QDir().mkpath(sources));
    return sources;
}

// The line's five files, by kind.
std::vector<QByteArray> lineFilesOf(const QString &kept, const QString &stem)
{
    std::vector<QByteArray> files;
    for (const char *kind : lineFileKinds)
        files.push_back(bytesOf(kept + QLatin1Char('/') + stem + QLatin1Char('.') + QLatin1String(kind)));
    return files;
}

// The project's files, each with its size, the program's own folder inside it included.
qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

} // namespace

// A line imported again while the index cannot be saved, first with a file beside it refused,
// then again once it can be written: the project opened anew (nothing saved in between) has the
// second import's line whole, its entry and every file of it.
TEST(AddFilesInterruptedTest, ARefusedReimportThenAnotherBeforeAnyIndexSaveLeavesTheLineWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *refused : lineFileKinds) {
        SCOPED_TRACE(refused);
        const QString parent = dir.filePath(QLatin1String(refused));
        const QString kept = parent + QStringLiteral("/Kept");
        const QString index = indexOf(parent);
        {
            ProjectManagement project;
            const QString line = projectOfOneLine(project, dir.path(), parent);
            ASSERT_FALSE(line.isEmpty());
            if (!Tvl::Testing::setImmutableFlag(index, true))
                GTEST_SKIP() << "chattr +i does not work here";
            makeLine(line, -20.0, 30);
            const QString blocked = kept + QStringLiteral("/first.") + QLatin1String(refused);
            ASSERT_TRUE(Tvl::Testing::setImmutableFlag(blocked, true));
            AddFilesSetup again = setupFor(parent, { line }, false);
            // Refused, and its index not saved.
            const AddFilesResult refusal = project.addFiles(again, nullptr);
            EXPECT_EQ(refusal.status, 1);
            EXPECT_EQ(refusal.unwrittenFiles.size(), 1);
            ASSERT_TRUE(Tvl::Testing::setImmutableFlag(blocked, false));
            EXPECT_EQ(project.addFiles(again, nullptr).status, 1);
            EXPECT_EQ(pingCount(kept + QStringLiteral("/first.tvlres")), 30);
            ASSERT_TRUE(Tvl::Testing::setImmutableFlag(index, false));
            // As a session that ends without a word: nothing is saved.
            project.closeProject(ProjectManagement::Closing::WriteNothing);
        }
        const std::vector<QByteArray> second = lineFilesOf(kept, QStringLiteral("first"));
        ProjectManagement project;
        ASSERT_EQ(project.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        const auto entry = project.getIndex().findFileByName(QStringLiteral("first.tvlres"));
        ASSERT_NE(entry, project.getIndex().end());
        EXPECT_EQ(entry->second.pointCount, 240u);
        EXPECT_EQ(pingCount(kept + QStringLiteral("/first.tvlres")), 30);
        EXPECT_TRUE(lineFilesOf(kept, QStringLiteral("first")) == second);
        const quint64 mark = project.pointFileMark();
        EXPECT_EQ(project.rebuildGrid(nullptr, 0), 0u);
        EXPECT_TRUE(project.unreadPointFiles(mark).isEmpty());
        project.closeProject();
    }
}

// Files of the user's in the project folder that bear the names staging once used are neither
// read nor removed by an open or by a re-import of the line they are named after.
TEST(AddFilesInterruptedTest, TheUsersFilesOfStagingsNamesSurviveAnOpenAndAReimport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString parent = dir.filePath(QStringLiteral("p"));
    const QString kept = parent + QStringLiteral("/Kept");
    ProjectManagement project;
    const QString line = projectOfOneLine(project, dir.path(), parent);
    ASSERT_FALSE(line.isEmpty());
    const std::vector<std::pair<QString, QByteArray>> users {
        { QStringLiteral("PointFileSets.txt"), "guard none\n1 first.tvlres\n0 first.hull\n" },
        { QStringLiteral("first.tvlres.part"), "the user's notes" },
        { QStringLiteral("first.hull.part"), "h" },
        { QStringLiteral("first.spatial.part"), "s" },
        { QStringLiteral("first.spatial.earlier"), "e" },
        { QStringLiteral("first.filegrid.earlier"), "g" },
        { QStringLiteral("first.tvlres.replaced"), "r" },
        { QStringLiteral("first.replaced"), "x" },
    };
    for (const auto &[name, bytes] : users) {
        QFile file(kept + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const auto expectUsersFiles = [&](const char *when) {
        for (const auto &[name, bytes] : users)
            EXPECT_EQ(bytesOf(kept + QLatin1Char('/') + name), bytes) << when << " " << name.toStdString();
    };
    ASSERT_TRUE(openedAgain(project, parent));
    expectUsersFiles("opened");
    makeLine(line, -20.0, 30);
    AddFilesSetup again = setupFor(parent, { line }, false);
    EXPECT_EQ(project.addFiles(again, nullptr).status, 0);
    expectUsersFiles("imported again");
    expectLineWhole(project, parent, 240, 30);
    expectUsersFiles("opened after the import");
    project.closeProject();
}

// Own result files whose names take the disk's longest point file name: those whose every file
// fits are imported beside a short one; those whose per-file grid would pass the limit are
// refused before anything is written, named with the system's reason.
TEST(AddFilesInterruptedTest, ALongNameImportsWhereItsFilesFitAndIsRefusedNamedWhereNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sources = sourcesIn(dir);
    const auto named = [&](int stemBytes) {
        return sources + QLatin1Char('/') + QString(stemBytes, QLatin1Char('n'))
            + QStringLiteral(".tvlres");
    };
    QStringList files { makeLine(sources + QStringLiteral("/ok.tvlres"), 0.0, 10) };
    // "<stem>.filegrid", the longest of the line's files: 252, 255, 256 and 257 bytes.
    for (const int stem : { 243, 246, 247, 248 })
        files << makeLine(named(stem), 10.0 * stem, 10);
    ProjectManagement project;
    AddFilesSetup s = setupFor(dir.filePath(QStringLiteral("p")), files, true);
    const AddFilesResult result = project.addFiles(s, nullptr);
    EXPECT_EQ(result.status, 0) << project.lastError().toStdString();
    QStringList names = project.getFileNames(false);
    names.sort();
    QStringList expected { QFileInfo(named(243)).fileName(), QFileInfo(named(246)).fileName(),
        QStringLiteral("ok.tvlres") };
    expected.sort();
    EXPECT_EQ(names, expected);
    const QString folder = project.getProjectFolder();
    EXPECT_EQ(result.unwrittenFiles,
        QStringList({ named(247) + QStringLiteral(": File name too long"),
            named(248) + QStringLiteral(": File name too long") }));
    for (const int stem : { 247, 248 })
        EXPECT_TRUE(QDir(folder).entryList({ QString(stem, QLatin1Char('n')) + QLatin1Char('*') },
                                    QDir::AllEntries | QDir::Hidden)
                        .isEmpty());
    project.closeProject();
}

// Every line of a project imported again onto a disk with less room left than the project
// takes (the share of free room to project of a 1 GiB disk holding a 558 MB project with 441 MB
// free): each line needs room for its own new files only, and all come in.
TEST(AddFilesInterruptedTest, AReimportOfEveryLineNeedsNoRoomForTheWholeProjectTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sources = sourcesIn(dir);
    constexpr int lines = 40;
    QStringList files;
    for (int i = 0; i < lines; ++i)
        files << makeLine(sources + QStringLiteral("/line%1.tvlres").arg(i, 3, 10, QLatin1Char('0')),
            3.0 * i, 100);
    const QString parent = dir.filePath(QStringLiteral("disk"));
    Tvl::Testing::FullDisk disk(parent, 64 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ProjectManagement project;
    AddFilesSetup s = setupFor(parent, files, true);
    ASSERT_EQ(project.addFiles(s, nullptr).status, 0);
    ASSERT_EQ(project.getIndex().fileCount(), size_t(lines));
    const qint64 projectBytes = folderBytes(project.getProjectFolder());
    ASSERT_TRUE(disk.leaveFree(projectBytes * 441 / 558));
    std::fprintf(stderr, "project %lld\n", projectBytes);
    // The sources lie elsewhere: the check of 1.5 times their size is not what is tried here.
    PointImportRunner unchecked;
    unchecked.setFreeSpaceSource([](const QString &) { return 1e12; });
    project.setImportRunner(unchecked);
    AddFilesSetup again = setupFor(parent, files, false);
    const AddFilesResult result = project.addFiles(again, nullptr);
    EXPECT_EQ(result.status, 0) << result.unwrittenFiles.join('\n').toStdString();
    EXPECT_EQ(result.fileCount, lines);
    EXPECT_TRUE(result.unwrittenFiles.isEmpty()) << result.unwrittenFiles.size();
    project.closeProject();
    ProjectManagement opened;
    ASSERT_EQ(opened.openProject(indexOf(parent), nullptr) & ProjectManagement::OpenIndexFailed, 0);
    EXPECT_EQ(opened.getIndex().fileCount(), size_t(lines));
    disk.makeRoom();
}

// A new project made in a folder Quay that holds the user's own backup of an index of that name,
// on a disk too full for the line it takes (a tmpfs, and an exFAT disk where the user's file is
// spelled in lower case): the project goes again, the user's file stays byte for byte and alone
// in the folder, and the line is named with the system's words.
TEST(AddFilesInterruptedTest, ANewProjectThatTakesNothingLeavesTheUsersIndexBackupAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sources = sourcesIn(dir);
    const QString line = makeLine(sources + QStringLiteral("/first.tvlres"), 0.0, 400);
    const QByteArray users = "the user's own backup of another Quay";
    for (const bool exfat : { false, true }) {
        SCOPED_TRACE(exfat ? "exFAT" : "tmpfs");
        std::unique_ptr<Tvl::Testing::FullDisk> tmpfs;
        std::unique_ptr<Tvl::Testing::ExfatDisk> stick;
        QString parent;
        if (exfat) {
            stick = std::make_unique<Tvl::Testing::ExfatDisk>(dir.filePath(QStringLiteral("x")), 16 * 1024 * 1024);
            if (!stick->mounted())
                GTEST_SKIP() << "no exFAT disk can be mounted here";
            parent = stick->path();
        } else {
            parent = dir.filePath(QStringLiteral("t"));
            tmpfs = std::make_unique<Tvl::Testing::FullDisk>(parent, 4 * 1024 * 1024);
            if (!tmpfs->mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here";
        }
        const QString quay = parent + QStringLiteral("/Quay");
        ASSERT_TRUE(QDir().mkpath(quay));
        const QString backupName = exfat ? QStringLiteral("quay.index.bak") : QStringLiteral("Quay.index.bak");
        {
            QFile backup(quay + QLatin1Char('/') + backupName);
            ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
            backup.write(users);
        }
        ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(parent, 64 * 1024));
        // Refused by the check of the room before the import, and by the disk while it writes.
        for (const bool checked : { true, false }) {
            SCOPED_TRACE(checked ? "checked" : "written");
            ProjectManagement project;
            PointImportRunner misjudging;
            misjudging.setFreeSpaceSource([](const QString &) { return 1e12; });
            if (!checked)
                project.setImportRunner(misjudging);
            AddFilesSetup s = setupFor(parent, { line }, true);
            s.projectName = QStringLiteral("Quay");
            const AddFilesResult result = project.addFiles(s, nullptr);
            EXPECT_EQ(result.status, 5);
            EXPECT_FALSE(project.isOpen());
            EXPECT_EQ(QDir(quay).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                QStringList { backupName });
            EXPECT_EQ(bytesOf(quay + QLatin1Char('/') + backupName), users);
            if (!checked) {
                EXPECT_EQ(result.unwrittenFiles,
                    QStringList { line + QStringLiteral(": No space left on device") });
            }
        }
        QFile::remove(parent + QStringLiteral("/.filler"));
    }
}

// The version before staged a re-import beside the line's files and kept the earlier ones as
// "<name>.replaced" under a record guarded by the index; killed after its files took their
// places and before the index was saved, the next open brings the earlier files back to match
// the index, as that version's open did.
TEST(AddFilesInterruptedTest, AReimportTheVersionBeforeLeftHalfDoneOpensAsTheIndexKnowsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString parent = dir.filePath(QStringLiteral("p"));
    const QString kept = parent + QStringLiteral("/Kept");
    ProjectManagement project;
    const QString line = projectOfOneLine(project, dir.path(), parent);
    ASSERT_FALSE(line.isEmpty());
    ASSERT_TRUE(project.closeProject());
    const QDir folder(kept);
    const QStringList files = folder.entryList({ QStringLiteral("first.*") }, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    std::map<QString, QByteArray> before;
    for (const QString &name : files)
        before[name] = bytesOf(folder.filePath(name));
    const QByteArray indexBefore = bytesOf(indexOf(parent));
    ASSERT_TRUE(openedAgain(project, parent));
    makeLine(line, -20.0, 30);
    AddFilesSetup again = setupFor(parent, { line }, false);
    ASSERT_EQ(project.addFiles(again, nullptr).status, 0);
    ASSERT_TRUE(project.closeProject());
    // That version's state: the index of before, the new files in place, the earlier ones kept.
    QByteArray record = "guard "
        + QCryptographicHash::hash(indexBefore, QCryptographicHash::Sha1).toHex() + '\n';
    for (const auto &[name, bytes] : before) {
        QFile file(folder.filePath(name + QStringLiteral(".replaced")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        record += "1 " + name.toUtf8() + '\n';
    }
    {
        QFile index(indexOf(parent));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(indexBefore);
        QFile file(folder.filePath(QStringLiteral("PointFileSets.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(record);
    }
    ASSERT_EQ(project.openProject(indexOf(parent), nullptr) & ProjectManagement::OpenIndexFailed, 0);
    for (const auto &[name, bytes] : before) {
        EXPECT_EQ(bytesOf(folder.filePath(name)), bytes) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(name + QStringLiteral(".replaced"))));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("PointFileSets.txt"))));
    expectLineWhole(project, parent, 320, 40);
    project.closeProject();
}
