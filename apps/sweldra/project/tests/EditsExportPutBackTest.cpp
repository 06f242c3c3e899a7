// Export Edits failing part way through its writes into the source, and the putting back of
// what it wrote failing too: the export says how many pings still hold what was written, and
// the next export ends the file as one export leaves it.

#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"

#include "EditSourceFiles.h"

#include "decode/export/PointExporterFactory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IPointExporter.h"
#include "decode/sp/WrittenHeights.h"
#include "testing/FullDisk.h"
#include "util/IProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <utility>

using namespace EditSourceFiles;

namespace {

constexpr int pingCount = 12;

// At the given report, does what is asked and runs out of memory.
class FailingAtReport : public Tvl::Util::IProgress
{
public:
    FailingAtReport(int at, std::function<void()> first)
        : m_at(at)
        , m_first(std::move(first))
    { }
    bool setProgress(int) override
    {
        if (++m_reports != m_at)
            return false;
        m_first();
        throw std::bad_alloc();
    }
    bool isCancelled() override { return false; }

private:
    int m_at;
    std::function<void()> m_first;
    int m_reports = 0;
};

// A project of a GSF line whose every ping the project raised by 0.25 m.
struct RaisedLine
{
    explicit RaisedLine(SourceFile file = gsfFile("GSF-v03.07", pingCount))
        : source(std::move(file))
    {
        fileId = projectOf(project, dir, QStringLiteral("line.gsf"), source.bytes);
        if (fileId < 0)
            return;
        std::vector<PingResult> pings = projectPings(project, fileId);
        for (PingResult &ping : pings) {
            ping.verticalCorrection = 0.25f;
            ping.flags |= PingResult::FlagApplyCorrections;
            ping.correctionEdited = true;
        }
        if (pings.size() != size_t(pingCount) || !storeEdits(project, pings)) {
            fileId = -1;
            return;
        }
        systemId = pings.front().systemId;
        path = dir.filePath(QStringLiteral("src/line.gsf"));
        written = Tvl::Sp::WrittenHeights::pathFor(
            project.getIndex().getFilePath(project.getIndex().find(fileId)));
    }
    PointEditsExport exporter() const
    {
        return PointEditsExport(
            { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, false);
    }

    QTemporaryDir dir;
    ProjectManagement project;
    SourceFile source;
    qint32 fileId = -1;
    qint32 systemId = 0;
    QString path;
    QString written;
};

} // namespace

// Memory run out after the third ping written, and the records kept as they were found cut
// (the disk gave back less than was written): the first, kept on disk, cannot be put back (the
// two after it, still in the batch in memory, are), so the message says one ping still holds
// what was written, and the next export completes the file.
TEST(EditsExportPutBackTest, RecordsThatCannotBePutBackAreCountedAndTheNextExportCompletes)
{
    RaisedLine clean;
    ASSERT_GE(clean.fileId, 0);
    PointEditsExport once = clean.exporter();
    ASSERT_TRUE(once.run(clean.project, nullptr)) << once.messages().join('\n').toStdString();
    const QByteArray wanted = contents(clean.path);
    ASSERT_NE(wanted, clean.source.bytes);

    RaisedLine line;
    ASSERT_GE(line.fileId, 0);
    const QString before = line.written + QStringLiteral(".before");
    bool cut = false;
    // The plan reports each ping first, the writes each ping after it.
    FailingAtReport failing(pingCount + 3, [&] {
        QFile kept(before);
        cut = kept.size() > 1 && kept.resize(kept.size() - 1);
    });
    PointEditsExport exporter = line.exporter();
    EXPECT_FALSE(exporter.run(line.project, &failing));
    EXPECT_TRUE(cut);
    ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
    EXPECT_EQ(exporter.messages().front(),
        line.path
            + " - Reading the project's pings failed (the computer ran out of memory), 1 ping(s) "
              "written into it before could not be put back as they were: an export run again "
              "writes the rest; the export ended there.");
    const QByteArray left = contents(line.path);
    EXPECT_NE(left, line.source.bytes);
    EXPECT_NE(left, wanted);
    EXPECT_FALSE(QFile::exists(before));

    PointEditsExport again = line.exporter();
    EXPECT_TRUE(again.run(line.project, nullptr)) << again.messages().join('\n').toStdString();
    EXPECT_TRUE(contents(line.path) == wanted);
    EXPECT_FALSE(QFile::exists(before));
}

namespace {

// A file of the kind, as its exporter writes the pings of a GSF line of pingCount pings.
QByteArray exportedAs(int kind, const QString &name)
{
    QTemporaryDir dir;
    ProjectManagement project;
    const qint32 fileId = projectOf(
        project, dir, QStringLiteral("seed.gsf"), gsfFile("GSF-v03.07", pingCount).bytes);
    if (fileId < 0)
        return {};
    using Tvl::Decode::IPointExporter;
    const std::unique_ptr<IPointExporter> exporter
        = Tvl::Decode::createPointExporter(kind, project.getIndex().getProjectCrs());
    const QString path = dir.filePath(name);
    if (!exporter
        || !exporter->open(path, IPointExporter::ModeCreate, IPointExporter::SelectAll, true))
        return {};
    for (const PingResult &ping : projectPings(project, fileId)) {
        if (!exporter->writePing(ping))
            return {};
    }
    return exporter->close(IPointExporter::CloseNormal) ? contents(path) : QByteArray();
}

// A project of the file whose every ping the project raised by 0.25 m; its pings' count.
int raisedProject(ProjectManagement &project, const QTemporaryDir &dir, const QString &name,
    const QByteArray &bytes, qint32 &fileId, std::set<int32_t> &systems)
{
    fileId = projectOf(project, dir, name, bytes);
    if (fileId < 0)
        return 0;
    std::vector<PingResult> pings = projectPings(project, fileId);
    for (PingResult &ping : pings) {
        systems.insert(ping.systemId);
        ping.verticalCorrection = 0.25f;
        ping.flags |= PingResult::FlagApplyCorrections;
        ping.correctionEdited = true;
    }
    return storeEdits(project, pings) ? int(pings.size()) : 0;
}

} // namespace

// FAU and MBES files, written record by record in place, memory run out after the third ping
// written (the first, where the file holds fewer): the export says so, the file is as it was,
// nothing kept beside it, and the next export ends the file as one export leaves it.
TEST(EditsExportPutBackTest, MemoryRunOutLeavesFauAndMbesFilesAsTheyWere)
{
    namespace T = Tvl::Decode::FileType;
    for (const int kind : { T::Fau, T::Mbes }) {
        const QString name = QStringLiteral("line.") + Tvl::Decode::fileTypeExtension(kind);
        SCOPED_TRACE(name.toStdString());
        const QByteArray source = exportedAs(kind, name);
        ASSERT_FALSE(source.isEmpty());
        QByteArray wanted;
        {
            QTemporaryDir dir;
            ProjectManagement project;
            qint32 fileId = -1;
            std::set<int32_t> systems;
            ASSERT_GT(raisedProject(project, dir, name, source, fileId, systems), 0);
            const QString path = dir.filePath(QStringLiteral("src/") + name);
            PointEditsExport once({ { fileId, kind, path } }, systems, false);
            ASSERT_TRUE(once.run(project, nullptr)) << once.messages().join('\n').toStdString();
            wanted = contents(path);
            ASSERT_NE(wanted, source);
        }
        QTemporaryDir dir;
        ProjectManagement project;
        qint32 fileId = -1;
        std::set<int32_t> systems;
        const int pings = raisedProject(project, dir, name, source, fileId, systems);
        ASSERT_GT(pings, 0);
        const QString path = dir.filePath(QStringLiteral("src/") + name);
        const QString before = Tvl::Sp::WrittenHeights::pathFor(
                                   project.getIndex().getFilePath(project.getIndex().find(fileId)))
            + QStringLiteral(".before");
        // The plan reports each ping first.
        bool written = false;
        FailingAtReport failing(
            pings + std::min(3, pings), [&] { written = contents(path) != source; });
        PointEditsExport exporter({ { fileId, kind, path } }, systems, false);
        EXPECT_FALSE(exporter.run(project, &failing));
        ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
        EXPECT_TRUE(exporter.messages().front().startsWith(path
            + " - Reading the project's pings failed (the computer ran out of memory), no edit "
              "written into it"))
            << exporter.messages().front().toStdString();
        EXPECT_TRUE(written);
        EXPECT_TRUE(contents(path) == source);
        EXPECT_FALSE(QFile::exists(before));

        PointEditsExport again({ { fileId, kind, path } }, systems, false);
        EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
        EXPECT_TRUE(contents(path) == wanted);
    }
}

// Memory run out right after the first ping written, one in the middle and the last: each time
// the export says so, the source is as it was with nothing beside it, and the next export ends it
// as one export leaves it.
TEST(EditsExportPutBackTest, MemoryRunOutAfterTheFirstAMiddleOrTheLastWriteLeavesTheSourceAsItWas)
{
    RaisedLine clean;
    ASSERT_GE(clean.fileId, 0);
    PointEditsExport once = clean.exporter();
    ASSERT_TRUE(once.run(clean.project, nullptr)) << once.messages().join('\n').toStdString();
    const QByteArray wanted = contents(clean.path);

    for (const int writes : { 1, pingCount / 2, pingCount }) {
        SCOPED_TRACE("after write " + std::to_string(writes));
        RaisedLine line;
        ASSERT_GE(line.fileId, 0);
        bool written = false;
        // The plan reports each ping first.
        FailingAtReport failing(
            pingCount + writes, [&] { written = contents(line.path) != line.source.bytes; });
        PointEditsExport exporter = line.exporter();
        EXPECT_FALSE(exporter.run(line.project, &failing));
        EXPECT_TRUE(written);
        ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
        EXPECT_EQ(exporter.messages().front(),
            line.path
                + " - Reading the project's pings failed (the computer ran out of memory), no "
                  "edit written into it; the export ended there.");
        EXPECT_TRUE(contents(line.path) == line.source.bytes);
        EXPECT_FALSE(QFile::exists(line.written + QStringLiteral(".before")));

        PointEditsExport again = line.exporter();
        EXPECT_TRUE(again.run(line.project, nullptr)) << again.messages().join('\n').toStdString();
        EXPECT_TRUE(contents(line.path) == wanted);
    }
}

// Memory run out right after the first ping written: what is kept of its record to put it back
// is what the raise changed, its three depths of 2 bytes (a head of 33 bytes, one run of 8 and
// at most 6 bytes), far below the record; put back, the source is as it was.
TEST(EditsExportPutBackTest, WhatIsKeptOfARaisedRecordIsItsDepths)
{
    RaisedLine line;
    ASSERT_GE(line.fileId, 0);
    const QString before = line.written + QStringLiteral(".before");
    qint64 kept = -1;
    // The plan reports each ping first.
    FailingAtReport failing(pingCount + 1, [&] { kept = QFileInfo(before).size(); });
    PointEditsExport exporter = line.exporter();
    EXPECT_FALSE(exporter.run(line.project, &failing));
    const qint64 record = line.source.spans[1][0][0].at - line.source.spans[0][0][0].at;
    EXPECT_GT(kept, 33 + 8);
    EXPECT_LE(kept, 33 + 8 + 6);
    EXPECT_LT(kept * 3, record);
    ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
    EXPECT_TRUE(exporter.messages().front().endsWith(
        "no edit written into it; the export ended there."))
        << exporter.messages().front().toStdString();
    EXPECT_TRUE(contents(line.path) == line.source.bytes);
    EXPECT_FALSE(QFile::exists(before));
}

// Every kind of file an export writes in place, each ping raised and some rejected where the
// kind holds states, memory run out after the third ping written: the file is as it was byte
// for byte, with nothing beside it, and the next export leaves it as one export does.
TEST(EditsExportPutBackTest, MemoryRunOutLeavesEveryKindWrittenInPlaceAsItWas)
{
    namespace T = Tvl::Decode::FileType;
    constexpr int pings = 8;
    struct Kind
    {
        const char *name;
        int kind;
        QByteArray bytes;
        // Whether the export plans the writes first, reporting each ping.
        bool planned = true;
    };
    const std::vector<Kind> kinds {
        { "line.gsf", T::Gsf, gsfFile("GSF-v03.07", pings).bytes },
        { "line.all", T::KongsbergAll, allFile(pings).bytes },
        { "depth.all", T::KongsbergAll, allDepthFile(pings, 2).bytes },
        { "heads.all", T::KongsbergAll, allFile(pings, false, 2).bytes },
        { "line.kmall", T::KongsbergKmAll, kmAllFile(pings).bytes },
        { "line.sff", T::GeoSwathSff, sffFile(pings).bytes },
        { "line", T::Wassp, wasspFile(pings).bytes },
        { "line.tvlres", T::TvlResult, ownResultFile(pings).bytes, false },
    };
    // A name without its ending takes the kind's own.
    const auto nameOf = [](const Kind &kind) {
        const QString name = QString::fromLatin1(kind.name);
        return name.contains('.') ? name
                                  : name + '.' + Tvl::Decode::fileTypeExtension(kind.kind);
    };
    const auto raised = [&](ProjectManagement &project, const QTemporaryDir &dir,
                            const Kind &kind, qint32 &fileId, std::set<int32_t> &systems) {
        fileId = projectOf(project, dir, nameOf(kind), kind.bytes);
        if (fileId < 0)
            return 0;
        std::vector<PingResult> all = projectPings(project, fileId);
        for (size_t p = 0; p < all.size(); ++p) {
            PingResult &ping = all[p];
            systems.insert(ping.systemId);
            ping.verticalCorrection = 0.25f;
            ping.flags |= PingResult::FlagApplyCorrections;
            ping.correctionEdited = true;
            if (p % 2 == 1 && !ping.beams.empty())
                ping.beams.front().flags |= PingResult::BeamFlagRejected;
        }
        return storeEdits(project, all) ? int(all.size()) : 0;
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_FALSE(kind.bytes.isEmpty());
        QByteArray wanted;
        {
            QTemporaryDir dir;
            ProjectManagement project;
            qint32 fileId = -1;
            std::set<int32_t> systems;
            ASSERT_GT(raised(project, dir, kind, fileId, systems), 0);
            const QString path = dir.filePath(QStringLiteral("src/") + nameOf(kind));
            PointEditsExport once({ { fileId, kind.kind, path } }, systems, false);
            ASSERT_TRUE(once.run(project, nullptr)) << once.messages().join('\n').toStdString();
            wanted = contents(path);
            ASSERT_NE(wanted, kind.bytes);
        }
        QTemporaryDir dir;
        ProjectManagement project;
        qint32 fileId = -1;
        std::set<int32_t> systems;
        const int count = raised(project, dir, kind, fileId, systems);
        ASSERT_GT(count, 0);
        const QString path = dir.filePath(QStringLiteral("src/") + nameOf(kind));
        const QString before = Tvl::Sp::WrittenHeights::pathFor(
                                   project.getIndex().getFilePath(project.getIndex().find(fileId)))
            + QStringLiteral(".before");
        bool written = false;
        FailingAtReport failing((kind.planned ? count : 0) + std::min(3, count),
            [&] { written = contents(path) != kind.bytes; });
        PointEditsExport exporter({ { fileId, kind.kind, path } }, systems, false);
        EXPECT_FALSE(exporter.run(project, &failing));
        EXPECT_TRUE(written);
        ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
        EXPECT_TRUE(exporter.messages().front().endsWith(
            " - Reading the project's pings failed (the computer ran out of memory), no edit "
            "written into it; the export ended there."))
            << exporter.messages().front().toStdString();
        EXPECT_EQ(contents(path).toHex().toStdString(), kind.bytes.toHex().toStdString());
        EXPECT_FALSE(QFile::exists(before));

        PointEditsExport again({ { fileId, kind.kind, path } }, systems, false);
        EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
        EXPECT_EQ(contents(path).toHex().toStdString(), wanted.toHex().toStdString());
    }
}

namespace {

// Of a GSF ping record as GsfTestRecords lays it out: the frame of 8 bytes, the ping header of
// 56, the scale factors of 68, then the depth array's word; the depths, 2 bytes a beam, follow.
constexpr qint64 gsfDepthsInRecord = 8 + 56 + 68 + 4;

// A GSF line of pings of many beams, without amplitudes, each beam's depth in centimetres as
// given; the records, one a ping, follow the header record.
QByteArray manyBeamGsf(int pings, int beams, const std::function<int(int, int)> &depthCm)
{
    using namespace GsfTestRecords;
    QByteArray bytes = headerRecord("GSF-v03.07");
    for (int p = 0; p < pings; ++p) {
        HandPing ping;
        ping.seconds += p;
        ping.latitude = 52.0 + 0.00001 * p;
        ping.withAmplitude = false;
        for (int b = 0; b < beams; ++b)
            ping.beams.push_back({ qint16(depthCm(p, b)), qint16(10 * (b - beams / 2)), 0,
                qint16(-6000 + 12000 * b / beams), 0, 0 });
        bytes += pingRecord(ping);
    }
    return bytes;
}

} // namespace

// A line of 100 beams a ping, every ping raised by 0.25 m: what is kept of the first record
// written is one step for its 100 depths, 58 bytes (a head of 29, the run's offset and size 8,
// its form 1, the step 8, the check of its bytes 8, the entry's size at its end 4) where the
// bytes it changes would take 240; memory run out after the first write or one in the middle,
// also where no copy of a record could be kept aside (so each is written by the exporter itself,
// and kept whole after it), the source is as it was; the next export raises every depth once,
// by 25 cm.
TEST(EditsExportPutBackTest, WhatIsKeptOfARaisedRecordOfManyBeamsIsOneStep)
{
    constexpr int beams = 100;
    const QByteArray bytes
        = manyBeamGsf(pingCount, beams, [](int p, int b) { return 2000 + 7 * b + p; });
    const qint64 headBytes = GsfTestRecords::headerRecord("GSF-v03.07").size();
    const qint64 recordBytes = (bytes.size() - headBytes) / pingCount;
    struct Case
    {
        int writes;
        bool asideKept;
    };
    for (const Case &c : { Case { 1, true }, Case { pingCount / 2, true },
             Case { pingCount / 2, false } }) {
        const int writes = c.writes;
        SCOPED_TRACE("after write " + std::to_string(writes)
            + (c.asideKept ? "" : ", no copy kept aside"));
        SourceFile source;
        source.bytes = bytes;
        RaisedLine line(source);
        ASSERT_GE(line.fileId, 0);
        const QString before = line.written + QStringLiteral(".before");
        // A folder where the copy of a record in flight is kept: none can be.
        const QString aside = line.written + QStringLiteral(".inflight");
        if (!c.asideKept) {
            ASSERT_TRUE(QDir().mkpath(aside));
        }
        qint64 kept = -1;
        bool written = false;
        // The plan reports each ping first.
        FailingAtReport failing(pingCount + writes, [&] {
            kept = QFileInfo(before).size();
            written = contents(line.path) != bytes;
        });
        PointEditsExport exporter = line.exporter();
        EXPECT_FALSE(exporter.run(line.project, &failing));
        EXPECT_TRUE(written);
        // The first entry goes to the disk at once, those after it in a batch.
        if (writes == 1) {
            EXPECT_EQ(kept, 29 + 8 + 1 + 8 + 8 + 4);
        }
        ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
        EXPECT_TRUE(exporter.messages().front().endsWith(
            "no edit written into it; the export ended there."))
            << exporter.messages().front().toStdString();
        EXPECT_EQ(contents(line.path).toHex().toStdString(), bytes.toHex().toStdString());
        EXPECT_FALSE(QFile::exists(before));

        QDir(aside).removeRecursively();
        PointEditsExport again = line.exporter();
        EXPECT_TRUE(again.run(line.project, nullptr)) << again.messages().join('\n').toStdString();
        const QByteArray raised = contents(line.path);
        ASSERT_EQ(raised.size(), bytes.size());
        int wrong = 0;
        for (int p = 0; p < pingCount; ++p) {
            const qint64 depths = headBytes + p * recordBytes + gsfDepthsInRecord;
            for (int b = 0; b < beams; ++b)
                wrong += qFromBigEndian<quint16>(raised.constData() + depths + 2 * b)
                        != 2000 + 7 * b + p - 25
                    ? 1
                    : 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

namespace {

// A line of 5000 beams a ping on a full tmpfs, the project on another disk, its depths lowered
// by the edit given. The source is sparse: a page inside the second record's depths is a hole
// (depths of 0), so the disk cuts that record's write short inside its depths.
struct CutLine
{
    static constexpr int pings = 4;
    static constexpr int beams = 5000;
    static constexpr qint64 page = Tvl::Testing::DiskPage;

    explicit CutLine(const std::function<void(PingResult &)> &lower)
        : disk(dir.filePath(QStringLiteral("src")), 1024 * 1024)
    {
        bytes = manyBeamGsf(pings, beams, depthOf);
        recordBytes = (bytes.size() - headBytes) / pings;
        depths = headBytes + recordBytes + gsfDepthsInRecord;
        hole = (depths + page - 1) / page * page;
        if (!disk.mounted() || hole + page > depths + 2 * beams)
            return;
        bytes.replace(int(hole), int(page), QByteArray(int(page), '\0'));
        fileId = projectOf(project, dir, QStringLiteral("line.gsf"), bytes);
        std::vector<PingResult> lowered = fileId >= 0 ? projectPings(project, fileId)
                                                      : std::vector<PingResult>();
        if (lowered.size() != size_t(pings))
            return;
        for (PingResult &ping : lowered)
            lower(ping);
        if (!storeEdits(project, lowered))
            return;
        systemId = lowered.front().systemId;
        path = dir.filePath(QStringLiteral("src/line.gsf"));
        before = Tvl::Sp::WrittenHeights::pathFor(
                     project.getIndex().getFilePath(project.getIndex().find(fileId)))
            + QStringLiteral(".before");
        const int file = ::open(QFile::encodeName(path).constData(), O_RDWR);
        const bool punched = file >= 0
            && ::fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, hole, page) == 0;
        if (file >= 0)
            ::close(file);
        ready = punched && contents(path) == bytes && disk.leaveFree(0);
    }
    PointEditsExport exporter() const
    {
        return PointEditsExport(
            { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, false);
    }
    // The beams' depths in centimetres, the first 0x0700: moved once by 2 m its high byte
    // stays, moved twice it does not.
    static int depthOf(int, int b) { return 0x0700 + b % 700; }

    QTemporaryDir dir;
    Tvl::Testing::FullDisk disk;
    ProjectManagement project;
    const qint64 headBytes = GsfTestRecords::headerRecord("GSF-v03.07").size();
    QByteArray bytes;
    qint64 recordBytes = 0;
    qint64 depths = 0;
    qint64 hole = 0;
    qint32 fileId = -1;
    qint32 systemId = 0;
    QString path;
    QString before;
    bool ready = false;
};

void lowerPing(PingResult &ping)
{
    ping.verticalCorrection = -0.25f;
    ping.flags |= PingResult::FlagApplyCorrections;
    ping.correctionEdited = true;
}

} // namespace

// The line cut short in its second record ("Ping 2 failed"). Memory run out at the next report,
// once there is room again: the source is as it was byte for byte, with nothing beside it, its
// depths kept as one step or, each beam lowered by 2 m and its own centimetres, as bytes.
TEST(EditsExportPutBackTest, AWriteTheDiskCutsShortInsideTheDepthsIsPutBack)
{
    struct Lowering
    {
        const char *name;
        std::function<void(PingResult &)> edit;
    };
    const std::vector<Lowering> lowerings {
        { "every ping by 0.25 m, kept as one step", lowerPing },
        { "each beam by 2 m and its own centimetres, kept as bytes",
            [](PingResult &ping) {
                for (Tvl::Data::PingBeam &beam : ping.beams) {
                    beam.verticalCorrection = -(2.0f + 0.01f * float(beam.beamNumber % 50));
                    beam.flags |= PingResult::BeamFlagApplyCorrection
                        | Tvl::Sp::PingEditList::EditedFlag;
                }
            } },
    };
    for (const Lowering &lowering : lowerings) {
        SCOPED_TRACE(lowering.name);
        CutLine line(lowering.edit);
        if (!line.disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        ASSERT_TRUE(line.ready);
        // The plan reports each ping first; the second write is the one cut short.
        FailingAtReport failing(CutLine::pings + 2, [&] { line.disk.makeRoom(); });
        PointEditsExport exporter = line.exporter();
        EXPECT_FALSE(exporter.run(line.project, &failing));
        ASSERT_EQ(exporter.messages().size(), 2) << exporter.messages().join('\n').toStdString();
        EXPECT_EQ(exporter.messages().front().toStdString(),
            (line.path + " - Ping 2 failed").toStdString());
        EXPECT_EQ(exporter.messages().back().toStdString(),
            (line.path
                + " - Reading the project's pings failed (the computer ran out of memory), no "
                  "edit written into it; the export ended there.")
                .toStdString());
        EXPECT_TRUE(contents(line.path) == line.bytes);
        EXPECT_FALSE(QFile::exists(line.before));
    }
}

// The line cut short in its second record, and the export goes on: it says the ping failed, and
// that record is as it was (the rest of it was never written, the part written is written back),
// the others lowered once. With room again the next export lowers every depth once, by 25 cm.
TEST(EditsExportPutBackTest, AWriteTheDiskCutsShortLeavesItsRecordAsItWas)
{
    CutLine line(lowerPing);
    if (!line.disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(line.ready);
    // The depths of each record less those of the source, in centimetres: how many moved by each.
    const auto moves = [&](const QByteArray &file, int p) {
        std::map<int, int> count;
        const qint64 depths = line.headBytes + p * line.recordBytes + gsfDepthsInRecord;
        for (int b = 0; b < CutLine::beams; ++b)
            ++count[int(qFromBigEndian<quint16>(file.constData() + depths + 2 * b))
                - int(qFromBigEndian<quint16>(line.bytes.constData() + depths + 2 * b))];
        return count;
    };
    const std::map<int, int> once { { 25, CutLine::beams } };
    PointEditsExport exporter = line.exporter();
    EXPECT_FALSE(exporter.run(line.project, nullptr));
    EXPECT_EQ(exporter.messages(), QStringList { line.path + " - Ping 2 failed" });
    const QByteArray left = contents(line.path);
    ASSERT_EQ(left.size(), line.bytes.size());
    const qint64 second = line.headBytes + line.recordBytes;
    EXPECT_TRUE(left.mid(int(second), int(line.recordBytes))
        == line.bytes.mid(int(second), int(line.recordBytes)));
    for (const int p : { 0, 2, 3 })
        EXPECT_EQ(moves(left, p), once) << "record " << p + 1;
    EXPECT_FALSE(QFile::exists(line.before));

    line.disk.makeRoom();
    PointEditsExport again = line.exporter();
    EXPECT_TRUE(again.run(line.project, nullptr)) << again.messages().join('\n').toStdString();
    const QByteArray lowered = contents(line.path);
    ASSERT_EQ(lowered.size(), line.bytes.size());
    for (int p = 0; p < CutLine::pings; ++p)
        EXPECT_EQ(moves(lowered, p), once) << "record " << p + 1;
}

namespace {

// Does what is asked at the first report, then lets the export go on.
class AtFirstReport : public Tvl::Util::IProgress
{
public:
    explicit AtFirstReport(std::function<void()> first)
        : m_first(std::move(first))
    { }
    bool setProgress(int) override
    {
        if (m_first)
            std::exchange(m_first, nullptr)();
        return false;
    }
    bool isCancelled() override { return false; }

private:
    std::function<void()> m_first;
};

} // namespace

// The same line exported into a copy beside it, the copy's second record cut short by the disk
// (a hole in its depths, the disk full once the copy is made): the ping is said to have failed
// and that record of the copy is as it was, never moved twice; the others are lowered once.
TEST(EditsExportPutBackTest, AWriteIntoACopyTheDiskCutsShortLeavesItsRecordAsItWas)
{
    CutLine line(lowerPing);
    if (!line.disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(line.ready);
    line.disk.makeRoom();
    const QString copy = PointEditsExport::cloneFilePath(line.path);
    bool cut = false;
    AtFirstReport cutting([&] {
        const int file = ::open(QFile::encodeName(copy).constData(), O_RDWR);
        cut = file >= 0
            && ::fallocate(file, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, line.hole, CutLine::page) == 0
            && line.disk.leaveFree(0);
        if (file >= 0)
            ::close(file);
    });
    PointEditsExport exporter({ { line.fileId, Tvl::Decode::FileType::Gsf, line.path } },
        { line.systemId }, true);
    EXPECT_FALSE(exporter.run(line.project, &cutting));
    line.disk.makeRoom();
    ASSERT_TRUE(cut);
    EXPECT_EQ(exporter.messages(), QStringList { copy + " - Ping 2 failed" });
    const QByteArray left = contents(copy);
    ASSERT_EQ(left.size(), line.bytes.size());
    std::map<int, int> moved;
    for (int p = 0; p < CutLine::pings; ++p) {
        const qint64 depths = line.headBytes + p * line.recordBytes + gsfDepthsInRecord;
        std::map<int, int> count;
        for (int b = 0; b < CutLine::beams; ++b)
            ++count[int(qFromBigEndian<quint16>(left.constData() + depths + 2 * b))
                - int(qFromBigEndian<quint16>(line.bytes.constData() + depths + 2 * b))];
        EXPECT_EQ(count, (std::map<int, int> { { p == 1 ? 0 : 25, CutLine::beams } }))
            << "record " << p + 1;
    }
    EXPECT_TRUE(contents(line.path) == line.bytes);
}
