#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"

#include "EditSourceFiles.h"

#include "decode/files/FileTypes.h"
#include "decode/sp/WrittenHeights.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/ReadOnlyFolder.h"
#include "util/IProgress.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace EditSourceFiles;

// The project and its source on a disk that is full when the edits go out: the record of written
// heights cannot be kept, so the export stops before a byte of the source changes and says why.
// With room again the next export writes the raise, once.
TEST(EditsExportFullDiskTest, ARecordThatDoesNotFitLeavesTheSourceAsItWas)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk disk(base.filePath(QStringLiteral("disk")), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QTemporaryDir dir(disk.filePath(QStringLiteral("project-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    ProjectManagement project;
    const RaisedGsfLine line = raisedGsfLine(project, dir);
    ASSERT_GE(line.fileId, 0);
    const QString record = Tvl::Sp::WrittenHeights::pathFor(line.pointFile);
    const QString &path = line.path;

    PointEditsExport exporter({ { line.fileId, Tvl::Decode::FileType::Gsf, path } },
        { line.systemId }, false);
    ASSERT_TRUE(disk.leaveFree(0));
    const bool ok = exporter.run(project, nullptr);
    disk.makeRoom();
    EXPECT_FALSE(ok);
    ASSERT_EQ(exporter.messages().size(), 1);
    const QString message = exporter.messages().front();
    EXPECT_TRUE(message.startsWith(
        path + " - The heights about to be written cannot be kept, no edit written: " + record))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("No space left on device")))
        << message.toStdString();
    EXPECT_EQ(contents(path).toHex().toStdString(), line.source.bytes.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(record));

    PointEditsExport again({ { line.fileId, Tvl::Decode::FileType::Gsf, path } },
        { line.systemId }, false);
    EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
    expectRaisedOnce(line, contents(path));
    EXPECT_TRUE(QFile::exists(record));
}

// An own result file, whose records are written without a plan first, its project and source on
// a disk with no page free: the records about to be written cannot be kept as they were, so
// nothing is written, and the export says why. With room again the next export writes the raise.
TEST(EditsExportFullDiskTest, RecordsThatCannotBeKeptAsTheyWereLeaveTheSourceAsItWas)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk disk(base.filePath(QStringLiteral("disk")), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QTemporaryDir dir(disk.filePath(QStringLiteral("project-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    ProjectManagement project;
    const SourceFile source = ownResultFile(6);
    const qint32 fileId = projectOf(project, dir, QStringLiteral("line.tvlres"), source.bytes);
    ASSERT_GE(fileId, 0);
    std::vector<PingResult> pings = projectPings(project, fileId);
    ASSERT_EQ(pings.size(), 6u);
    pings[2].verticalCorrection = 0.5f;
    pings[2].flags |= PingResult::FlagApplyCorrections;
    pings[2].correctionEdited = true;
    ASSERT_TRUE(storeEdits(project, pings));
    const QString path = dir.filePath(QStringLiteral("src/line.tvlres"));
    const QString before = Tvl::Sp::WrittenHeights::pathFor(project.getIndex().getFilePath(
                               project.getIndex().find(fileId)))
        + QStringLiteral(".before");

    PointEditsExport exporter({ { fileId, Tvl::Decode::FileType::TvlResult, path } },
        { pings.front().systemId }, false);
    ASSERT_TRUE(disk.leaveFree(0));
    const bool ok = exporter.run(project, nullptr);
    disk.makeRoom();
    EXPECT_FALSE(ok);
    ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
    EXPECT_EQ(exporter.messages().front(),
        path + " - The records about to be written cannot be kept as they were first (" + before
            + ": No space left on device), no edit written into it");
    EXPECT_EQ(contents(path).toHex().toStdString(), source.bytes.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(before));

    PointEditsExport again({ { fileId, Tvl::Decode::FileType::TvlResult, path } },
        { pings.front().systemId }, false);
    EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
    const QByteArray written = contents(path);
    EXPECT_EQ(written.size(), source.bytes.size());
    EXPECT_NE(written.toHex().toStdString(), source.bytes.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(before));
}

// A line of many pings, each raised by 0.25 m, exported in place, into a copy and into a copy over
// one an earlier export left, on a tmpfs and on an exFAT disk (through FUSE) with no page, 64 KiB,
// 200 KiB and 1 MiB free: the export either ends as one export leaves the file, or says why and
// leaves every file as it was (the record of written heights aside), with nothing beside them. With
// room again the next export ends as one export does.
TEST(EditsExportFullDiskTest, AFewPagesFreeLeaveEveryFileAsItWasOrExported)
{
    constexpr int pings = 3000;
    const SourceFile source = gsfFile("GSF-v03.07", pings);
    const auto raised = [&](ProjectManagement &project, const QTemporaryDir &dir,
                            qint32 &systemId) {
        const qint32 fileId = projectOf(project, dir, QStringLiteral("line.gsf"), source.bytes);
        if (fileId < 0)
            return fileId;
        std::vector<PingResult> all = projectPings(project, fileId);
        for (PingResult &ping : all) {
            ping.verticalCorrection = 0.25f;
            ping.flags |= PingResult::FlagApplyCorrections;
            ping.correctionEdited = true;
        }
        systemId = all.empty() ? 0 : all.front().systemId;
        return all.size() == size_t(pings) && storeEdits(project, all) ? fileId : -1;
    };
    const QByteArray earlier = QByteArrayLiteral("what an earlier export left");
    QByteArray wanted[2];
    for (const bool intoCopy : { false, true }) {
        QTemporaryDir dir;
        ProjectManagement project;
        qint32 systemId = 0;
        const qint32 fileId = raised(project, dir, systemId);
        ASSERT_GE(fileId, 0);
        const QString path = dir.filePath(QStringLiteral("src/line.gsf"));
        PointEditsExport exporter(
            { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, intoCopy);
        ASSERT_TRUE(exporter.run(project, nullptr)) << exporter.messages().join('\n').toStdString();
        wanted[intoCopy] = contents(intoCopy ? PointEditsExport::cloneFilePath(path) : path);
        ASSERT_NE(wanted[intoCopy], source.bytes);
    }

    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk tmpfs(base.filePath(QStringLiteral("tmpfs")), 16 * 1024 * 1024);
    ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("exfat"))));
    Tvl::Testing::ExfatDisk exfat(base.filePath(QStringLiteral("exfat")), 32 * 1024 * 1024);
    std::vector<std::pair<const char *, QString>> disks;
    if (tmpfs.mounted())
        disks.emplace_back("tmpfs", base.filePath(QStringLiteral("tmpfs")));
    if (exfat.mounted())
        disks.emplace_back("exFAT", exfat.path());
    if (disks.size() < 2)
        ADD_FAILURE()
            << "a tmpfs and an exFAT disk through FUSE are needed (root, exfatprogs, exfat-fuse)";
    for (const auto &[diskName, diskPath] : disks) {
        for (const qint64 free :
            { qint64(0), qint64(64 * 1024), qint64(200 * 1024), qint64(1024 * 1024) }) {
            for (int way = 0; way < 3; ++way) {
                const bool intoCopy = way > 0;
                SCOPED_TRACE(std::string(diskName) + ", " + std::to_string(free / 1024)
                    + " KiB free, "
                    + (way == 0        ? "in place"
                            : way == 1 ? "into a copy"
                                       : "into a copy over an earlier one"));
                QTemporaryDir dir(diskPath + QStringLiteral("/project-XXXXXX"));
                ASSERT_TRUE(dir.isValid());
                ProjectManagement project;
                qint32 systemId = 0;
                const qint32 fileId = raised(project, dir, systemId);
                ASSERT_GE(fileId, 0);
                const QString path = dir.filePath(QStringLiteral("src/line.gsf"));
                const QString copy = PointEditsExport::cloneFilePath(path);
                const QString target = intoCopy ? copy : path;
                if (way == 2) {
                    QFile file(copy);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    ASSERT_EQ(file.write(earlier), earlier.size());
                }
                const QString written = Tvl::Sp::WrittenHeights::pathFor(
                    project.getIndex().getFilePath(project.getIndex().find(fileId)));
                const auto filesNow = [&] {
                    std::map<QString, QByteArray> files;
                    QDirIterator found(dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
                    while (found.hasNext()) {
                        const QString file = found.next();
                        if (file != written)
                            files[file] = contents(file);
                    }
                    return files;
                };
                const std::map<QString, QByteArray> before = filesNow();
                PointEditsExport exporter(
                    { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, intoCopy);
                ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(diskPath, free));
                const bool ok = exporter.run(project, nullptr);
                QFile::remove(diskPath + QStringLiteral("/.filler"));
                if (ok) {
                    EXPECT_TRUE(contents(target) == wanted[intoCopy]);
                } else {
                    ASSERT_FALSE(exporter.messages().isEmpty());
                    const std::map<QString, QByteArray> after = filesNow();
                    EXPECT_EQ(after.size(), before.size())
                        << exporter.messages().join('\n').toStdString();
                    for (const auto &[file, bytes] : after) {
                        const auto found = before.find(file);
                        EXPECT_TRUE(found != before.end() && found->second == bytes)
                            << file.toStdString() << "\n"
                            << exporter.messages().join('\n').toStdString();
                    }
                }
                PointEditsExport again(
                    { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, intoCopy);
                EXPECT_TRUE(again.run(project, nullptr))
                    << again.messages().join('\n').toStdString();
                EXPECT_TRUE(contents(target) == wanted[intoCopy]);
                EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral(".previous")));
                EXPECT_FALSE(QFileInfo::exists(written + QStringLiteral(".before")));
                if (intoCopy) {
                    EXPECT_TRUE(contents(path) == source.bytes);
                }
            }
        }
    }
}

namespace {

// A project in parent of two own result lines whose sources lie in sources/src, the third ping of
// each raised by 0.5 m.
struct TwoOwnLines
{
    TwoOwnLines(const QString &parent, const QTemporaryDir &sources)
    {
        for (const char *name : { "line1.tvlres", "line2.tvlres" })
            paths << writeSource(sources, QString::fromLatin1(name), source.bytes);
        AddFilesSetup s = projectSetup(sources, paths);
        s.parentFolder = parent;
        if (paths.contains(QString()) || project.addFiles(s, nullptr).status != 0)
            return;
        const Tvl::Sp::Index &index = project.getIndex();
        for (const QString &path : paths) {
            const auto entry = index.findFileByName(QFileInfo(path).fileName());
            if (entry == index.end())
                return;
            std::vector<PingResult> pings = projectPings(project, entry->first);
            if (pings.size() != 6)
                return;
            pings[2].verticalCorrection = 0.5f;
            pings[2].flags |= PingResult::FlagApplyCorrections;
            pings[2].correctionEdited = true;
            if (!storeEdits(project, pings))
                return;
            systemId = pings.front().systemId;
            entries.push_back({ entry->first, Tvl::Decode::FileType::TvlResult, path });
            before << Tvl::Sp::WrittenHeights::pathFor(index.getFilePath(index.find(entry->first)))
                    + QStringLiteral(".before");
        }
    }
    bool made() const { return entries.size() == 2; }

    SourceFile source = ownResultFile(6);
    ProjectManagement project;
    QStringList paths;
    std::vector<PointEditsExport::Entry> entries;
    // Where each line's records would be kept as they were.
    QStringList before;
    qint32 systemId = 0;
};

} // namespace

// Two own result lines on an ordinary disk, their project on a full tmpfs, a full exFAT disk or
// in a folder made immutable: the records about to be written cannot be kept as they were for
// either line, and each is named with the reason and left as it was; a place kept for the first
// line alone (a folder lies there) ends only that line, and the second is exported. With room
// again the next export writes both.
TEST(EditsExportFullDiskTest, RecordsThatCannotBeKeptEndOnlyTheirFile)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    QTemporaryDir sources;
    ASSERT_TRUE(sources.isValid());
    Tvl::Testing::FullDisk tmpfs(base.filePath(QStringLiteral("tmpfs")), 8 * 1024 * 1024);
    ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("exfat"))));
    Tvl::Testing::ExfatDisk exfat(base.filePath(QStringLiteral("exfat")), 32 * 1024 * 1024);
    if (!tmpfs.mounted() || !exfat.mounted())
        ADD_FAILURE()
            << "a tmpfs and an exFAT disk through FUSE are needed (root, exfatprogs, exfat-fuse)";
    enum class Way { FullTmpfs, FullExfat, Immutable, FirstBlocked };
    for (const Way way : { Way::FullTmpfs, Way::FullExfat, Way::Immutable, Way::FirstBlocked }) {
        if ((way == Way::FullTmpfs && !tmpfs.mounted()) || (way == Way::FullExfat && !exfat.mounted()))
            continue;
        SCOPED_TRACE(way == Way::FullTmpfs   ? "full tmpfs"
                : way == Way::FullExfat      ? "full exFAT"
                : way == Way::Immutable      ? "immutable folder"
                                             : "the first line's place taken");
        const QString disk = way == Way::FullTmpfs ? base.filePath(QStringLiteral("tmpfs"))
            : way == Way::FullExfat                 ? exfat.path()
                                                    : base.path();
        QTemporaryDir parent(disk + QStringLiteral("/project-XXXXXX"));
        ASSERT_TRUE(parent.isValid());
        QTemporaryDir lines;
        ASSERT_TRUE(lines.isValid());
        TwoOwnLines two(parent.path(), lines);
        ASSERT_TRUE(two.made());
        const QString pointFolder = QFileInfo(two.before.front()).absolutePath();
        ASSERT_EQ(QFileInfo(two.before.back()).absolutePath(), pointFolder);
        two.project.fileCache().closeStreams();
        std::optional<Tvl::Testing::ReadOnlyFolder> immutable;
        if (way == Way::FullTmpfs || way == Way::FullExfat)
            ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(disk, 0));
        else if (way == Way::Immutable)
            immutable.emplace(pointFolder);
        else
            ASSERT_TRUE(QDir().mkpath(two.before.front()));
        if (immutable && immutable->error() == 0)
            GTEST_SKIP() << "a folder cannot be made immutable here";
        PointEditsExport exporter(two.entries, { two.systemId }, false);
        const bool ok = exporter.run(two.project, nullptr);
        const QStringList messages = exporter.messages();
        QFile::remove(disk + QStringLiteral("/.filler"));
        immutable.reset();
        EXPECT_FALSE(ok);
        const int refused = way == Way::FirstBlocked ? 1 : 2;
        ASSERT_EQ(messages.size(), refused) << messages.join('\n').toStdString();
        for (int i = 0; i < refused; ++i) {
            const QString want = two.paths[i]
                + " - The records about to be written cannot be kept as they were first ("
                + two.before[i] + ": ";
            EXPECT_TRUE(messages[i].startsWith(want)) << messages[i].toStdString();
            EXPECT_TRUE(messages[i].endsWith(QStringLiteral("), no edit written into it")))
                << messages[i].toStdString();
            EXPECT_EQ(contents(two.paths[i]), two.source.bytes);
        }
        if (way == Way::FirstBlocked) {
            const QByteArray second = contents(two.paths[1]);
            EXPECT_EQ(second.size(), two.source.bytes.size());
            EXPECT_NE(second, two.source.bytes);
            ASSERT_TRUE(QDir(two.before.front()).removeRecursively());
        }
        EXPECT_FALSE(QFile::exists(two.before.back()));

        PointEditsExport again(two.entries, { two.systemId }, false);
        EXPECT_TRUE(again.run(two.project, nullptr)) << again.messages().join('\n').toStdString();
        for (const QString &path : two.paths)
            EXPECT_NE(contents(path), two.source.bytes) << path.toStdString();
        EXPECT_EQ(contents(two.paths[0]), contents(two.paths[1]));
    }
}

namespace {

// Runs out of memory at the first report.
class OutOfMemoryAtOnce : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { throw std::bad_alloc(); }
    bool isCancelled() override { return false; }
};

} // namespace

// Memory run out in the first of two lines ends the export there: the first line is told as it
// was left, the second named as not exported; both stay as they were.
TEST(EditsExportFullDiskTest, AFailureThatEndsTheExportNamesTheFilesAfterIt)
{
    QTemporaryDir parent;
    QTemporaryDir lines;
    ASSERT_TRUE(parent.isValid() && lines.isValid());
    TwoOwnLines two(parent.path(), lines);
    ASSERT_TRUE(two.made());
    PointEditsExport exporter(two.entries, { two.systemId }, false);
    OutOfMemoryAtOnce failing;
    EXPECT_FALSE(exporter.run(two.project, &failing));
    ASSERT_EQ(exporter.messages().size(), 2) << exporter.messages().join('\n').toStdString();
    EXPECT_TRUE(exporter.messages()[0].startsWith(two.paths[0]
        + " - Reading the project's pings failed (the computer ran out of memory)"))
        << exporter.messages()[0].toStdString();
    EXPECT_EQ(exporter.messages()[1],
        two.paths[1] + " - Not exported: the export ended before it");
    for (const QString &path : two.paths)
        EXPECT_EQ(contents(path), two.source.bytes) << path.toStdString();
}

namespace {

// Fills the disk at the given report, once.
class FillingAtReport : public Tvl::Util::IProgress
{
public:
    FillingAtReport(int at, Tvl::Testing::FullDisk &disk)
        : m_at(at)
        , m_disk(disk)
    { }
    bool setProgress(int) override
    {
        if (++m_reports == m_at)
            m_filled = m_disk.leaveFree(0);
        return false;
    }
    bool isCancelled() override { return false; }
    bool filled() const { return m_filled; }

private:
    int m_at;
    Tvl::Testing::FullDisk &m_disk;
    int m_reports = 0;
    bool m_filled = false;
};

} // namespace

// A line long enough that what is kept of its raised records to put them back fills more than
// one batch on disk (about 50 bytes a ping), the disk full after the second ping written: the
// batch is refused, what was written is put back from the batch and the first record on disk,
// so the source is as it was, and with room again the next export raises every depth once.
TEST(EditsExportFullDiskTest, ADiskFullWhenABatchOfKeptRecordsIsDueLeavesTheSourceAsItWas)
{
    constexpr int pings = 200000;
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk disk(base.filePath(QStringLiteral("disk")), qint64(2048) * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QTemporaryDir dir(disk.filePath(QStringLiteral("project-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    const SourceFile source = gsfFile("GSF-v03.07", pings);
    ProjectManagement project;
    const QString sourcePath = writeSource(dir, QStringLiteral("line.gsf"), source.bytes);
    ASSERT_FALSE(sourcePath.isEmpty());
    AddFilesSetup setup = projectSetup(dir, QStringList { sourcePath });
    const AddFilesResult added = project.addFiles(setup, nullptr);
    ASSERT_EQ(added.status, 0) << added.message.toStdString();
    ASSERT_EQ(project.getIndex().entries().size(), 1u);
    const qint32 fileId = project.getIndex().entries().begin()->first;
    const qint32 systemId = raiseEveryPing(project, fileId, 0.25f, size_t(pings));
    ASSERT_GE(systemId, 0);
    const QString path = dir.filePath(QStringLiteral("src/line.gsf"));
    const QString before = Tvl::Sp::WrittenHeights::pathFor(project.getIndex().getFilePath(
                               project.getIndex().find(fileId)))
        + QStringLiteral(".before");

    // The plan reports each ping first.
    FillingAtReport filling(pings + 2, disk);
    PointEditsExport exporter({ { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, false);
    const bool ok = exporter.run(project, &filling);
    disk.makeRoom();
    EXPECT_TRUE(filling.filled());
    EXPECT_FALSE(ok);
    ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
    EXPECT_TRUE(exporter.messages().front().startsWith(
        path + " - The records about to be written cannot be kept as they were first (" + before))
        << exporter.messages().front().toStdString();
    EXPECT_TRUE(exporter.messages().front().endsWith("), no edit written into it"))
        << exporter.messages().front().toStdString();
    EXPECT_TRUE(contents(path) == source.bytes);
    EXPECT_FALSE(QFile::exists(before));

    PointEditsExport again({ { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, false);
    EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
    EXPECT_EQ(depthsNotRaisedBy(source, contents(path), 25), 0);
}
