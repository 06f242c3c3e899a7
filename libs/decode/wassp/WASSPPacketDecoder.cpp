/*
 * Converts one packet at a time from wire bytes into raw multibeam, position and motion items or
 * into processed pings, and writes ping edits back into a packet. Decoding starts in packetReader,
 * which bounds the bytes by the packet's own length field; values are then read at fixed offsets,
 * and holdsEntries checks a wire count before it sizes storage or drives a loop. Sensor text goes
 * on through the sentence parser to sensorItem, which can keep a heave for a later attitude
 * sentence, so sensor packets need decoding in recording order. The reference time must be set
 * before decoding, and processed pings also need the geo transform.
 */
#include "decode/wassp/WASSPPacketDecoder.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "decode/parsers/BinaryDecoder.h"
#include "decode/parsers/SentenceFill.h"
#include "decode/parsers/WholeNumber.h"
#include "math/IGeoTransform.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDate>

#include <cmath>

namespace Tvl::Decode {

namespace {

constexpr qint32 pfecAttitudeSentence = 10125;
// Byte offsets count from the packet's start, frame header included; each beam size is the stride
// from one entry to the next, including bytes the decoder does not read.
constexpr qint64 rawBeamsOffset = 112;
constexpr qint64 rawBeamSize = 20;
constexpr qint64 oldBeamsOffset = 88;
constexpr qint64 oldBeamSize = 16;
constexpr qint64 correctedBeamsOffset = 108;
constexpr qint64 correctedBeamSize = 32;
constexpr qint64 sensorUpdateSize = 40;
constexpr qint64 targetsOffset = 100;
constexpr qint64 targetSize = 16;
// A target whose offset reaches this limit on one axis is kept but rejected, see
// decodeWaterColumnTargets.
constexpr double targetOffsetLimit = 20000.0;
constexpr double editTolerance = 0.002;
constexpr quint16 pingFlagIntensity = 0x20;
constexpr quint16 pingFlagValue16 = 0x40;
// The 8-bit values belong to the beams of processed pings, the 16-bit ones below to the beams of
// raw multibeam items; the two sets must not be mixed.
constexpr quint8 beamRejected = 0x01;
constexpr quint8 beamRejectedBySource = 0x02;
constexpr quint8 beamFlag04 = 0x04;
constexpr quint8 beamFlag08 = 0x08;
constexpr quint8 beamOwnCorrection = 0x10;
constexpr quint16 flagInvalid = 0x100;
constexpr quint16 flagPhase = 0x200;
constexpr quint16 flagAmplitude = 0x400;

// A reader over the packet as long as its length field says, or an empty one when fewer
// bytes are available than that or no more than the frame header.
Util::ByteReader packetReader(const char *bytes, qint64 available)
{
    // The length field lies inside the frame header, so this test has to come before it is read.
    if (!bytes || available <= WASSPPacketDecoder::frameHeaderSize)
        return Util::ByteReader(nullptr, 0);
    Util::ByteReader reader(bytes, available, QSysInfo::LittleEndian);
    reader.seek(4);
    const qint64 length = reader.u32();
    // A packet cut short is refused as a whole. Bytes after the packet are allowed, and the
    // returned reader ends at the packet's length, so reads cannot run on into the next packet.
    if (length > available)
        return Util::ByteReader(nullptr, 0);
    return Util::ByteReader(bytes, length, QSysInfo::LittleEndian);
}

// Count entries of a size from offset on lie inside the packet; counts are wire values.
bool holdsEntries(const Util::ByteReader &reader, qint64 offset, quint64 count, qint64 size)
{
    // The offset is tested first because the subtraction would otherwise go negative and turn into
    // a huge unsigned number. Dividing the room instead of multiplying the count avoids overflow:
    // 172 bytes with entries of 20 from offset 112 leave 60, so a count of 3 passes and 4 fails.
    return offset <= reader.size() && count <= quint64(reader.size() - offset) / quint64(size);
}

void setFlag(quint16 &flags, quint16 flag, bool on)
{
    flags = on ? quint16(flags | flag) : quint16(flags & ~flag);
}

void markAccepted(Data::PingBeam &beam)
{
    // The complement is an int, so it is cut back to 8 bits: 0x19 becomes the mask 0xE6. Bits
    // outside the mask, beamRejectedBySource among them, stay as they were.
    beam.flags &= quint8(~(beamRejected | beamFlag08 | beamOwnCorrection));
}

void markRejected(Data::PingBeam &beam)
{
    beam.flags &= quint8(~(beamFlag04 | beamFlag08 | beamOwnCorrection));
    // Both bits are set together, which records that the rejection came with the data;
    // applyEditsToCorrectedBathy looks at beamRejected alone.
    beam.flags |= quint8(beamRejected | beamRejectedBySource);
}

// What a processed ping's header takes from its packet.
struct PingHeaderFields
{
    // Sizes the beam list in startPing, so callers check it with holdsEntries first.
    quint32 count = 0;
    quint32 pingNumber = 0;
    double time = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    // Fields a packet type does not carry keep their zero; water-column targets leave pitch, roll
    // and heave that way.
    double height = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0;
    double heave = 0.0;
};

// The header and an empty beam of each entry, the reference point in project coordinates;
// false, with the ping cleared, when the transform refuses the point.
bool startPing(
    Data::PingResult &ping, const PingHeaderFields &fields, Math::IGeoTransform &transform)
{
    // Assigning replaces the beams of an earlier ping held in the same object, so no flags or
    // values carry over.
    ping.beams.assign(fields.count, Data::PingBeam());
    ping.pingNumber = qint32(fields.pingNumber);
    ping.time = fields.time;
    ping.pitch = fields.pitch;
    ping.roll = fields.roll;
    ping.heading = fields.heading;
    ping.heave = fields.heave;
    // The transform works in place and takes longitude as x and latitude as y, the reverse of the
    // order in the packets.
    Math::Point3D point(fields.longitude, fields.latitude, fields.height);
    if (!transform.transform(point)) {
        ping.clear();
        return false;
    }
    ping.tdEasting = point.x;
    ping.tdNorthing = point.y;
    ping.tdHeight = point.z;
    return true;
}

} // namespace

WASSPPacketDecoder::WASSPPacketDecoder(qint32 useSentenceTime, double referenceTime)
{
    // Goes through setReference so that the parser starts with the same reference time as the
    // decoder.
    setReference(useSentenceTime, referenceTime);
}

WASSPPacketDecoder::~WASSPPacketDecoder() = default;

// Must be used for a change of reference, since the parser holds its own copy of the setting. The
// remembered heave is not reset here.
void WASSPPacketDecoder::setReference(qint32 useSentenceTime, double referenceTime)
{
    m_useSentenceTime = useSentenceTime;
    m_referenceTime = referenceTime;
    m_parser.setReferenceTime(referenceTime);
}

// Reports the length field as found, without comparing it to the available bytes, so a caller has
// to do that before relying on it.
WASSPPacketDecoder::PacketHeader WASSPPacketDecoder::readPacketHeader(
    const char *bytes, qint64 available)
{
    PacketHeader header;
    if (!bytes || available <= frameHeaderSize)
        return header;
    Util::ByteReader reader(bytes, available, QSysInfo::LittleEndian);
    reader.seek(4);
    header.length = reader.u32();
    // Reading the length leaves the reader at offset 8, where the name starts. Exactly eight
    // characters are taken, so any padding stays part of the name and matters when it is compared.
    header.name = QString::fromLatin1(reader.view(8), 8);
    return header;
}

double WASSPPacketDecoder::alignTime(double seconds) const
{
    // Without a reference only the time of day is known.
    if (m_referenceTime == 0.0)
        return Util::secondsOfDay(seconds);
    // Changes seconds in place, which is why the parameter is taken by value and returned
    // afterwards.
    Util::alignToReferenceDay(seconds, m_referenceTime);
    return seconds;
}

double WASSPPacketDecoder::packetTime(quint64 nanoseconds) const
{
    // For example, 3,600,000,000,000 ns become 3600 s, which alignTime then leaves as a time of
    // day or moves to the reference day.
    return alignTime(double(nanoseconds) * 1e-9);
}

// Reads the header fields in one run and asks reader.ok() once before using them. Returns null for
// a packet without beams as well as for a short one.
std::shared_ptr<Data::RawDataMbe> WASSPPacketDecoder::decodeRawBathy(
    const char *bytes, qint64 available, qint32 sourceId) const
{
    Util::ByteReader reader = packetReader(bytes, available);
    reader.seek(32);
    const quint64 nanoseconds = reader.u64();
    reader.seek(42);
    const quint16 beamCount = reader.u16();
    const quint32 pingNumber = reader.u32();
    reader.seek(52);
    const float sampleRate = reader.f32();
    const float soundVelocity = reader.f32();
    reader.seek(68);
    const float frequency = reader.f32();
    const float bandwidth = reader.f32();
    if (!reader.ok() || beamCount == 0
        || !holdsEntries(reader, rawBeamsOffset, beamCount, rawBeamSize))
        return nullptr;

    auto item = std::make_shared<Data::RawDataMbe>(sourceId, 0);
    const double time = packetTime(nanoseconds);
    item->setTimeTag(time);
    item->setDecodedTime(time);
    item->setSoundVelocity(soundVelocity);
    item->setPingNumber(pingNumber);
    item->setTxFrequency(truncatedToInt32(frequency));
    // This packet gives a bandwidth, so the pulse width is its reciprocal: 10000 gives 0.0001.
    // Zero is kept as zero to avoid a division by zero.
    item->setPulseWidth(bandwidth == 0.0f ? 0.0 : 1.0 / double(bandwidth));
    item->setPingFlag7(true);
    std::vector<Data::MbeBeam> &beams = item->beams();
    beams.resize(beamCount);
    for (quint16 i = 0; i < beamCount; ++i) {
        // Seeking to each entry's start keeps the stride at 20 bytes although only the first 16
        // are read.
        reader.seek(rawBeamsOffset + qint64(i) * rawBeamSize);
        const float sample = reader.f32();
        const float angle = reader.f32();
        const quint8 bits = reader.u8();
        reader.skip(1);
        const quint8 quality = reader.u8();
        reader.skip(1);
        Data::MbeBeam &beam = beams[i];
        beam.beamNumber = i + 1;
        // The sign is turned here, while decodeRawBathyOld takes its angle as it stands; the two
        // layouts must not share this line.
        beam.beamAngle = -angle;
        beam.tiltAngle = 0.0f;
        beam.intensity = reader.f32();
        // A sample count over the sample rate gives seconds: 1500 at 30000 per second is 0.05.
        beam.travelTime = sample / sampleRate;
        beam.quality = float(quality);
        // Quality zero marks the beam invalid, but the beam stays in the list so that numbers and
        // positions still match the packet.
        setFlag(beam.flags, flagInvalid, quality == 0);
        // The two detection bits are independent, so a beam can carry both flags or neither.
        setFlag(beam.flags, flagAmplitude, (bits & 0x10) != 0);
        setFlag(beam.flags, flagPhase, (bits & 0x20) != 0);
    }
    return reader.ok() ? item : nullptr;
}

// Unlike decodeRawBathy, this layout carries its own date, so the time does not depend on the
// reference time. The pulse width is also given directly, and the beams have no quality value to
// read.
std::shared_ptr<Data::RawDataMbe> WASSPPacketDecoder::decodeRawBathyOld(
    const char *bytes, qint64 available, qint32 sourceId) const
{
    Util::ByteReader reader = packetReader(bytes, available);
    // Also catches the empty reader that packetReader returns for a refused packet.
    if (reader.size() <= oldBeamsOffset)
        return nullptr;
    reader.seek(20);
    const double milliseconds = reader.f64();
    const quint8 day = reader.u8();
    const quint8 month = reader.u8();
    const quint16 year = reader.u16();
    const quint32 pingNumber = reader.u32();
    reader.seek(48);
    const quint32 beamCount = reader.u32();
    reader.seek(56);
    const float sampleRate = reader.f32();
    const float frequency = reader.f32();
    reader.seek(68);
    const float pulseWidth = reader.f32();
    reader.seek(84);
    const float soundVelocity = reader.f32();
    if (!reader.ok() || beamCount == 0 || !QDate::isValid(year, month, day)
        || !holdsEntries(reader, oldBeamsOffset, beamCount, oldBeamSize))
        return nullptr;

    auto item = std::make_shared<Data::RawDataMbe>(sourceId, 0);
    // The milliseconds count from midnight, so hour and minute are passed as zero and the whole
    // amount goes in as seconds: 3,661,000 ms is 3661 s, or 01:01:01 on that date.
    const double time
        = Util::secondsFromDateTime(year, month, day, 0, 0, milliseconds / 1000.0, Qt::UTC);
    item->setTimeTag(time);
    item->setDecodedTime(time);
    item->setSoundVelocity(soundVelocity);
    item->setPingNumber(pingNumber);
    item->setTxFrequency(truncatedToInt32(frequency));
    item->setPulseWidth(pulseWidth);
    std::vector<Data::MbeBeam> &beams = item->beams();
    beams.resize(beamCount);
    for (quint32 i = 0; i < beamCount; ++i) {
        reader.seek(oldBeamsOffset + qint64(i) * oldBeamSize);
        const float sample = reader.f32();
        const float angle = reader.f32();
        const quint8 bits = reader.u8();
        // Jumps over the three bytes between the bits at entry offset 8 and the intensity at 12.
        reader.seek(oldBeamsOffset + qint64(i) * oldBeamSize + 12);
        Data::MbeBeam &beam = beams[i];
        beam.beamNumber = qint32(i + 1);
        beam.beamAngle = angle;
        beam.intensity = reader.f32();
        beam.travelTime = sample / sampleRate;
        // Both low bits are needed for a valid beam: 0x01 gives an invalid one, 0x07 a valid one
        // with the amplitude flag.
        setFlag(beam.flags, flagInvalid, (bits & 0x03) != 0x03);
        setFlag(beam.flags, flagAmplitude, (bits & 0x04) != 0);
        setFlag(beam.flags, flagPhase, false);
    }
    return reader.ok() ? item : nullptr;
}

std::shared_ptr<Data::IRawData> WASSPPacketDecoder::decodeRawSensor(
    const char *bytes, qint64 available, qint32 sourceId)
{
    Util::ByteReader reader = packetReader(bytes, available);
    reader.seek(32);
    const quint64 nanoseconds = reader.u64();
    reader.seek(40);
    const quint8 slot = reader.u8();
    reader.seek(44);
    const quint32 textLength = reader.u32();
    // The reader now stands at 48, where the text begins, so the length is checked from there with
    // entries of one byte. A length of zero passes and leaves the decision to the parser.
    if (!reader.ok() || !holdsEntries(reader, 48, textLength, 1))
        return nullptr;
    const QString text = QString::fromLatin1(reader.view(textLength), int(textLength));
    return sensorItem(text, packetTime(nanoseconds), slot, sourceId, false);
}

// Has no text length field, so the length follows from the packet size. The time is in
// milliseconds here and goes straight to alignTime, not through packetTime.
std::shared_ptr<Data::IRawData> WASSPPacketDecoder::decodeRawSensorOld(
    const char *bytes, qint64 available, qint32 sourceId)
{
    Util::ByteReader reader = packetReader(bytes, available);
    reader.seek(20);
    const double milliseconds = reader.f64();
    const quint8 slot = reader.u8();
    // The text starts at 29 and the last four bytes are not part of it: a packet of 100 bytes
    // holds 67 characters. The signed type lets a packet that is too small show up as a negative
    // length, which the next test refuses.
    const qint64 textLength = reader.size() - 33;
    if (!reader.ok() || textLength < 0 || !holdsEntries(reader, 29, quint64(textLength), 1))
        return nullptr;
    const QString text = QString::fromLatin1(reader.view(textLength), int(textLength));
    return sensorItem(text, alignTime(milliseconds / 1000.0), slot, sourceId, true);
}

// Makes at most one item from a sentence. Position goes before heading and attitude, so a sentence
// with a valid position gives no motion item. A sentence with only heave gives a motion item in
// the old format, but in the newer one it is just remembered.
std::shared_ptr<Data::IRawData> WASSPPacketDecoder::sensorItem(
    const QString &text, double time, qint32 slot, qint32 sourceId, bool oldVersion)
{
    const ParsedSentence sentence = m_parser.parse(text);
    if (sentence.sentenceId == 0)
        return nullptr;

    std::shared_ptr<Data::RawData> item;
    if (sentence.positionValid) {
        auto position = std::make_shared<Data::RawDataPos>();
        fillRawDataPos(*position, sentence, time, slot, sourceId);
        item = position;
    } else if (sentence.headingValid || sentence.attitudeValid
        || (oldVersion && sentence.heaveValid)) {
        auto motion = std::make_shared<Data::RawDataMotion>();
        fillRawData(*motion, sentence, time, slot, sourceId);
        // This attitude sentence comes without heave, so the last one seen is filled in. Until a
        // heave sentence has been decoded that value is 0.
        if (!oldVersion && !sentence.heaveValid && sentence.sentenceId == pfecAttitudeSentence)
            motion->setHeave(m_lastHeave);
        item = motion;
    } else {
        // Returns null although the sentence was understood, so a caller cannot take null to mean
        // unreadable text.
        if (!oldVersion && sentence.heaveValid)
            m_lastHeave = sentence.heave;
        return nullptr;
    }
    // The packet's time is already in the item from the fill call; this choice affects the decoded
    // time alone. The sentence's time is used only when the setting asks for it and the sentence
    // has a valid one, and it is aligned like a packet time.
    const bool ownTime = m_useSentenceTime != 0 && sentence.time.isValid();
    item->setDecodedTime(ownTime ? alignTime(sentence.time.seconds()) : time);
    return item;
}

bool WASSPPacketDecoder::sensorUpdateTime(const char *bytes, qint64 available, double &seconds)
{
    seconds = 0.0;
    Util::ByteReader reader = packetReader(bytes, available);
    if (reader.size() < sensorUpdateSize)
        return false;
    reader.seek(32);
    const quint16 year = reader.u16();
    const quint8 month = reader.u8();
    const quint8 day = reader.u8();
    const quint8 hour = reader.u8();
    const quint8 minute = reader.u8();
    // There is no separate seconds field: the milliseconds cover the whole minute, so 30500 means
    // 30.5 s. With it the fields end at byte 40, the least size accepted above.
    const quint16 milliseconds = reader.u16();
    if (!reader.ok() || year == 0 || month == 0 || day == 0 || !QDate::isValid(year, month, day)
        || hour > 23 || minute > 59)
        return false;
    seconds
        = Util::secondsFromDateTime(year, month, day, hour, minute, milliseconds / 1000.0, Qt::UTC);
    return true;
}

// Reads the same layout as decodeCorrectedBathy but needs no geo transform and keeps the
// intensities as whole 32-bit numbers, where the ping's float is exact for every integer only up
// to 16,777,216. Zero beams is a success with an empty list.
bool WASSPPacketDecoder::readBeamIntensities(
    const char *bytes, qint64 available, BeamIntensities &out)
{
    Util::ByteReader reader = packetReader(bytes, available);
    reader.seek(44);
    const quint32 beamCount = reader.u32();
    const quint32 pingNumber = reader.u32();
    if (!reader.ok() || !holdsEntries(reader, correctedBeamsOffset, beamCount, correctedBeamSize))
        return false;
    out.pingNumber = pingNumber;
    out.values.resize(beamCount);
    for (quint32 i = 0; i < beamCount; ++i) {
        // The intensity lies 16 bytes into the entry, after four floats.
        reader.seek(correctedBeamsOffset + qint64(i) * correctedBeamSize + 16);
        out.values[i] = reader.i32();
    }
    return reader.ok();
}

bool WASSPPacketDecoder::decodeCorrectedBathy(
    Data::PingResult &ping, const char *bytes, qint64 available) const
{
    // Returns before the ping is touched, so its earlier content remains; the later failures clear
    // it.
    if (!m_geoTransform)
        return false;
    Util::ByteReader reader = packetReader(bytes, available);
    PingHeaderFields fields;
    reader.seek(32);
    fields.time = packetTime(reader.u64());
    reader.seek(44);
    fields.count = reader.u32();
    fields.pingNumber = reader.u32();
    fields.latitude = reader.f64();
    fields.longitude = reader.f64();
    fields.heading = reader.f32();
    fields.roll = reader.f32();
    fields.pitch = reader.f32();
    fields.heave = reader.f32();
    reader.seek(88);
    // Heave is added before the transform, so the reference point's height already contains it.
    fields.height = reader.f32() + fields.heave;
    if (!reader.ok()
        || !holdsEntries(reader, correctedBeamsOffset, fields.count, correctedBeamSize)) {
        ping.clear();
        return false;
    }
    if (!startPing(ping, fields, *m_geoTransform))
        return false;
    // Must follow startPing, which sets up the ping's header and may clear the ping.
    ping.flags |= pingFlagIntensity | pingFlagValue16;
    for (quint32 i = 0; i < fields.count; ++i) {
        reader.seek(correctedBeamsOffset + qint64(i) * correctedBeamSize);
        const double east = reader.f32();
        const double north = reader.f32();
        const double vertical = reader.f32();
        const float angle = reader.f32();
        const qint32 intensity = reader.i32();
        // Leads to entry offset 22, the same accept byte that applyEditsToCorrectedBathy rewrites;
        // both places have to change together.
        reader.skip(2);
        const quint8 accepted = reader.u8();
        Data::PingBeam &beam = ping.beams[i];
        beam.beamNumber = qint32(i + 1);
        beam.beamAngle = angle;
        beam.intensity = float(intensity);
        beam.value16 = accepted;
        // East and north are offsets from the transformed reference point, so 12.5 at an easting
        // of 500000 gives 500012.5. The vertical value is taken as the height itself, with nothing
        // added.
        beam.easting = ping.tdEasting + east;
        beam.northing = ping.tdNorthing + north;
        beam.height = vertical;
        beam.verticalCorrection = 0.0f;
        if (accepted != 0)
            markAccepted(beam);
        else
            markRejected(beam);
    }
    ping.updateBeamsFromHeader();
    return true;
}

// Follows the same steps as decodeCorrectedBathy, but here the position comes before the count and
// the height is used without heave.
bool WASSPPacketDecoder::decodeWaterColumnTargets(
    Data::PingResult &ping, const char *bytes, qint64 available) const
{
    if (!m_geoTransform)
        return false;
    Util::ByteReader reader = packetReader(bytes, available);
    PingHeaderFields fields;
    reader.seek(32);
    fields.time = packetTime(reader.u64());
    reader.seek(40);
    fields.latitude = reader.f64();
    fields.longitude = reader.f64();
    fields.count = reader.u32();
    fields.heading = reader.f32();
    fields.pingNumber = reader.u32();
    fields.height = reader.f32();
    if (!reader.ok() || !holdsEntries(reader, targetsOffset, fields.count, targetSize)) {
        ping.clear();
        return false;
    }
    if (!startPing(ping, fields, *m_geoTransform))
        return false;
    ping.flags |= pingFlagIntensity;
    for (quint32 i = 0; i < fields.count; ++i) {
        reader.seek(targetsOffset + qint64(i) * targetSize);
        const double east = reader.f32();
        const double north = reader.f32();
        const double vertical = reader.f32();
        const qint16 intensity = reader.i16();
        Data::PingBeam &beam = ping.beams[i];
        beam.beamNumber = qint32(i + 1);
        // The factor is 1/128, so a stored 384 becomes 3.0.
        beam.intensity = float(intensity * 0.0078125);
        beam.classification = 1;
        // beamOwnCorrection is left to the branches below, which both clear it.
        beam.flags &= quint8(~(beamRejected | beamFlag08));
        beam.verticalCorrection = 0.0f;
        // All three offsets have to be within the limit. A NaN fails the comparison too and so
        // takes the rejected branch.
        const bool near = std::fabs(east) < targetOffsetLimit
            && std::fabs(north) < targetOffsetLimit && std::fabs(vertical) < targetOffsetLimit;
        if (near) {
            beam.easting = ping.tdEasting + east;
            beam.northing = ping.tdNorthing + north;
            beam.height = vertical;
            beam.flags &= quint8(~beamOwnCorrection);
        } else {
            // The target is parked on the reference point instead of being dropped, which keeps
            // the beam count and numbering equal to the packet's without letting an extreme offset
            // into the coordinates.
            beam.easting = ping.tdEasting;
            beam.northing = ping.tdNorthing;
            beam.height = ping.tdHeight;
            markRejected(beam);
        }
    }
    ping.updateBeamsFromHeader();
    return true;
}

// Changes the caller's bytes in place. Height edits are added to the stored value, so a second
// call on the same buffer adds them again; start from the packet as recorded.
bool WASSPPacketDecoder::applyEditsToCorrectedBathy(
    const Data::PingResult &ping, char *bytes, qint64 available)
{
    const Util::ByteReader reader = packetReader(bytes, available);
    // A copy does the reading, since the first reader is const and serves only for its size.
    Util::ByteReader fields = reader;
    fields.seek(44);
    const quint32 count = fields.u32();
    if (!fields.ok() || count < ping.beams.size()
        || !holdsEntries(reader, correctedBeamsOffset, count, correctedBeamSize))
        return false;
    const Util::BinaryDecoder order(false);
    for (const Data::PingBeam &beam : ping.beams) {
        // Beams are matched by number, not by their place in the list. Numbers outside 1 to count
        // are skipped because they would point outside the entries; number 3 leads to 108 + 2 * 32
        // = 172.
        if (beam.beamNumber < 1 || quint32(beam.beamNumber) > count)
            continue;
        auto *entry = reinterpret_cast<quint8 *>(
            bytes + correctedBeamsOffset + qint64(beam.beamNumber - 1) * correctedBeamSize);
        const bool acceptedInPacket = entry[22] != 0;
        const bool accepted = (beam.flags & beamRejected) == 0;
        // The byte is written only when the state differs, so an accepted beam keeps whatever
        // nonzero value the packet had.
        if (acceptedInPacket != accepted)
            entry[22] = accepted ? 1 : 0;
        // The stored height moves by the project's height edit alone: the beam's own height
        // carries the import's scale and transformation.
        const double edit = heightEditOf(beam);
        // Offset 8 is the vertical value. A stored -20.0 with an edit of 0.5 becomes -19.5, while
        // an edit of 0.001 leaves the bytes untouched.
        if (std::fabs(edit) > editTolerance)
            order.putFloat(entry + 8, float(double(order.toFloat(entry + 8)) + edit));
    }
    return true;
}

} // namespace Tvl::Decode
