#include "data/results/PingResult.h"
#include "decode/export/PointExporterFactory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IPointExporter.h"
#include "decode/registry/ResultFileReader.h"

#include "EditExportCalls.h"
#include "PointFiles.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

using namespace Tvl::Decode;
using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;

namespace {

// Edits written back into point files of the kinds whose records the general exporter patches,
// checked against records built here from the kinds' layouts, not by their codecs.

// One point as the fixture stores it. FAU keeps the depth in centimetres and only whether the
// point is rejected; MBES keeps z as a double and the state as it stands.
struct Point
{
    qint32 northingCm = 0;
    qint32 eastingCm = 0;
    qint32 depthCm = 0;
    double z = 0.0;
    qint32 seconds = 0;
    quint8 hundredths = 0;
    qint16 angle = 0; // hundredths of a degree
    qint32 state = 0; // 0 accepted
};

enum class Layout
{
    Fau,
    Mbes
};

template <typename T> void put(QByteArray &bytes, T value, QSysInfo::Endian order)
{
    char raw[sizeof(T)];
    if (order == QSysInfo::BigEndian)
        qToBigEndian(value, raw);
    else
        qToLittleEndian(value, raw);
    bytes.append(raw, int(sizeof(T)));
}

// FAU: int32 northing, easting, depth (cm), seconds; int16 angle; 2 spare; bits (0x80
// rejected, low nibble a per-beam value); int8 intensity; spare; hundredths.
QByteArray fauRecord(const Point &p, QSysInfo::Endian order)
{
    QByteArray r;
    put<qint32>(r, p.northingCm, order);
    put<qint32>(r, p.eastingCm, order);
    put<qint32>(r, p.depthCm, order);
    put<qint32>(r, p.seconds, order);
    put<qint16>(r, p.angle, order);
    r.append(2, '\0');
    r.append(char(0x05 | (p.state != 0 ? 0x80 : 0x00)));
    r.append(char(-20));
    r.append('\0');
    r.append(char(p.hundredths));
    return r;
}

// MBES: little-endian double x, y, z (z positive up, as stored), int32 state.
QByteArray mbesRecord(const Point &p)
{
    QByteArray r;
    put<double>(r, p.eastingCm / 100.0, QSysInfo::LittleEndian);
    put<double>(r, p.northingCm / 100.0, QSysInfo::LittleEndian);
    put<double>(r, p.z, QSysInfo::LittleEndian);
    put<qint32>(r, p.state, QSysInfo::LittleEndian);
    return r;
}

struct Kind
{
    const char *name;
    int fileType;
    Layout layout;
    QByteArray header;
    int recordSize;
    QSysInfo::Endian order;
};

void PrintTo(const Kind &kind, std::ostream *os)
{
    *os << kind.name;
}

QByteArray fauHeader()
{
    QByteArray h(768, '\0');
    std::memcpy(h.data(), "fau__uaf", 8);
    return h;
}

QByteArray mbesHeader()
{
    QByteArray h(476, '\0');
    std::memcpy(h.data(), "MBES-Binary-File", 16);
    return h;
}

// The headerless files hold 32 records (768 bytes), enough for the byte order to be settled
// from the first records rather than taken as it starts.
const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> all = {
        { "FAU big-endian, no header", FileType::Fau, Layout::Fau, QByteArray(), 24,
            QSysInfo::BigEndian },
        { "FAU little-endian, no header", FileType::Fau, Layout::Fau, QByteArray(), 24,
            QSysInfo::LittleEndian },
        { "FAU little-endian, fau__uaf header", FileType::Fau, Layout::Fau, fauHeader(), 24,
            QSysInfo::LittleEndian },
        { "MBES", FileType::Mbes, Layout::Mbes, mbesHeader(), 28, QSysInfo::LittleEndian },
    };
    return all;
}

QByteArray record(const Kind &kind, const Point &p)
{
    return kind.layout == Layout::Mbes ? mbesRecord(p) : fauRecord(p, kind.order);
}

QByteArray fileOf(const Kind &kind, const std::vector<Point> &points)
{
    QByteArray bytes = kind.header;
    for (const Point &p : points)
        bytes += record(kind, p);
    return bytes;
}

// Four pings of eight points, 0.29 s after their second (0x1d hundredths); the first ping has
// the narrow angles (-8.50 deg is fcae) that the reader scales. Some points are stored
// rejected, with each of the MBES states.
std::vector<Point> fixturePoints()
{
    static const qint16 narrow[8] = { -850, -600, -350, -100, 100, 350, 600, 850 };
    const std::map<int, qint32> rejected = { { 2, 1 }, { 9, 1 }, { 12, 2 }, { 17, 3 }, { 26, 3 } };
    std::vector<Point> points;
    for (int i = 0; i < 32; ++i) {
        const int ping = i / 8;
        const int beam = i % 8;
        Point p;
        p.northingCm = 654321012 + 1000 * ping;
        p.eastingCm = 12345678 + 50 * beam;
        p.depthCm = 1214 + i;
        // In [8, 16) before and after the edit of 0.25 below: both sums are exact.
        p.z = -(12.14 + 0.01 * i);
        p.seconds = 1600000000 + ping;
        p.hundredths = 0x1d;
        p.angle = ping == 0 ? narrow[beam] : qint16(-6000 + 1700 * beam);
        const auto found = rejected.find(i);
        p.state = found == rejected.end() ? 0 : found->second;
        points.push_back(p);
    }
    return points;
}

// What the user changed of a point: its rejected bit and a height shift.
struct Edit
{
    int index;
    bool rejected;
    float shift; // metres up, 0 for none
};

// Rejects an accepted point, accepts one stored with state 1, lifts an accepted one and one
// kept rejected (state 1) by 0.25 m.
const std::vector<Edit> edits = {
    { 1, true, 0.0f },
    { 2, false, 0.0f },
    { 5, false, 0.25f },
    { 9, true, 0.25f },
};

// The points as the kind stores them after the edits: a user rejection has MBES state 3 (a
// point flagged only rejected), an untouched status keeps its stored state.
std::vector<Point> editedPoints(const Kind &kind, std::vector<Point> points)
{
    for (const Edit &e : edits) {
        Point &p = points[size_t(e.index)];
        if ((p.state != 0) != e.rejected)
            p.state = e.rejected ? (kind.layout == Layout::Mbes ? 3 : 1) : 0;
        if (e.shift != 0.0f) {
            p.depthCm -= 25;
            p.z += 0.25;
        }
    }
    return points;
}

std::vector<PingResult> readPings(const Kind &kind, const QString &path)
{
    ResultFileReader reader(kind.fileType, true);
    std::vector<PingResult> pings = EditExportCalls::readPings(reader, path);
    for (PingResult &p : pings)
        p.updateBeamsFromHeader();
    return pings;
}

int pointIndex(const Kind &kind, const PingResult &ping, const PingBeam &beam)
{
    return int((ping.recordPosition - kind.header.size()) / kind.recordSize) + beam.beamNumber - 1;
}

// Export Edits' calls on the kind's exporter, one ping after the other.
void exportEdits(const Kind &kind, const QString &path, const std::vector<PingResult> &pings)
{
    std::unique_ptr<IPointExporter> exporter
        = createPointExporter(kind.fileType, Tvl::Math::CRSDef());
    ASSERT_TRUE(exporter);
    EXPECT_TRUE(exporter->checkAccess().isEmpty());
    EXPECT_EQ(EditExportCalls::updatePings(*exporter, path, pings), 0);
}

// The pings with the user's edits, or with their undo on the pings read before them.
std::vector<PingResult> withEdits(const Kind &kind, std::vector<PingResult> pings, bool undo)
{
    for (PingResult &ping : pings) {
        for (PingBeam &beam : ping.beams) {
            const int index = pointIndex(kind, ping, beam);
            for (const Edit &e : edits) {
                if (e.index != index)
                    continue;
                if (!undo)
                    beam.flags = e.rejected ? PingResult::BeamFlagRejected : 0;
                if (e.shift != 0.0f) {
                    // The file keeps no correction of its own: the undo lowers it again.
                    beam.flags |= PingResult::BeamFlagApplyCorrection;
                    beam.verticalCorrection = undo ? -e.shift : e.shift;
                }
            }
        }
        ping.updateBeamsFromHeader();
    }
    return pings;
}

class PointExporterGeneralEditsTest : public ::testing::TestWithParam<Kind>
{ };

TEST_P(PointExporterGeneralEditsTest, EditsChangeOnlyTheirFieldsAndUndoRestores)
{
    const Kind &kind = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(kind.fileType == FileType::Mbes ? "a.mbes" : "a.fau");
    const std::vector<Point> points = fixturePoints();
    const QByteArray original = fileOf(kind, points);
    ASSERT_TRUE(PointFiles::writeFile(path, original));

    const std::vector<PingResult> read = readPings(kind, path);
    size_t pointCount = 0;
    for (const PingResult &ping : read)
        pointCount += ping.beams.size();
    ASSERT_EQ(points.size(), pointCount);

    // Nothing edited: nothing changes.
    exportEdits(kind, path, read);
    EXPECT_EQ(original.toHex().toStdString(), PointFiles::readFile(path).toHex().toStdString());

    exportEdits(kind, path, withEdits(kind, read, false));
    const std::vector<Point> edited = editedPoints(kind, points);
    const QByteArray after = PointFiles::readFile(path);
    EXPECT_EQ(fileOf(kind, edited).toHex().toStdString(), after.toHex().toStdString());
    for (const PingResult &ping : readPings(kind, path)) {
        for (const PingBeam &beam : ping.beams) {
            const int index = pointIndex(kind, ping, beam);
            const Point &p = edited[size_t(index)];
            EXPECT_EQ(p.state != 0, (beam.flags & PingResult::BeamFlagRejected) != 0)
                << "point " << index;
            EXPECT_DOUBLE_EQ(kind.layout == Layout::Mbes ? p.z : -p.depthCm / 100.0, beam.height)
                << "point " << index;
        }
    }

    // The undo, on the pings as they were before the edits. The point accepted from MBES
    // state 1 comes back with state 2, the one the reader's rejected flags give: the file held
    // the 1 nowhere else.
    exportEdits(kind, path, withEdits(kind, read, true));
    std::vector<Point> restored = points;
    if (kind.layout == Layout::Mbes)
        restored[2].state = 2;
    EXPECT_EQ(fileOf(kind, restored).toHex().toStdString(),
        PointFiles::readFile(path).toHex().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PointExporterGeneralEditsTest, ::testing::ValuesIn(kinds()),
    [](const ::testing::TestParamInfo<Kind> &info) {
        std::string name;
        for (const char *c = info.param.name; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name;
    });

} // namespace
