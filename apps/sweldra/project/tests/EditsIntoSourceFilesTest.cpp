#include "project/AddFilesSetup.h"
#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"
#include "project/ProjectPingQuery.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/sp/PingEditList.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/tests/GsfTestRecords.h"
#include "decode/tests/KongsbergEMTestDatagrams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Tvl::Data::PingResult;
using Tvl::Util::ByteWriter;

constexpr int beamsPerPing = 3;

// A byte range of the source file: where one field of one beam lies.
struct Span
{
    qint64 at;
    qint64 size;
};

// A source file made by hand after its format's published layout, with where each beam's
// fields lie in it.
struct SourceFile
{
    QByteArray bytes;
    // spans[ping][beam]: every byte that an edit of that beam may change.
    std::vector<std::vector<std::vector<Span>>> spans;
    // Bytes of a ping that any edit of it may change (a checksum).
    std::vector<std::vector<Span>> pingSpans;
    // The ping's vertical reference, where the format shifts a whole ping.
    std::vector<std::vector<Span>> shiftSpans;
    // Files of point records (LAS): the pings are what the reader makes of the points, so
    // the spans follow from the pings' point counts.
    qint64 pointsAt = -1;
    qint64 pointSize = 0;

    void spanPoints(const std::vector<Tvl::Data::PingResult> &pings)
    {
        qint64 point = 0;
        for (const Tvl::Data::PingResult &ping : pings) {
            std::vector<std::vector<Span>> beams;
            for (size_t i = 0; i < ping.beams.size(); ++i, ++point)
                beams.push_back({ { pointsAt + pointSize * point, pointSize } });
            spans.push_back(beams);
            pingSpans.push_back({});
            shiftSpans.push_back({});
        }
    }
};

// GSF: pings of three beams 20.00, 20.50 and 21.00 m deep, each of its own second.
SourceFile gsfFile(const QByteArray &version, int pings)
{
    using namespace GsfTestRecords;
    const bool withHeights = version >= QByteArray("GSF-v03.01");
    SourceFile file;
    file.bytes = headerRecord(version);
    for (int p = 0; p < pings; ++p) {
        HandPing ping;
        ping.seconds += p;
        ping.latitude = 52.0 + 0.00001 * p;
        ping.withHeights = withHeights;
        ping.withAmplitude = false;
        ping.beams = { { 2000, -500, 0, -3000, 0, 0 }, { 2050, 0, 0, 0, 0, 0 },
            { 2100, 500, 0, 3000, 0, 0 } };
        const qint64 start = file.bytes.size();
        file.bytes += pingRecord(ping);
        // Frame 8, ping header 42 or 56, scale factors 4 + 4 + 5 x 12, then each array's
        // 4-byte word: depths (2 bytes a beam), across, along, angles (2), flags (1).
        const qint64 arrays = start + 8 + (withHeights ? 56 : 42) + 68;
        const qint64 depths = arrays + 4;
        const qint64 flags = arrays + 4 * (4 + 2 * beamsPerPing) + 4;
        std::vector<std::vector<Span>> beams;
        for (int b = 0; b < beamsPerPing; ++b)
            beams.push_back({ { depths + 2 * b, 2 }, { flags + b, 1 } });
        file.spans.push_back(beams);
        file.pingSpans.push_back({});
        file.shiftSpans.push_back({});
    }
    return file;
}

// .all: XYZ 88 pings between two active positions, heading east, of three valid soundings.
SourceFile allFile(int pings)
{
    using namespace KongsbergEMTestDatagrams;
    const auto framed = [](const QByteArray &datagram) {
        QByteArray bytes;
        ByteWriter w(bytes);
        w.u32(quint32(datagram.size()));
        w.write(datagram);
        return bytes;
    };
    const auto stamp = [](ByteWriter &w, double offset, quint16 counter) {
        w.seek(8);
        w.u32(quint32(qint64(allMilliseconds) + qint64(offset * 1000.0)));
        w.u16(counter);
    };
    const auto position = [&](double offset, double latitude) {
        return framed(allDatagram('P', 2040, 34 + 4, [=](ByteWriter &w) {
            stamp(w, offset, 1);
            w.seek(16);
            w.i32(qint32(qRound64(latitude * 20000000.0)));
            w.i32(30000000);
            w.seek(32);
            w.u8(0x81);
        }));
    };
    SourceFile file;
    file.bytes = position(-1.0, 52.0);
    const qint64 length = 36 + 20 * beamsPerPing + 4;
    for (int p = 0; p < pings; ++p) {
        QByteArray d = allDatagram('X', 2040, length, [=](ByteWriter &w) {
            stamp(w, 0.1 * p, quint16(100 + p));
            w.seek(16);
            w.u16(9000);
            w.u16(15000);
            w.f32(2.0f);
            w.u16(beamsPerPing);
            for (int b = 0; b < beamsPerPing; ++b) {
                w.seek(36 + 20 * b);
                w.f32(10.0f + 0.5f * float(b));
                w.f32(-3.0f + 3.0f * float(b));
                w.f32(0.0f);
            }
        });
        // The sum of the bytes between STX and ETX, as a recording system writes it.
        quint16 sum = 0;
        for (qint64 i = 1; i < length - 3; ++i)
            sum = quint16(sum + quint8(d[int(i)]));
        ByteWriter end(d);
        end.seek(length - 2);
        end.u16(sum);
        const qint64 start = file.bytes.size() + 4;
        file.bytes += framed(d);
        std::vector<std::vector<Span>> beams;
        for (int b = 0; b < beamsPerPing; ++b)
            beams.push_back({ { start + 36 + 20 * b, 20 } });
        file.spans.push_back(beams);
        file.pingSpans.push_back({ { start + length - 2, 2 } });
        file.shiftSpans.push_back({ { start + 20, 4 } }); // transducer depth
    }
    file.bytes += position(0.1 * pings + 1.0, 52.001);
    return file;
}

// KMALL: "#MRZ" pings of the decoder tests at 3 E 52 N, heading north, two soundings each.
SourceFile kmAllFile(int pings)
{
    using namespace KongsbergEMTestDatagrams;
    constexpr int sectors = 3;
    SourceFile file;
    for (int p = 0; p < pings; ++p) {
        QByteArray d = mrzDatagram();
        ByteWriter w(d);
        w.seek(12);
        w.u32(kmSeconds + quint32(p));
        w.seek(26);
        w.u16(quint16(4321 + p));
        w.seek(mrzPingInfo + 96);
        w.f32(0.0f);
        w.seek(mrzPingInfo + 124);
        w.f64(52.0 + 0.00001 * p);
        w.f64(3.0);
        for (int s = 0; s < 2; ++s) {
            w.seek(mrzSounding(sectors, s) + 96);
            w.f32(10.0f);
            w.f32(-3.0f + 6.0f * float(s));
            w.f32(0.0f);
        }
        const qint64 start = file.bytes.size();
        file.bytes += d;
        std::vector<std::vector<Span>> beams;
        for (int s = 0; s < 2; ++s)
            beams.push_back({ { start + mrzSounding(sectors, s), mrzSoundingSize } });
        file.spans.push_back(beams);
        file.pingSpans.push_back({});
        // Transducer depth, water level and ellipsoid height of the ping info.
        const qint64 info = start + mrzPingInfo;
        file.shiftSpans.push_back({ { info + 104, 8 }, { info + 140, 4 } });
    }
    return file;
}

// LAS 1.4, point format 6 (30-byte records after the 375-byte header), in the scan lines
// of the reader fixture.
SourceFile lasFile()
{
    SourceFile file;
    QFile las(QStringLiteral(TVL_LAS_TEST_DATA_DIR "/format6_lines.las"));
    if (!las.open(QIODevice::ReadOnly))
        return file;
    file.bytes = las.readAll();
    file.pointsAt = 375;
    file.pointSize = 30;
    return file;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every ping of the file, as the project's store and file cache give them.
std::vector<PingResult> projectPings(ProjectManagement &project, qint32 fileId)
{
    std::vector<PingResult> pings;
    Tvl::Sp::FileQueryResults found;
    if (!project.getIndex().readPingsOfFile(found, fileId))
        return pings;
    const Tvl::Sp::PingQuery query = toPingQuery(found);
    Tvl::Sp::PingResultIterator it(query, project.fileCache());
    while (it.next())
        pings.push_back(it.ping());
    return pings;
}

// Writes the source file into dir/src and makes a new project of it; the file's id.
qint32 projectOf(ProjectManagement &project, const QTemporaryDir &dir, const QString &name,
    const QByteArray &bytes)
{
    if (!QDir().mkpath(dir.filePath("src")))
        return -1;
    const QString path = dir.filePath(QStringLiteral("src/") + name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return -1;
    file.close();
    AddFilesSetup s;
    s.parentFolder = dir.path();
    s.projectName = QStringLiteral("Edits");
    s.gridCellSize = 1.0;
    s.files = QStringList { path };
    s.newProject = true;
    s.lastFolder = dir.filePath("src");
    s.crs = Tvl::Math::CRSDef(32631);
    if (project.addFiles(s, nullptr).status != 0 || project.getIndex().entries().size() != 1)
        return -1;
    return project.getIndex().entries().begin()->first;
}

struct Case
{
    const char *name;
    const char *fileName;
    qint32 kind;
    std::function<SourceFile()> make;
    // LAS files are written beside the source.
    bool writesEditFile;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class EditsIntoSourceFilesTest : public ::testing::TestWithParam<Case>
{ };

} // namespace

TEST_P(EditsIntoSourceFilesTest, OnlyTheEditedFieldsOfTheEditedPingsChange)
{
    const Case &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SourceFile source = c.make();
    ASSERT_FALSE(source.bytes.isEmpty());
    ProjectManagement project;
    const qint32 fileId = projectOf(project, dir, c.fileName, source.bytes);
    ASSERT_GE(fileId, 0);
    const QString path = dir.filePath(QStringLiteral("src/") + c.fileName);
    std::vector<PingResult> pings = projectPings(project, fileId);
    if (source.pointsAt >= 0)
        source.spanPoints(pings);
    ASSERT_GE(pings.size(), 4u);
    ASSERT_EQ(pings.size(), source.spans.size());
    for (size_t p = 0; p < pings.size(); ++p)
        ASSERT_EQ(pings[p].beams.size(), source.spans[p].size()) << p;

    const QString written = c.writesEditFile ? PointEditsExport::cloneFilePath(path) : path;
    const std::vector<PointEditsExport::Entry> entries { { fileId, c.kind, path } };
    {
        // No edit: not a byte changes, no ping fails.
        PointEditsExport exporter(entries, { pings.front().systemId }, false);
        EXPECT_TRUE(exporter.run(project, nullptr)) << exporter.messages().join('\n').toStdString();
        EXPECT_EQ(contents(written).toHex().toStdString(), source.bytes.toHex().toStdString());
    }

    // The export let go of the project's file: read again, as an edit in the program does.
    pings = projectPings(project, fileId);
    // A beam rejected in the second ping and in the last but one, the third ping 0.5 m up.
    const size_t last = pings.size() - 2;
    pings[1].beams[0].flags |= PingResult::BeamFlagRejected | 0x20;
    pings[last].beams[1].flags |= PingResult::BeamFlagRejected | 0x20;
    pings[2].verticalCorrection = 0.5f;
    pings[2].flags |= PingResult::FlagApplyCorrections;
    pings[2].correctionEdited = true;
    Tvl::Sp::PingEditList edits;
    edits.addPings(pings);
    ASSERT_TRUE(project.fileCache().applyEdits(edits, nullptr, nullptr));

    PointEditsExport exporter(entries, { pings.front().systemId }, false);
    EXPECT_TRUE(exporter.run(project, nullptr)) << exporter.messages().join('\n').toStdString();
    const QByteArray after = contents(written);
    ASSERT_EQ(after.size(), source.bytes.size());

    std::vector<std::vector<Span>> edited { source.spans[1][0], source.spans[last][1] };
    for (const std::vector<Span> &beam : source.spans[2])
        edited.push_back(beam);
    edited.push_back(source.shiftSpans[2]);
    edited.push_back(source.pingSpans[1]);
    edited.push_back(source.pingSpans[2]);
    edited.push_back(source.pingSpans[last]);
    const auto changedIn = [&](const std::vector<Span> &spans) {
        int changed = 0;
        for (const Span &span : spans) {
            for (qint64 i = span.at; i < span.at + span.size; ++i)
                changed += after[int(i)] != source.bytes[int(i)] ? 1 : 0;
        }
        return changed;
    };
    // Each edited beam changed, the shifted ping somewhere, and nothing else.
    EXPECT_GT(changedIn(source.spans[1][0]), 0);
    EXPECT_GT(changedIn(source.spans[last][1]), 0);
    int shifted = changedIn(source.shiftSpans[2]);
    for (const std::vector<Span> &beam : source.spans[2])
        shifted += changedIn(beam);
    EXPECT_GT(shifted, 0);
    std::vector<qint64> outside;
    for (qint64 i = 0; i < after.size(); ++i) {
        const bool allowed = std::any_of(edited.begin(), edited.end(), [i](const auto &spans) {
            return std::any_of(spans.begin(), spans.end(),
                [i](const Span &span) { return i >= span.at && i < span.at + span.size; });
        });
        if (!allowed && after[int(i)] != source.bytes[int(i)])
            outside.push_back(i);
    }
    EXPECT_EQ(outside, std::vector<qint64>());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditsIntoSourceFilesTest,
    ::testing::Values(Case { "GsfBefore0301", "old.gsf", Tvl::Decode::FileType::Gsf,
                          [] { return gsfFile("GSF-v02.09", 12); }, false },
        Case { "GsfLong", "long.gsf", Tvl::Decode::FileType::Gsf,
            [] { return gsfFile("GSF-v03.07", 400); }, false },
        Case { "KongsbergAll", "line.all", Tvl::Decode::FileType::KongsbergAll,
            [] { return allFile(10); }, false },
        Case { "KongsbergKmAll", "line.kmall", Tvl::Decode::FileType::KongsbergKmAll,
            [] { return kmAllFile(6); }, false },
        Case { "Las14Format6", "lines.las", Tvl::Decode::FileType::Las, lasFile, true }),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(EditsIntoLargeSourceFilesTest, FilePastTheStoredOffsetsIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const SourceFile source = allFile(3);
    ProjectManagement project;
    const qint32 fileId = projectOf(project, dir, QStringLiteral("line.all"), source.bytes);
    ASSERT_GE(fileId, 0);
    const QString path = dir.filePath(QStringLiteral("src/line.all"));
    std::vector<PingResult> pings = projectPings(project, fileId);
    ASSERT_EQ(pings.size(), 3u);
    pings[1].beams[0].flags |= PingResult::BeamFlagRejected | 0x20;
    Tvl::Sp::PingEditList edits;
    edits.addPings(pings);
    ASSERT_TRUE(project.fileCache().applyEdits(edits, nullptr, nullptr));

    // Grown past 4 GiB (a sparse tail): a stored offset no longer names one place.
    const qint64 large = (qint64(1) << 32) + 1;
    ASSERT_TRUE(QFile::resize(path, large));
    const PointEditsExport::Entry entry { fileId, Tvl::Decode::FileType::KongsbergAll, path };
    for (const bool clone : { false, true }) {
        PointEditsExport exporter({ entry }, { pings.front().systemId }, clone);
        EXPECT_FALSE(exporter.run(project, nullptr));
        EXPECT_EQ(exporter.messages(),
            QStringList { path
                + " - Larger than 4 GiB: the project does not hold where its pings lie, no edit "
                  "written" });
    }
    EXPECT_FALSE(QFileInfo::exists(PointEditsExport::cloneFilePath(path)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), large);
    EXPECT_EQ(file.read(source.bytes.size()), source.bytes);
}
