#pragma once

// Source files of other makers' formats, made by hand after their published layouts, with
// where each beam's fields lie in them; and the project steps of the tests that write edits
// back into them.

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/ProjectPingQuery.h"

#include "WriterFixtures.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingEditList.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/tests/GsfTestRecords.h"
#include "decode/tests/KongsbergEMTestDatagrams.h"
#include "decode/tests/SffRecords.h"
#include "decode/tests/WASSPTestPackets.h"
#include "util/ByteWriter.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <vector>

namespace EditSourceFiles {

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
    // stateSpans[ping][beam]: the bytes that hold the beam's state alone.
    std::vector<std::vector<Span>> stateSpans;
    // Files of point records (LAS): the pings are what the reader makes of the points, so
    // the spans follow from the pings' point counts.
    qint64 pointsAt = -1;
    qint64 pointSize = 0;
    // Of each point record, from byte 15: the classification with the withheld flag (formats
    // 0 to 5), or the classification flags and class (6 and up).
    qint64 pointStateBytes = 0;

    // Bytes of the point record of a beam that the reader numbered from the ping's first point.
    Span pointField(const Tvl::Data::PingResult &ping, const Tvl::Data::PingBeam &beam,
        qint64 offset, qint64 size) const
    {
        const qint64 point = ping.storedRecordPosition + beam.beamNumber - 1;
        return { pointsAt + pointSize * point + offset, size };
    }

    // The state bytes of a beam of the p-th ping, by the number its reader gave it.
    Span stateOf(size_t p, const Tvl::Data::PingResult &ping, const Tvl::Data::PingBeam &beam) const
    {
        if (pointsAt >= 0)
            return pointField(ping, beam, 15, pointStateBytes);
        return stateSpans[p][size_t(beam.beamNumber - 1)];
    }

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

// GSF: pings of three beams 20.00, 20.50 and 21.00 m deep, each of its own second; with
// rejectOne the first beam of the second ping is rejected by hand (flags 05).
inline SourceFile gsfFile(const QByteArray &version, int pings, bool rejectOne = false)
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
        if (rejectOne && p == 1)
            ping.beams[0].flag = 0x05;
        const qint64 start = file.bytes.size();
        file.bytes += pingRecord(ping);
        // Frame 8, ping header 42 or 56, scale factors 4 + 4 + 5 x 12, then each array's
        // 4-byte word: depths (2 bytes a beam), across, along, angles (2), flags (1).
        const qint64 arrays = start + 8 + (withHeights ? 56 : 42) + 68;
        const qint64 depths = arrays + 4;
        const qint64 flags = arrays + 4 * (4 + 2 * beamsPerPing) + 4;
        std::vector<std::vector<Span>> beams;
        std::vector<Span> states;
        for (int b = 0; b < beamsPerPing; ++b) {
            beams.push_back({ { depths + 2 * b, 2 }, { flags + b, 1 } });
            states.push_back({ flags + b, 1 });
        }
        file.spans.push_back(beams);
        file.stateSpans.push_back(states);
        file.pingSpans.push_back({});
        file.shiftSpans.push_back({});
    }
    return file;
}

// Pieces of the .all files below.
namespace AllDatagrams {

// The datagram after its 4-byte length field.
inline QByteArray framed(const QByteArray &datagram)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    w.u32(quint32(datagram.size()));
    w.write(datagram);
    return bytes;
}

// The header's time, offset seconds after the fixtures' time, and counter.
inline void stamp(ByteWriter &w, double offset, quint16 counter)
{
    w.seek(8);
    w.u32(quint32(qint64(KongsbergEMTestDatagrams::allMilliseconds) + qint64(offset * 1000.0)));
    w.u16(counter);
}

// An active position datagram at 3 E.
inline QByteArray position(quint16 model, double offset, double latitude)
{
    return framed(KongsbergEMTestDatagrams::allDatagram('P', model, 34 + 4, [=](ByteWriter &w) {
        stamp(w, offset, 1);
        w.seek(16);
        w.i32(qint32(qRound64(latitude * 20000000.0)));
        w.i32(30000000);
        w.seek(32);
        w.u8(0x81);
    }));
}

// The sum of the bytes between STX and ETX, as a recording system writes it.
inline void sign(QByteArray &datagram)
{
    const qint64 length = datagram.size();
    quint16 sum = 0;
    for (qint64 i = 1; i < length - 3; ++i)
        sum = quint16(sum + quint8(datagram[int(i)]));
    ByteWriter end(datagram);
    end.seek(length - 2);
    end.u16(sum);
}

} // namespace AllDatagrams

// .all: XYZ 88 pings between two active positions, heading east, of three valid soundings;
// with rejectOne the first sounding of the second ping is cleaned away (realtime cleaning -1).
// With two heads each ping is a datagram of model 2040 and one of the second head's 2041; with
// a first serial, both of model 2040 from the heads of that serial and the next. With a
// roughness, each sounding lies that much deeper for each ping and beam after the first, by a
// pattern that makes no two pings alike, as soundings of a real seabed are.
inline SourceFile allFile(
    int pings, bool rejectOne = false, int heads = 1, quint16 firstSerial = 0, float roughness = 0.0f)
{
    using namespace KongsbergEMTestDatagrams;
    SourceFile file;
    file.bytes = AllDatagrams::position(2040, -1.0, 52.0);
    const qint64 length = 36 + 20 * beamsPerPing + 4;
    for (int n = 0; n < pings * heads; ++n) {
        const int p = n / heads;
        const quint16 model = quint16(firstSerial != 0 ? 2040 : 2040 + n % heads);
        const quint16 serial
            = firstSerial != 0 ? quint16(firstSerial + n % heads) : KongsbergEMTestDatagrams::allSerial;
        QByteArray d = allDatagram('X', model, length, [=](ByteWriter &w) {
            AllDatagrams::stamp(w, 0.1 * p, quint16(100 + p));
            w.seek(14);
            w.u16(serial);
            w.seek(16);
            w.u16(9000);
            w.u16(15000);
            w.f32(2.0f);
            w.u16(beamsPerPing);
            for (int b = 0; b < beamsPerPing; ++b) {
                w.seek(36 + 20 * b);
                w.f32(10.0f + 0.5f * float(b) + roughness * float((7 * n + 3 * b) % 11));
                w.f32(-3.0f + 3.0f * float(b));
                w.f32(0.0f);
                if (rejectOne && p == 1 && b == 0) {
                    w.seek(36 + 20 * b + 17);
                    w.i8(-1);
                }
            }
        });
        AllDatagrams::sign(d);
        const qint64 start = file.bytes.size() + 4;
        file.bytes += AllDatagrams::framed(d);
        std::vector<std::vector<Span>> beams;
        std::vector<Span> states;
        for (int b = 0; b < beamsPerPing; ++b) {
            beams.push_back({ { start + 36 + 20 * b, 20 } });
            // Detection information and realtime cleaning.
            states.push_back({ start + 36 + 20 * b + 16, 2 });
        }
        file.spans.push_back(beams);
        file.stateSpans.push_back(states);
        file.pingSpans.push_back({ { start + length - 2, 2 } });
        file.shiftSpans.push_back({ { start + 20, 4 } }); // transducer depth
    }
    file.bytes += AllDatagrams::position(2040, 0.1 * pings + 1.0, 52.001);
    return file;
}

// .all of depth ('D') datagrams of model 710 between two active positions, heading east:
// transducer depth 2.50 m (in cm), three soundings 20.00, 20.50 and 21.00 m below it at a
// depth resolution of step cm (1 or 10), 3 m apart across.
inline SourceFile allDepthFile(int pings, int step)
{
    using namespace KongsbergEMTestDatagrams;
    SourceFile file;
    file.bytes = AllDatagrams::position(710, -1.0, 52.0);
    const qint64 length = 28 + 16 * beamsPerPing + 1 + 3;
    for (int p = 0; p < pings; ++p) {
        QByteArray d = allDatagram('D', 710, length, [=](ByteWriter &w) {
            AllDatagrams::stamp(w, 0.1 * p, quint16(100 + p));
            w.seek(16);
            w.u16(9000);
            w.u16(15000);
            w.u16(250);
            w.u8(beamsPerPing);
            w.u8(beamsPerPing);
            w.u8(quint8(step));
            w.u8(1);
            w.u16(1000);
            for (int b = 0; b < beamsPerPing; ++b) {
                w.seek(28 + 16 * b);
                w.i16(qint16((2000 + 50 * b) / step));
                w.i16(qint16(-300 + 300 * b));
                w.i16(0);
            }
            w.seek(28 + 16 * beamsPerPing);
            w.i8(0);
        });
        AllDatagrams::sign(d);
        const qint64 start = file.bytes.size() + 4;
        file.bytes += AllDatagrams::framed(d);
        std::vector<std::vector<Span>> beams;
        std::vector<Span> states;
        for (int b = 0; b < beamsPerPing; ++b) {
            beams.push_back({ { start + 28 + 16 * b, 16 } });
            // A rejected sounding has its depth and both distances zero.
            states.push_back({ start + 28 + 16 * b, 6 });
        }
        file.spans.push_back(beams);
        file.stateSpans.push_back(states);
        file.pingSpans.push_back({ { start + length - 2, 2 } });
        // Transducer depth in cm, and its multiplier.
        file.shiftSpans.push_back({ { start + 20, 2 }, { start + 28 + 16 * beamsPerPing, 1 } });
    }
    file.bytes += AllDatagrams::position(710, 0.1 * pings + 1.0, 52.001);
    return file;
}

// KMALL: "#MRZ" pings of the decoder tests at 3 E 52 N, heading north, two soundings each;
// with rejectOne the first sounding of the second ping has the rejected detection type (2).
inline SourceFile kmAllFile(int pings, bool rejectOne = false)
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
        if (rejectOne && p == 1) {
            w.seek(mrzSounding(sectors, 0) + 3);
            w.u8(2);
        }
        const qint64 start = file.bytes.size();
        file.bytes += d;
        std::vector<std::vector<Span>> beams;
        std::vector<Span> states;
        for (int s = 0; s < 2; ++s) {
            beams.push_back({ { start + mrzSounding(sectors, s), mrzSoundingSize } });
            states.push_back({ start + mrzSounding(sectors, s) + 3, 1 }); // detection type
        }
        file.spans.push_back(beams);
        file.stateSpans.push_back(states);
        file.pingSpans.push_back({});
        // Transducer depth, water level and ellipsoid height of the ping info.
        const qint64 info = start + mrzPingInfo;
        file.shiftSpans.push_back({ { info + 104, 8 }, { info + 140, 4 } });
    }
    return file;
}

// SFF: after the three header blocks, pings of three "$SPD" soundings 20.00, 20.50 and
// 21.00 m deep (little-endian floats at 6 of each 38-byte sounding, after the 76-byte ping
// header), numbered from 31, a second apart; the edit flag at 20 of each sounding is the
// state.
inline SourceFile sffFile(int pings)
{
    SourceFile file;
    file.bytes = SffRecords::header(0.0f, -90.0f, 0.0f);
    for (int p = 0; p < pings; ++p) {
        SffRecords::PingHeader header;
        header.number = 31 + p;
        header.time += p;
        header.y += p;
        std::vector<SffRecords::Sounding> soundings;
        for (int b = 0; b < beamsPerPing; ++b)
            soundings.push_back({ "$SPD", 20.0f + 0.5f * float(b), float(b) - 1.0f, 50.0f,
                quint16(10 + b), 0, 0.0f, qint16(b) });
        const qint64 start = file.bytes.size();
        file.bytes += SffRecords::pingRecord(header, soundings);
        std::vector<std::vector<Span>> beams;
        std::vector<Span> states;
        for (int b = 0; b < beamsPerPing; ++b) {
            const qint64 at = start + 76 + 38 * b;
            beams.push_back({ { at + 6, 4 }, { at + 20, 1 } });
            states.push_back({ at + 20, 1 });
        }
        file.spans.push_back(beams);
        file.stateSpans.push_back(states);
        file.pingSpans.push_back({});
        file.shiftSpans.push_back({});
    }
    return file;
}

// WASSP: corrected bathymetry packets ("BATHYCOR") at 52 N 4 E, a second apart, of three
// soundings 20.00, 20.50 and 21.00 m down (little-endian floats at 8 of each 32-byte beam
// from 108), accepted (the byte at 22 of each beam, the state).
inline SourceFile wasspFile(int pings)
{
    SourceFile file;
    for (int p = 0; p < pings; ++p) {
        WASSPTestPackets::Packet packet(
            "BATHYCOR", (36000ull + quint64(p)) * 1000000000ull, 108 + 32 * beamsPerPing);
        auto w = packet.at(44);
        w.u32(beamsPerPing);
        w.u32(quint32(4242 + p));
        w.f64(52.0 + 0.00001 * p);
        w.f64(4.0);
        w.f32(0.0f);
        w.f32(0.0f);
        w.f32(0.0f);
        w.f32(0.0f);
        w.seek(88);
        w.f32(10.0f);
        w.seek(108);
        for (int b = 0; b < beamsPerPing; ++b) {
            w.f32(-3.0f + 3.0f * float(b));
            w.f32(0.0f);
            w.f32(-20.0f - 0.5f * float(b));
            w.f32(-30.0f + 30.0f * float(b));
            w.i32(100 + b);
            w.u16(0);
            w.u8(1);
            w.zeros(9);
        }
        const qint64 start = file.bytes.size();
        file.bytes += packet.bytes();
        std::vector<std::vector<Span>> beams;
        std::vector<Span> states;
        for (int b = 0; b < beamsPerPing; ++b) {
            const qint64 at = start + 108 + 32 * b;
            beams.push_back({ { at + 8, 4 }, { at + 22, 1 } });
            states.push_back({ at + 22, 1 });
        }
        file.spans.push_back(beams);
        file.stateSpans.push_back(states);
        file.pingSpans.push_back({});
        file.shiftSpans.push_back({});
    }
    return file;
}

// A LAS fixture of the reader tests, its points from pointsAt on, each pointSize bytes.
inline SourceFile lasFixture(const char *name, qint64 pointsAt, qint64 pointSize, qint64 stateBytes)
{
    SourceFile file;
    QFile las(QStringLiteral(TVL_LAS_TEST_DATA_DIR "/") + QLatin1String(name));
    if (!las.open(QIODevice::ReadOnly))
        return file;
    file.bytes = las.readAll();
    file.pointsAt = pointsAt;
    file.pointSize = pointSize;
    file.pointStateBytes = stateBytes;
    return file;
}

// LAS 1.4, point format 6 (30-byte records after the 375-byte header), in the scan lines
// of the reader fixture.
inline SourceFile lasFile()
{
    return lasFixture("format6_lines.las", 375, 30, 2);
}

// LAS 1.2, point format 1 (28-byte records after the 227-byte header): scan lines of 40, 40,
// 40, 10 and 40 points 12.50 m deep, point 5 withheld. With fineScales, X and Y are stored
// at 1e-5 (the offsets as they were), as a scanner with fine steps writes them, and the points
// of a scan line lie 10.00003 m apart: far enough from their ping's centre that the project's
// coordinates no longer fall on the file's steps.
inline SourceFile lasFormat1File(bool fineScales = false)
{
    SourceFile file = lasFixture("format1_week.las", 227, 28, 1);
    if (fineScales && !file.bytes.isEmpty()) {
        ByteWriter w(file.bytes);
        w.seek(131);
        w.f64(1e-5);
        w.f64(1e-5);
        // The fixture's X steps by 100 along a line.
        for (qint64 at = file.pointsAt; at + file.pointSize <= file.bytes.size();
             at += file.pointSize) {
            const qint32 step = qFromLittleEndian<qint32>(file.bytes.constData() + at) / 100;
            w.seek(at);
            w.i32(1000003 * step + 1);
        }
    }
    return file;
}

// An own result file of pings of three beams 20.00, 20.50 and 21.00 m deep, 1 m apart, with
// a ping number of their own; with rejectOne the first beam of the second ping is rejected
// (flags 05). The spans are those of the record layout: each beam's correction and flags, the
// ping's correction and flags.
inline SourceFile ownResultFile(int pings, bool rejectOne = false)
{
    SourceFile file;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.tvlres"));
    std::vector<PingResult> made;
    for (int p = 0; p < pings; ++p) {
        const double x = 500000.0 + p;
        PingResult ping = WriterFixtures::makePing(1.7e9 + p, x, 5800000.0,
            { { { x, 5799999.0 }, -20.0 }, { { x, 5800000.0 }, -20.5 },
                { { x, 5800001.0 }, -21.0 } });
        ping.pingNumber = 700 + p;
        if (rejectOne && p == 1)
            ping.beams[0].flags = 0x05;
        made.push_back(ping);
    }
    if (!dir.isValid() || !WriterFixtures::writeResultFile(path, made))
        return file;
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return file;
    file.bytes = written.readAll();
    for (const PingResult &ping : WriterFixtures::readResultFile(path)) {
        const qint64 at = ping.recordPosition;
        std::vector<std::vector<Span>> beams;
        std::vector<Span> states;
        for (size_t b = 0; b < ping.beams.size(); ++b) {
            beams.push_back({ { at + 94 + 21 * qint64(b) + 15, 5 } });
            states.push_back({ at + 94 + 21 * qint64(b) + 19, 1 });
        }
        file.spans.push_back(beams);
        file.stateSpans.push_back(states);
        file.pingSpans.push_back({});
        file.shiftSpans.push_back({ { at + 58, 4 }, { at + 78, 2 } });
    }
    return file;
}

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the entry of the index file's bytes as an index written before the entries kept their
// sources' kinds holds it: type 1, and the byte after its enabled flag clear. An entry begins
// with its type, id and name (64-bit count of UTF-16 units), then the enabled flag. False when
// the entry is not found exactly once.
inline bool asEarlierIndexEntry(QByteArray &index, qint32 type, qint32 id, const QString &name)
{
    QByteArray entry;
    ByteWriter w(entry);
    w.i32(type);
    w.i32(id);
    w.u64(quint64(name.size()));
    for (const QChar c : name)
        w.u16(c.unicode());
    const int at = index.indexOf(entry);
    if (at < 0 || index.indexOf(entry, at + 1) != -1)
        return false;
    QByteArray ownType;
    ByteWriter(ownType).i32(1);
    index.replace(at, 4, ownType);
    index[at + entry.size() + 1] = 0;
    return true;
}

// Every ping of the file, as the project's store and file cache give them.
inline std::vector<PingResult> projectPings(ProjectManagement &project, qint32 fileId)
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

// Writes the source file into dir/src; its path, empty when it cannot be written.
inline QString writeSource(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    if (!QDir().mkpath(dir.filePath("src")))
        return QString();
    const QString path = dir.filePath(QStringLiteral("src/") + name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// What a new project of the files in dir is made with.
inline AddFilesSetup projectSetup(const QTemporaryDir &dir, const QStringList &files)
{
    AddFilesSetup s;
    s.parentFolder = dir.path();
    s.projectName = QStringLiteral("Edits");
    s.gridCellSize = 1.0;
    s.files = files;
    s.newProject = true;
    s.lastFolder = dir.filePath("src");
    s.crs = Tvl::Math::CRSDef(32631);
    return s;
}

// Writes the source file into dir/src and makes a new project of it, with the import options
// that options sets; the file's id.
inline qint32 projectOf(ProjectManagement &project, const QTemporaryDir &dir, const QString &name,
    const QByteArray &bytes, const std::function<void(AddFilesSetup &)> &options = {})
{
    const QString path = writeSource(dir, name, bytes);
    if (path.isEmpty())
        return -1;
    AddFilesSetup s = projectSetup(dir, QStringList { path });
    if (options)
        options(s);
    if (project.addFiles(s, nullptr).status != 0 || project.getIndex().entries().size() != 1)
        return -1;
    return project.getIndex().entries().begin()->first;
}

// The pings' edits stored in the project's point file, as an edit in the program stores them.
inline bool storeEdits(ProjectManagement &project, const std::vector<PingResult> &pings)
{
    Tvl::Sp::PingEditList edits;
    edits.addPings(pings);
    return project.fileCache().applyEdits(edits, nullptr, nullptr);
}

// Every ping of the file raised by the metres and stored as an edit in the program stores it;
// the pings' system, or -1 where the file does not hold the count of pings.
inline qint32 raiseEveryPing(ProjectManagement &project, qint32 fileId, float metres, size_t count)
{
    std::vector<PingResult> pings = projectPings(project, fileId);
    if (pings.size() != count || pings.empty())
        return -1;
    for (PingResult &ping : pings) {
        ping.verticalCorrection = metres;
        ping.flags |= PingResult::FlagApplyCorrections;
        ping.correctionEdited = true;
    }
    return storeEdits(project, pings) ? pings.front().systemId : -1;
}

// The beams of a GSF source whose depth (centimetres, big-endian) the file raised does not
// hold as the source's less the centimetres.
inline int depthsNotRaisedBy(const SourceFile &source, const QByteArray &raised, int centimetres)
{
    if (raised.size() != source.bytes.size())
        return -1;
    int wrong = 0;
    for (const std::vector<std::vector<Span>> &ping : source.spans) {
        for (const std::vector<Span> &beam : ping)
            wrong += qFromBigEndian<quint16>(raised.constData() + beam.front().at)
                    != qFromBigEndian<quint16>(source.bytes.constData() + beam.front().at)
                        - centimetres
                ? 1
                : 0;
    }
    return wrong;
}

// A project of a six-ping GSF line in dir/src whose third ping the project raised by 0.5 m; a
// file id of -1 where it could not be made.
struct RaisedGsfLine
{
    SourceFile source;
    qint32 fileId = -1;
    qint32 systemId = 0;
    QString path;
    QString pointFile;
};

inline RaisedGsfLine raisedGsfLine(ProjectManagement &project, const QTemporaryDir &dir)
{
    RaisedGsfLine line;
    line.source = gsfFile("GSF-v03.07", 6);
    const qint32 fileId = projectOf(project, dir, QStringLiteral("line.gsf"), line.source.bytes);
    if (fileId < 0)
        return line;
    std::vector<PingResult> pings = projectPings(project, fileId);
    if (pings.size() < 3)
        return line;
    pings[2].verticalCorrection = 0.5f;
    pings[2].flags |= PingResult::FlagApplyCorrections;
    pings[2].correctionEdited = true;
    if (!storeEdits(project, pings))
        return line;
    line.fileId = fileId;
    line.systemId = pings.front().systemId;
    line.path = dir.filePath(QStringLiteral("src/line.gsf"));
    line.pointFile = project.getIndex().getFilePath(project.getIndex().find(fileId));
    return line;
}

// The third ping's depths, in centimetres, 50 less than the source's: the raise, once.
inline void expectRaisedOnce(const RaisedGsfLine &line, const QByteArray &raised)
{
    for (const std::vector<Span> &beam : line.source.spans[2])
        EXPECT_EQ(qFromBigEndian<quint16>(raised.constData() + beam.front().at),
            qFromBigEndian<quint16>(line.source.bytes.constData() + beam.front().at) - 50);
}

// The beam of the ping that its reader numbered so; none when the import left it out.
inline Tvl::Data::PingBeam *beamNumbered(PingResult &ping, qint32 number)
{
    for (Tvl::Data::PingBeam &beam : ping.beams) {
        if (beam.beamNumber == number)
            return &beam;
    }
    return nullptr;
}

// Offsets of bytes that differ between two files of one length outside the spans allowed.
inline std::vector<qint64> changedOutside(const QByteArray &before, const QByteArray &after,
    const std::vector<std::vector<Span>> &allowed)
{
    std::vector<qint64> outside;
    for (qint64 i = 0; i < std::min(before.size(), after.size()); ++i) {
        const bool inside = std::any_of(allowed.begin(), allowed.end(), [i](const auto &spans) {
            return std::any_of(spans.begin(), spans.end(),
                [i](const Span &span) { return i >= span.at && i < span.at + span.size; });
        });
        if (!inside && after[int(i)] != before[int(i)])
            outside.push_back(i);
    }
    return outside;
}

// How many bytes of the spans differ.
inline int changedIn(
    const QByteArray &before, const QByteArray &after, const std::vector<Span> &spans)
{
    int changed = 0;
    for (const Span &span : spans) {
        for (qint64 i = span.at; i < span.at + span.size && i < after.size(); ++i)
            changed += after[int(i)] != before[int(i)] ? 1 : 0;
    }
    return changed;
}

} // namespace EditSourceFiles
