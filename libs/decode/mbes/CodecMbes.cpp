/*
 * Translates between MBES bytes and pings. A record is easting, northing and z as doubles, then a
 * 32-bit state that is zero for an accepted beam. decodePing and decodePoint share decodeRecord,
 * while encodePing either builds new records from the chosen beams or patches existing ones in
 * place. The header read by decodeHeader is kept in m_header; writeFileHeader does not use it but
 * builds its own from defaults, metadata, options and the caller's values.
 */
#include "decode/mbes/CodecMbes.h"

#include "data/results/PingResult.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/FileTypes.h"
#include "math/Rect2D.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <QDateTime>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Tvl::Decode {

namespace {

// Takes 3 * 8 + 4 = 28 bytes in stored order, so the reader must stand at the start of a record
// and moves on to the next one.
void decodeRecord(Util::ByteReader &reader, Data::PingBeam &beam)
{
    beam.easting = reader.f64();
    beam.northing = reader.f64();
    beam.height = reader.f64();
    // decodePoint passes the caller's beam, which may still hold a correction.
    beam.verticalCorrection = 0.0f;
    // Every nonzero state becomes the same flags. A stored 1 would come back from rejectedState as
    // 2, which is why patchRecords looks at the stored bytes.
    beam.flags = reader.i32() != 0 ? 0x03 : 0x00;
}

// The state of a rejected beam from its flag bits.
qint32 rejectedState(quint8 flags)
{
    // The first match wins: 0x0C gives 3 and 0x06 gives 1. The result is never 0, since that would
    // mark the beam as accepted.
    if (flags & 0x08)
        return 3;
    if (flags & 0x04)
        return 1;
    if (flags & 0x02)
        return 2;
    return 3;
}

bool isRejected(const Data::PingBeam &beam)
{
    return beam.flags & Data::PingResult::BeamFlagRejected;
}

void patchRecords(QByteArray &bytes, const Data::PingResult &ping)
{
    constexpr int zAt = 16;
    constexpr int stateAt = 24;
    // The ping's flag applies the correction to all its beams, otherwise each beam's own flag
    // decides.
    const bool pingCorrections = ping.flags & Data::PingResult::FlagApplyCorrections;
    Util::ByteWriter writer(bytes);
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        const Data::PingBeam &beam = ping.beams[i];
        // Beam i belongs to record i, so the beams must be in the order of the records. Beam index
        // 2 starts at byte 56, with z at 72 and the state at 80.
        const int record = int(i) * CodecMbes::recordSize;
        if (pingCorrections || (beam.flags & Data::PingResult::BeamFlagApplyCorrection)) {
            writer.seek(record + zAt);
            writer.f64(Data::getBeamZ(beam));
        }
        const qint32 stored
            = Util::ByteReader(bytes.constData() + record + stateAt, sizeof(qint32)).i32();
        // Only a change between accepted and rejected is written.
        if ((stored != 0) != isRejected(beam)) {
            writer.seek(record + stateAt);
            writer.i32(isRejected(beam) ? rejectedState(beam.flags) : 0);
        }
    }
}

} // namespace

CodecMbes::~CodecMbes() = default;

void CodecMbes::setOptions(ICodecOptions *options)
{
    if (const auto *mbes = dynamic_cast<const CodecOptionsMbes *>(options))
        m_options = *mbes;
}

int CodecMbes::fileType() const
{
    return FileType::Mbes;
}

int CodecMbes::contentKind(const QString &) const
{
    return PointsBySpacing;
}

bool CodecMbes::formatOptionFlag() const
{
    return false;
}

bool CodecMbes::hasSystemHeads() const
{
    return false;
}

int CodecMbes::headerSize(bool) const
{
    return WsvMbes::MbesHeader::size;
}

void CodecMbes::decodeHeader(FileHeaderInfo &info, const char *data, qint64 size)
{
    // Reset first, so that too little data leaves a default info; m_header then keeps its earlier
    // content.
    info = FileHeaderInfo();
    if (!data || size < WsvMbes::MbesHeader::size)
        return;
    m_header = WsvMbes::MbesHeader(QByteArray(data, WsvMbes::MbesHeader::size));
    info.headerSize = WsvMbes::MbesHeader::size;
}

bool CodecMbes::writeFileHeader(QByteArray &buffer, const QString &dataFile, qint64 pointCount,
    const Math::Rect2D &extent, double firstTime)
{
    using H = WsvMbes::MbesHeader;
    H header;
    // The order decides which value wins: the options' statuses and the extent below replace what
    // the metadata gave.
    m_options.fillFromMetadata(header, dataFile); // missing metadata leave the defaults
    if (m_options.overrideStatus) {
        header.setInt(H::PositionStatus, m_options.positionStatus);
        header.setInt(H::HeightStatus, m_options.heightStatus);
    }
    // The field holds 32 bits.
    header.setInt(H::PointCount, int(std::min<qint64>(pointCount, INT32_MAX)));
    header.setDouble(H::MinEasting, extent.left);
    header.setDouble(H::MinNorthing, extent.bottom);
    header.setDouble(H::MaxEasting, extent.right);
    header.setDouble(H::MaxNorthing, extent.top);
    // Year, month and day are three 32-bit fields in a row; a zero in one of them counts as no
    // date.
    const bool noDate = header.intAt(H::StartYear) == 0 || header.intAt(H::StartYear + 4) == 0
        || header.intAt(H::StartYear + 8) == 0;
    // firstTime is in seconds since 1970 and 0.0 means none. 12.3456 becomes 12345 ms.
    if (firstTime != 0.0 && noDate) {
        const QDateTime time
            = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(firstTime * 1000.0)), Qt::UTC);
        header.setStart(time);
    }
    buffer = header.bytes();
    return true;
}

void CodecMbes::encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode)
{
    // For PatchRecords the buffer must already hold the ping's records; resizing to their own
    // length keeps them.
    bytes.resize(int(ping.beams.size()) * recordSize);
    if (mode == PatchRecords) {
        patchRecords(bytes, ping);
        return;
    }
    bytes.fill('\0');
    Util::ByteWriter writer(bytes);
    // Counts the records kept, so that skipped beams leave no gap: 5 beams with 2 skipped end as
    // 84 bytes.
    int written = 0;
    for (const Data::PingBeam &beam : ping.beams) {
        const bool rejected = isRejected(beam);
        if (!(rejected ? (mode & RejectedBeams) : (mode & AcceptedBeams)))
            continue;
        writer.seek(written * recordSize);
        writer.f64(beam.easting);
        writer.f64(beam.northing);
        writer.f64(Data::getBeamZ(beam));
        writer.i32(rejected ? rejectedState(beam.flags) : 0);
        ++written;
    }
    bytes.resize(written * recordSize);
}

int CodecMbes::decodePing(Data::PingResult &ping, const char *data, qint64 size)
{
    if (!data || size < recordSize)
        return 0;
    // A trailing part of a record is ignored: 60 bytes give 2 beams.
    const qint64 count = size / recordSize;
    ping.beams.assign(size_t(count), Data::PingBeam());
    Util::ByteReader reader(data, count * recordSize);
    for (qint64 i = 0; i < count; ++i) {
        Data::PingBeam &beam = ping.beams[size_t(i)];
        beam.beamNumber = int(i + 1);
        decodeRecord(reader, beam);
    }
    // The records hold neither a time nor a reference position, so the latter is derived from the
    // beams.
    ping.time = 0.0;
    ping.deriveReferenceFromBeams();
    ping.updateBeamsFromHeader();
    // The whole size is returned, including an ignored remainder: 60, not 56.
    return int(std::min<qint64>(size, INT_MAX));
}

bool CodecMbes::markPingContent(Data::PingResult &)
{
    return true;
}

// Reads one record and returns its 28 bytes, or 0 with the beam untouched when the data are too
// short.
int CodecMbes::decodePoint(Data::PingBeam &beam, QString &, qint64, const char *data, qint64 size)
{
    if (!data || size < recordSize)
        return 0;
    Util::ByteReader reader(data, recordSize);
    beam.beamNumber = 0;
    decodeRecord(reader, beam);
    return recordSize;
}

} // namespace Tvl::Decode
