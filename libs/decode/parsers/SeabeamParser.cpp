/*
 * Decodes a multibeam frame in two passes: the first indexes and bounds-checks all sub-records,
 * the second reads each into its own array. The arrays run in parallel, with one index meaning the
 * same beam in all of them. parse() reports success when ping info, travel times and beam angles
 * were all read, and fillMbe() then copies one half of the beams into an item. Further functions
 * convert times to the frame's 1901-based clock and reorder header bytes.
 */
#include "decode/parsers/SeabeamParser.h"

#include "data/raw/RawDataMbe.h"
#include "decode/parsers/ParserLog.h"
#include "util/ByteReader.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::Decode {

namespace {

constexpr qint64 frameHeaderSize = 24;
constexpr qint64 subRecordHeaderSize = 12;
constexpr qint64 hostHeaderSize = 32;
// The record must hold seven words, although the parser takes just the first two.
constexpr qint64 pingInfoSize = 7 * 4;
// A two-byte kind followed by an eight-byte value.
constexpr qint64 soundVelocityEntrySize = 10;
constexpr double lowestSoundVelocity = 1200.0;
constexpr double highestSoundVelocity = 1800.0;
constexpr double degreesPerRadian = 180.0 / M_PI;

enum SubRecordType : qint32
{
    PingInfo = 1,
    BeamNumbers = 2,
    TravelTimes = 3,
    Qualities = 4,
    Amplitudes = 5,
    BeamDelays = 6,
    BeamAngles = 10,
    TiltAngles = 13,
    SoundVelocity = 20,
    AmplitudesAlt = 21
};

// The span is 25202 days, or 2177452800 seconds, which fits an unsigned 32-bit number but not a
// signed one.
quint32 secondsFrom1901To1970()
{
    const QDateTime from(QDate(1901, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    return static_cast<quint32>(from.secsTo(to));
}

Util::ByteReader bigEndianReader(const char *data, qint64 length)
{
    return Util::ByteReader(data, std::max<qint64>(length, 0), QSysInfo::BigEndian);
}

// The count at the start of an array sub-record, or -1 when it is missing or the values
// it announces do not fit the data; checked before anything is allocated.
qint64 arrayCount(Util::ByteReader &reader, qint64 valueSize)
{
    if (!reader.canRead(4))
        return -1;
    const qint64 count = reader.i32();
    // With 84 bytes left and 8-byte values at most 10 fit, so a count of 11 is refused.
    if (count < 0 || count > reader.remaining() / valueSize)
        return -1;
    return count;
}

template <typename T, typename Read>
bool readArray(const char *data, qint64 length, qint64 valueSize, std::vector<T> &values, Read read)
{
    // Cleared before any check, so a failed read leaves an empty array and not the values of an
    // earlier record.
    values.clear();
    Util::ByteReader reader = bigEndianReader(data, length);
    const qint64 count = arrayCount(reader, valueSize);
    // An announced count of 0 is a failure too, so a frame whose travel times or angles are empty
    // does not parse.
    if (count <= 0)
        return false;
    values.reserve(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i)
        values.push_back(read(reader));
    return true;
}

template <typename T> bool has(const std::vector<T> &values, size_t index)
{
    return index < values.size();
}

qint32 wholeHertz(float frequency)
{
    // Converting NaN, an infinity or an out-of-range value to an integer is undefined in C++,
    // hence this test and the clamp. Fractions are cut off: 12000.7 gives 12000.
    if (!std::isfinite(frequency))
        return 0;
    const double clamped = std::clamp(static_cast<double>(frequency),
        static_cast<double>(std::numeric_limits<qint32>::min()),
        static_cast<double>(std::numeric_limits<qint32>::max()));
    return static_cast<qint32>(clamped);
}

} // namespace

SeabeamParser::SeabeamParser(qint32 model)
    : m_model(model)
    , m_epochOffset(secondsFrom1901To1970())
{ }

SeabeamParser::~SeabeamParser() = default;

qint32 SeabeamParser::parse(const char *bytes, qint64 size)
{
    if (!bytes || size < frameHeaderSize)
        return 0;
    Util::ByteReader header = bigEndianReader(bytes, frameHeaderSize);
    header.skip(4);
    m_frameLength = header.u32();
    m_frameType = header.i32();
    header.skip(4);
    m_seconds = header.u32();
    m_microseconds = header.u32();
    if (m_frameLength > size)
        return 0;

    // Sub-records are looked for within the frame only, not in bytes trailing it.
    if (!indexSubRecords(bytes, m_frameLength))
        return 0;
    // Frames of other types are indexed and so checked for structure, but their records are not
    // read.
    if (m_frameType != multibeamFrame)
        return 0;

    // The arrays are cleared only after the checks above. A frame refused earlier can already have
    // replaced the header fields while the arrays still hold the previous ping, so the result must
    // be checked before fillMbe() is used.
    clearArrays();
    bool pingInfo = false;
    bool travelTimes = false;
    bool beamAngles = false;
    for (const SubRecord &record : m_index) {
        const bool filled = parseSubRecord(record, bytes);
        // The last record of a type decides: a broken second travel-time record empties the array
        // and fails the frame, even after a good first one.
        if (record.type == PingInfo)
            pingInfo = filled;
        else if (record.type == TravelTimes)
            travelTimes = filled;
        else if (record.type == BeamAngles)
            beamAngles = filled;
    }
    // The other records are optional; fillMbe() copes with their absence.
    return pingInfo && travelTimes && beamAngles ? multibeamFrame : 0;
}

bool SeabeamParser::indexSubRecords(const char *bytes, qint64 end)
{
    m_index.clear();
    qint64 offset = frameHeaderSize;
    // A remainder of 12 bytes or less cannot hold a header and any data, so it ends the walk
    // without failing it. A frame length below 24 also skips the loop and leaves the index empty.
    while (end - offset > subRecordHeaderSize) {
        Util::ByteReader reader = bigEndianReader(bytes + offset, subRecordHeaderSize);
        const QByteArray tag = reader.bytes(4);
        const qint64 length = reader.u32();
        const qint32 type = reader.i32();
        const qint64 position = offset + subRecordHeaderSize;
        // One bad record fails the whole frame, as its length is the only way to the next. A
        // record at 24 with length 28 has its data at 36 to 63, and the next one starts at 64.
        if (tag != "$HSG" || length == 0 || length > end - position)
            return false;
        m_index.push_back({ type, position, length });
        offset = position + length;
    }
    return true;
}

bool SeabeamParser::parseSubRecord(const SubRecord &record, const char *bytes)
{
    // The indexing pass has already made sure that position and length stay inside the frame.
    const char *data = bytes + record.position;
    switch (record.type) {
    case PingInfo:
        return parsePingInfo(data, record.length);
    case BeamNumbers:
        return parseBeamNumbers(data, record.length);
    case TravelTimes:
        return parseTravelTimes(data, record.length);
    case Qualities:
        return parseQualities(data, record.length);
    // Both types fill the same array, so if a frame has both, the later one stays.
    case Amplitudes:
    case AmplitudesAlt:
        return parseAmplitudes(data, record.length);
    case BeamDelays:
        return parseBeamDelays(data, record.length);
    case BeamAngles:
        return parseBeamAngles(data, record.length);
    case TiltAngles:
        return parseTiltAngles(data, record.length);
    case SoundVelocity:
        return parseSoundVelocity(data, record.length);
    default:
        return false;
    }
}

void SeabeamParser::clearArrays()
{
    m_beamNumbers.clear();
    m_travelTimes.clear();
    m_qualities.clear();
    m_amplitudes.clear();
    m_beamDelays.clear();
    m_beamAngles.clear();
    m_tiltAngles.clear();
    // A frame may come without a sound velocity record, and the value of an earlier ping must not
    // carry over to it.
    m_soundVelocity = defaultSoundVelocity;
}

bool SeabeamParser::parsePingInfo(const char *data, qint64 length)
{
    Util::ByteReader reader = bigEndianReader(data, length);
    if (!reader.canRead(pingInfoSize))
        return false;
    m_pingNumber = reader.u32();
    m_frequency = reader.f32();
    return true;
}

bool SeabeamParser::parseBeamNumbers(const char *data, qint64 length)
{
    return readArray(
        data, length, 2, m_beamNumbers, [](Util::ByteReader &reader) { return reader.u16(); });
}

bool SeabeamParser::parseTravelTimes(const char *data, qint64 length)
{
    return readArray(
        data, length, 8, m_travelTimes, [](Util::ByteReader &reader) { return reader.f64(); });
}

bool SeabeamParser::parseQualities(const char *data, qint64 length)
{
    return readArray(
        data, length, 1, m_qualities, [](Util::ByteReader &reader) { return reader.u8(); });
}

bool SeabeamParser::parseAmplitudes(const char *data, qint64 length)
{
    return readArray(
        data, length, 2, m_amplitudes, [](Util::ByteReader &reader) { return reader.u16(); });
}

bool SeabeamParser::parseBeamDelays(const char *data, qint64 length)
{
    return readArray(
        data, length, 8, m_beamDelays, [](Util::ByteReader &reader) { return reader.f64(); });
}

bool SeabeamParser::parseBeamAngles(const char *data, qint64 length)
{
    const bool filled = readArray(
        data, length, 8, m_beamAngles, [](Util::ByteReader &reader) { return reader.f64(); });
    // Serves a debug line and does not affect the result. It needs the travel times already read,
    // so it appears only when their record comes before the angles. The factor 750 is half of 1500
    // m/s, for a two-way time: 0.02 s is logged as 15.000.
    constexpr size_t probe = 54;
    if (has(m_travelTimes, probe) && has(m_beamAngles, probe)) {
        qCDebug(lcDecodeParsers).noquote()
            << "depth:" << QString::number(m_travelTimes[probe] * 750.0, 'f', 3) << "diff:"
            << QString::number(
                   (m_beamAngles[probe] - m_beamAngles[probe - 1]) * degreesPerRadian, 'f', 3);
    }
    return filled;
}

bool SeabeamParser::parseTiltAngles(const char *data, qint64 length)
{
    return readArray(
        data, length, 8, m_tiltAngles, [](Util::ByteReader &reader) { return reader.f64(); });
}

bool SeabeamParser::parseSoundVelocity(const char *data, qint64 length)
{
    m_soundVelocity = defaultSoundVelocity;
    Util::ByteReader reader = bigEndianReader(data, length);
    const qint64 count = arrayCount(reader, soundVelocityEntrySize);
    // Unlike in readArray(), a count of 0 is accepted here and keeps the default velocity.
    if (count < 0)
        return false;
    for (qint64 i = 0; i < count; ++i) {
        // Both fields are read before the kind is tested, so that a skipped entry still moves the
        // reader on by its 10 bytes.
        const quint16 kind = reader.u16();
        const double value = reader.f64();
        if (kind != 0)
            continue;
        // Values outside the plausible range of sea water are not trusted.
        const bool plausible = value >= lowestSoundVelocity && value <= highestSoundVelocity;
        // The last entry of kind 0 wins, even when it is implausible and brings back the default.
        // NaN fails both comparisons and gives the default too.
        m_soundVelocity = plausible ? value : defaultSoundVelocity;
    }
    return true;
}

bool SeabeamParser::fillMbe(Data::RawDataMbe &item, bool firstHalf) const
{
    // Tested before the first setter, so a false result leaves the item untouched.
    if (m_travelTimes.empty() || m_beamAngles.empty())
        return false;

    item.setDecodedTime(frameTime());
    item.setPingNumber(m_pingNumber);
    item.setSoundVelocity(m_soundVelocity);
    item.setTxFrequency(wholeHertz(m_frequency));
    item.setPingFlag7(true);
    item.setPingFlag4(true);
    item.setPingFlag5(hasTiltAngles());

    // With an odd count the last travel time belongs to neither half and is dropped.
    const size_t half = m_travelTimes.size() / 2;
    // With 11 travel times half is 5: the first half takes indexes 0 to 4, the second 5 to 9, and
    // index 10 is left out.
    const size_t first = firstHalf ? 0 : half;
    std::vector<Data::MbeBeam> &beams = item.beams();
    beams.assign(half, Data::MbeBeam());
    for (size_t k = 0; k < half; ++k) {
        const size_t i = first + k;
        Data::MbeBeam &beam = beams[k];
        beam.travelTime = m_travelTimes[i];
        // Arrays shorter than the travel times leave the remaining beams at 0.
        if (has(m_beamAngles, i))
            beam.beamAngle = static_cast<float>(m_beamAngles[i] * degreesPerRadian);
        // Without sent numbers, beams count from 1 across the whole ping: with 100 beams the
        // second half starts at 51.
        beam.beamNumber = has(m_beamNumbers, i) ? m_beamNumbers[i] : static_cast<qint32>(i + 1);
        if (has(m_beamDelays, i))
            beam.delay = m_beamDelays[i];
        // Amplitudes are sent in half units: 41 becomes 20.5.
        if (has(m_amplitudes, i))
            beam.intensity = static_cast<float>(m_amplitudes[i] * 0.5);
        if (has(m_qualities, i))
            beam.quality = m_qualities[i];
        if (hasTiltAngles() && has(m_tiltAngles, i))
            beam.tiltAngle = static_cast<float>(m_tiltAngles[i] * degreesPerRadian);
    }
    return true;
}

double SeabeamParser::frameTime() const
{
    // Converted to double before subtracting, so a time before 1970 comes out negative instead of
    // wrapping as unsigned numbers would.
    return static_cast<double>(m_seconds) - static_cast<double>(m_epochOffset)
        + m_microseconds * 1e-6;
}

bool SeabeamParser::hasTiltAngles() const
{
    return m_model != modelWithoutTilt;
}

std::pair<quint32, qint32> SeabeamParser::toFrameTime(double secondsSince1970) const
{
    // NaN and infinities give the start of 1970, as there is no whole part to convert.
    if (!std::isfinite(secondsSince1970))
        return { m_epochOffset, 0 };
    double whole = 0.0;
    // modf cuts toward zero and gives both parts the sign of the input: 1.5 becomes 2177452801 and
    // 500000, while -1.25 becomes 2177452799 and -250000, which is why the microseconds are
    // signed.
    const double fraction = std::modf(secondsSince1970, &whole);
    // Times outside the 32-bit range of the frame clock wrap as the clock itself would.
    const qint64 wholeSeconds = static_cast<qint64>(std::clamp(whole, -4.0e18, 4.0e18));
    const quint32 seconds = static_cast<quint32>(wholeSeconds + m_epochOffset);
    return { seconds, static_cast<qint32>(fraction * 1000000.0) };
}

QByteArray SeabeamParser::frameHeaderToHost(const char *bytes, qint64 length)
{
    QByteArray header(hostHeaderSize, '\0');
    // Input shorter than 32 bytes gives 32 zero bytes, so the result has the same length either
    // way.
    if (!bytes || length < hostHeaderSize)
        return header;
    // The first four bytes are copied in order; the seven words after them are each reversed, so
    // 00 00 00 1C becomes 1C 00 00 00.
    std::copy(bytes, bytes + 4, header.begin());
    for (qint64 word = 4; word < hostHeaderSize; word += 4)
        std::reverse_copy(bytes + word, bytes + word + 4, header.begin() + word);
    return header;
}

} // namespace Tvl::Decode
