/*
 * Lays out a synthetic GSF file and checks such a file against expected depths and flags. Every
 * ping is computed from its index alone, so the depth of any beam can be worked out again without
 * the file. The check walks the records one after another, numbers the pings in file order and
 * asks the caller's two functions about each beam. Differing beams are counted and the walk goes
 * on, while a truncated record ends it.
 */
#include "SurveyGsf.h"

#include "decode/tests/GsfTestRecords.h"

#include <QFile>
#include <QtEndian>

namespace SurveyGsf {

namespace {

constexpr qint64 pingsPerLine = 2000;
constexpr quint32 pingRecordId = 2;
constexpr quint32 checksumBit = 0x80000000u;
// The ping header of version 3.07: time, position, beam counts, flags, corrections,
// attitude, course, speed, height, separation, GPS tide corrector and spare.
constexpr int pingHeaderSize = 56;
constexpr quint32 depthArray = 1;
constexpr quint32 beamFlagArray = 16;

// Five pings a second, 1.1 m apart northwards on lines about 100 m apart.
GsfTestRecords::HandPing handPing(qint64 p)
{
    GsfTestRecords::HandPing ping;
    // Integer division and remainder split the index: ping 7 falls at 1600000001 s plus 400000000
    // ns.
    ping.seconds = 1600000000 + qint32(p / 5);
    ping.nanoseconds = qint32(p % 5) * 200000000;
    ping.latitude = 52.0 + 0.00001 * double(p % pingsPerLine);
    ping.longitude = 3.0 + 0.0015 * double(p / pingsPerLine);
    ping.headingCentiDeg = 0;
    ping.withAmplitude = false;
    ping.beams.resize(beamsPerPing);
    for (int b = 0; b < beamsPerPing; ++b) {
        // Beams lie 50 cm apart, symmetrical about the track with none at zero: beam 0 at -6375
        // cm, beam 255 at +6375 cm, well inside a qint16.
        const qint16 across = qint16((2 * b - (beamsPerPing - 1)) * 25); // +-63.75 m
        ping.beams[size_t(b)] = { qint16(sourceDepthCm(p, b)), across, 0, across, 0, 0 };
    }
    return ping;
}

quint32 bigEndianU32(const char *at)
{
    return qFromBigEndian<quint32>(at);
}

} // namespace

int sourceDepthCm(qint64 ping, int beam)
{
    // Stays within 1500 to 2499 for indices that are not negative, which also fits the qint16 of a
    // beam. Ping 2, beam 3 gives 1500 + (62 + 51) % 1000 = 1613.
    return 1500 + int((ping * 31 + qint64(beam) * 17) % 1000);
}

qint64 fileSize(qint64 pings)
{
    // Every ping record has the same size.
    return GsfTestRecords::headerRecord("GSF-v03.07").size()
        + pings * GsfTestRecords::pingRecord(handPing(0)).size();
}

bool layOut(const QString &path, qint64 pings, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    QByteArray buffer = GsfTestRecords::headerRecord("GSF-v03.07");
    constexpr int flushAt = 8 << 20;
    for (qint64 p = 0; p < pings; ++p) {
        buffer += GsfTestRecords::pingRecord(handPing(p));
        // Records gather into writes of about 8 MiB, so memory stays bounded however long the
        // file; the second condition writes out the remainder after the last ping.
        if (buffer.size() >= flushAt || p + 1 == pings) {
            if (file.write(buffer) != buffer.size()) {
                *error = file.errorString();
                return false;
            }
            buffer.clear();
        }
    }
    // QFile holds written bytes in a buffer of its own, so a full disk may show up first here.
    if (!file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

Reading compare(const QString &path, const Expected &expected)
{
    Reading reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.firstDifference = file.errorString();
        return reading;
    }
    // Keeps the first text and drops later ones, while the counters go on.
    const auto note = [&reading](const QString &text) {
        if (reading.firstDifference.isEmpty())
            reading.firstDifference = text;
    };
    // Each record: data size and record id (big-endian), a checksum word when bit 31 of the
    // id is set, then the data padded to four bytes.
    for (;;) {
        const QByteArray frame = file.read(8);
        // Nothing left at a record boundary is the regular end of the file; one to seven bytes
        // mean a cut frame.
        if (frame.isEmpty())
            break;
        if (frame.size() != 8) {
            note(QStringLiteral("a record frame cut short at byte %1").arg(file.pos()));
            return reading;
        }
        const quint32 size = bigEndianU32(frame.constData());
        const quint32 id = bigEndianU32(frame.constData() + 4);
        // The read inside the condition also steps over the checksum word, which is not verified.
        // Without the bit no read takes place and the data follows at once.
        if ((id & checksumBit) != 0 && file.read(4).size() != 4) {
            note(QStringLiteral("a checksum cut short at byte %1").arg(file.pos()));
            return reading;
        }
        const qint64 at = file.pos();
        const QByteArray data = file.read(size);
        if (data.size() != int(size)) {
            note(QStringLiteral("a record cut short at byte %1").arg(at));
            return reading;
        }
        // The data has been read by now, so skipping another kind of record leaves the file at the
        // next frame.
        if ((id & ~checksumBit) != pingRecordId)
            continue;
        // Counted before the checks below, so that a damaged ping still takes its number and later
        // pings are compared with their own expectations. Messages count from 1.
        const qint64 p = reading.pings++;
        if (data.size() < pingHeaderSize) {
            note(QStringLiteral("ping %1: header cut short").arg(p + 1));
            continue;
        }
        const int beams = qFromBigEndian<qint16>(data.constData() + 16);
        const char *depths = nullptr;
        const char *flags = nullptr;
        for (int s = pingHeaderSize; s + 4 <= data.size();) {
            // Each array opens with a word holding its id in the top byte and its length in the
            // lower 24 bits: 0x01000200 is array 1 with 512 bytes, two for each of 256 beams.
            const quint32 word = bigEndianU32(data.constData() + s);
            const quint32 array = word >> 24;
            const int length = int(word & 0xffffff);
            if (s + 4 + length > data.size())
                break;
            // The length test keeps the beam loop below inside the array, as it indexes by the
            // header's beam count.
            if (array == depthArray && length >= 2 * beams)
                depths = data.constData() + s + 4;
            if (array == beamFlagArray && length >= beams)
                flags = data.constData() + s + 4;
            s += 4 + length;
        }
        if (depths == nullptr || flags == nullptr) {
            note(QStringLiteral("ping %1 (byte %2): no depth or beam flag array")
                     .arg(p + 1)
                     .arg(at));
            continue;
        }
        for (int b = 0; b < beams; ++b) {
            ++reading.soundings;
            // Depths stored with a multiplier of 100, no offset: centimetres.
            const int depth = qFromBigEndian<quint16>(depths + 2 * b);
            const int want = expected.depthCm(p, b);
            if (depth != want) {
                ++reading.depthsDiffering;
                note(QStringLiteral("ping %1 beam %2: depth %3 cm, expected %4 cm")
                         .arg(p + 1)
                         .arg(b + 1)
                         .arg(depth)
                         .arg(want));
            }
            // The lowest bit alone decides: 0x03 reads as rejected, 0x02 as accepted. A beam can
            // count as differing in both depth and flag.
            const bool rejected = (quint8(flags[b]) & 0x01) != 0;
            if (rejected != expected.rejected(p, b)) {
                ++reading.flagsDiffering;
                note(QStringLiteral("ping %1 beam %2: flag byte %3, expected %4")
                         .arg(p + 1)
                         .arg(b + 1)
                         .arg(quint8(flags[b]), 2, 16, QLatin1Char('0'))
                         .arg(expected.rejected(p, b) ? QStringLiteral("rejected")
                                                      : QStringLiteral("accepted")));
            }
        }
    }
    // Reached when the walk ends at a record boundary, whatever differences were found; the early
    // returns leave it false with the counts so far.
    reading.readable = true;
    return reading;
}

} // namespace SurveyGsf
