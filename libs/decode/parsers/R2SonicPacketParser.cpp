#include "decode/parsers/R2SonicPacketParser.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "decode/parsers/R2SonicPingHeader.h"
#include "decode/parsers/R2SonicSectionList.h"
#include "decode/parsers/WholeNumber.h"
#include "math/ScalarMath.h"
#include "util/ByteReader.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Tvl::Decode {

namespace {

constexpr qint64 packetHeadSize = 12;
constexpr qint64 sectionHeadSize = 4;
constexpr qint64 bathyHeaderSize = 116;
constexpr quint32 truePixHeaderSize = 140;
constexpr quint32 detectionHeadSize = 52;
constexpr quint32 detectionRecordSize = 8;
constexpr quint32 snippetHeadSize = 28;
constexpr qint32 snippetRecordType = 10043;
constexpr quint16 flagQualityBit3 = 0x200;
constexpr quint16 flagQualityBit2 = 0x400;

constexpr quint32 nameA0 = R2SonicSection::nameOf('A', '0');
constexpr quint32 nameA2 = R2SonicSection::nameOf('A', '2');
constexpr quint32 nameR0 = R2SonicSection::nameOf('R', '0');
constexpr quint32 nameI1 = R2SonicSection::nameOf('I', '1');
constexpr quint32 nameQ0 = R2SonicSection::nameOf('Q', '0');
constexpr quint32 nameH0 = R2SonicSection::nameOf('H', '0');
constexpr quint32 nameD1 = R2SonicSection::nameOf('D', '1');
constexpr quint32 nameS1 = R2SonicSection::nameOf('S', '1');

Util::ByteReader bodyReader(const R2SonicSection &section)
{
    return Util::ByteReader(section.body, section.bodyLength, QSysInfo::BigEndian);
}

// The packet's name matches and it holds at least the size it announces.
bool isWholePacket(const char *bytes, qint64 length, const char *name)
{
    if (!bytes || length < packetHeadSize || std::memcmp(bytes, name, 4) != 0)
        return false;
    Util::ByteReader reader(bytes, length, QSysInfo::BigEndian);
    reader.seek(4);
    return qint64(reader.u32()) <= length;
}

// A section holding a count of fixed-size values behind a head of headBytes body bytes.
bool holdsValues(const R2SonicSection &section, quint32 headBytes, quint64 count, quint64 size)
{
    return quint64(section.bodyLength) >= quint64(headBytes) + count * size;
}

bool readAngles(const R2SonicSection &section, std::vector<Data::MbeBeam> &beams, float along)
{
    const quint64 n = beams.size();
    Util::ByteReader reader = bodyReader(section);
    const double a0 = reader.f32();
    if (section.name == nameA0) {
        const double a1 = reader.f32();
        if (!reader.ok())
            return false;
        // One beam has no spacing: it takes the first angle.
        const double step = n > 1 ? (a1 - a0) / double(n - 1) : 0.0;
        for (quint64 i = 0; i < n; ++i) {
            beams[i].beamAngle = float(-(a0 + double(i) * step) * Math::RadToDeg);
            beams[i].tiltAngle = along;
        }
        return true;
    }
    const double scale = reader.f32();
    if (!holdsValues(section, 32, n, 2))
        return false;
    reader.seek(32);
    double running = a0 * Math::RadToDeg;
    for (Data::MbeBeam &beam : beams) {
        running += double(reader.u16()) * scale * Math::RadToDeg;
        beam.beamAngle = float(-running);
        beam.tiltAngle = along;
    }
    return reader.ok();
}

bool readRanges(const R2SonicSection &section, std::vector<Data::MbeBeam> &beams)
{
    if (!holdsValues(section, 4, beams.size(), 2))
        return false;
    Util::ByteReader reader = bodyReader(section);
    const double scale = reader.f32();
    qint32 number = 0;
    for (Data::MbeBeam &beam : beams) {
        beam.beamNumber = ++number;
        beam.travelTime = double(reader.u16()) * scale;
    }
    return reader.ok();
}

bool readIntensities(const R2SonicSection &section, std::vector<Data::MbeBeam> &beams)
{
    if (!holdsValues(section, 4, beams.size(), 2))
        return false;
    Util::ByteReader reader = bodyReader(section);
    reader.seek(4);
    for (Data::MbeBeam &beam : beams)
        beam.intensity = float(reader.u16());
    return reader.ok();
}

// Eight 4-bit quality values a word, the first beam in the top bits.
bool readQualities(const R2SonicSection &section, std::vector<Data::MbeBeam> &beams)
{
    const quint64 words = (beams.size() + 7) / 8;
    if (!holdsValues(section, 0, words, 4))
        return false;
    Util::ByteReader reader = bodyReader(section);
    quint32 word = 0;
    for (size_t i = 0; i < beams.size(); ++i) {
        if (i % 8 == 0)
            word = reader.u32();
        const quint32 value = (word >> (28 - 4 * (i % 8))) & 0xFu;
        quint16 &flags = beams[i].flags;
        flags = (value & 0x8u) ? (flags | flagQualityBit3) : (flags & ~flagQualityBit3);
        flags = (value & 0x4u) ? (flags | flagQualityBit2) : (flags & ~flagQualityBit2);
    }
    return reader.ok();
}

void fillPingHeader(Data::RawDataMbe &item, const R2SonicPingHeader &header)
{
    item.setPingNumber(quint32(header.pingNumber));
    item.setTxFrequency(truncatedToInt32(header.frequency));
    item.setPulseWidth(header.pulseWidth);
    item.setDecodedTime(header.time);
    item.setSoundVelocity(header.soundVelocity);
}

float snippetSample(quint16 raw, bool gained, double gain)
{
    if (gained)
        return float(double(raw) * gain);
    return raw == 0 ? 0.0f : float(20.0 * std::log10(double(raw) / 65535.0));
}

// Sample number of the beam's bottom detection (two-way travel time times the sample rate,
// counted as the snippet's first sample is), NoSample when the ping's ranges are unknown.
qint32 detectionSample(const std::vector<double> *travelTimes, quint16 beamIndex, double sampleRate)
{
    if (!travelTimes || beamIndex >= travelTimes->size() || (*travelTimes)[beamIndex] <= 0.0)
        return Data::BsBeam::NoSample;
    const double sample = std::round((*travelTimes)[beamIndex] * sampleRate);
    // Also refuses a NaN from a corrupt scale.
    if (!(sample >= 0.0 && sample <= double(std::numeric_limits<qint32>::max())))
        return Data::BsBeam::NoSample;
    return qint32(sample);
}

void readSnippet(const R2SonicSection &section, Data::RawDataMbeBs &item,
    const std::vector<double> *travelTimes, double sampleRate)
{
    Util::ByteReader reader = bodyReader(section);
    reader.seek(4);
    const quint16 beamIndex = reader.u16();
    const quint16 count = reader.u16();
    if (int(beamIndex) >= item.beamCount() || !holdsValues(section, snippetHeadSize, count, 2))
        return;
    Data::BsBeam &beam = item.beams()[beamIndex];
    beam.beamNumber = qint32(beamIndex) + 1;
    beam.words[0] = qint32(reader.u32());
    beam.words[1] = detectionSample(travelTimes, beamIndex, sampleRate);
    reader.seek(16);
    const double g0 = reader.f32();
    const double g1 = reader.f32();
    const bool gained = g0 != 0.0 || g1 != 0.0;
    reader.seek(snippetHeadSize);
    beam.samples.resize(count);
    for (quint16 j = 1; j <= count; ++j) {
        const double gain = gained ? Math::interpolateLinear(1.0, count, g0, g1, j, true) : 0.0;
        beam.samples[j - 1] = snippetSample(reader.u16(), gained, gain);
    }
}

} // namespace

R2SonicPacketParser::R2SonicPacketParser() = default;

R2SonicPacketParser::~R2SonicPacketParser() = default;

bool R2SonicPacketParser::decodeBathy(Data::RawDataMbe &item, const char *bytes, qint64 length)
{
    m_travelTimes.clear();
    if (!isWholePacket(bytes, length, "BTH0") || length - packetHeadSize < bathyHeaderSize)
        return false;
    Util::ByteReader packet(bytes, length, QSysInfo::BigEndian);
    packet.seek(packetHeadSize + 2);
    const qint64 headerSize = packet.u16();
    // A size below the section head would never advance the walk.
    if (headerSize < sectionHeadSize)
        return false;
    const R2SonicPingHeader header
        = r2SonicPingHeaderFromBody(bytes + packetHeadSize + sectionHeadSize);
    m_pingNumber = header.pingNumber;

    fillPingHeader(item, header);
    item.setTxBeamWidth(header.txBeamWidthVertical * Math::RadToDeg);
    item.setRxBeamWidth(header.txBeamWidthHorizontal * Math::RadToDeg);
    std::vector<Data::MbeBeam> &beams = item.beams();
    beams.assign(header.pointCount, Data::MbeBeam());
    const float along = float(header.txSteeringVertical * Math::RadToDeg);

    bool ranges = false;
    bool angles = false;
    const R2SonicSectionList list(bytes, length, packetHeadSize + headerSize);
    for (const R2SonicSection &section : list.sections()) {
        bool read = true;
        if (section.name == nameA0 || section.name == nameA2) {
            read = readAngles(section, beams, along);
            angles = true;
        } else if (section.name == nameR0) {
            read = readRanges(section, beams);
            ranges = true;
        } else if (section.name == nameI1) {
            read = readIntensities(section, beams);
        } else if (section.name == nameQ0) {
            read = readQualities(section, beams);
        }
        // A section too short for the point count refuses the whole ping.
        if (!read)
            return false;
    }
    if (!ranges || !angles)
        return false;
    m_travelTimePing = header.pingNumber;
    m_travelTimes.reserve(beams.size());
    for (const Data::MbeBeam &beam : beams)
        m_travelTimes.push_back(beam.travelTime);
    return true;
}

bool R2SonicPacketParser::decodeTruePix(Data::RawDataMbe &item, const char *bytes, qint64 length)
{
    m_detections.clear();
    if (!isWholePacket(bytes, length, "TPX0"))
        return false;
    R2SonicPingHeader header;
    const R2SonicSectionList list(bytes, length, packetHeadSize);
    for (const R2SonicSection &section : list.sections()) {
        if (section.name == nameH0) {
            header = section.bodyLength + sectionHeadSize >= truePixHeaderSize
                ? r2SonicPingHeaderFromBody(section.body)
                : R2SonicPingHeader();
            m_pingNumber = header.pingNumber;
        } else if (section.name == nameD1 && !readDetections(section.body, section.bodyLength)) {
            m_detections.clear();
            return false;
        }
    }
    if (m_detections.empty() || header.sampleRate == 0.0f)
        return false;

    fillPingHeader(item, header);
    item.setTxBeamWidth(header.txBeamWidthHorizontal * Math::RadToDeg);
    item.setRxBeamWidth(header.txBeamWidthVertical * Math::RadToDeg);
    const float along = float(header.txSteeringVertical * Math::RadToDeg);
    std::vector<Data::MbeBeam> &beams = item.beams();
    beams.assign(m_detections.size(), Data::MbeBeam());
    for (size_t i = 0; i < beams.size(); ++i) {
        const TruePixDetection &detection = m_detections[i];
        beams[i].beamNumber = qint32(i) + 1;
        beams[i].tiltAngle = along;
        beams[i].beamAngle = float(detection.angle);
        beams[i].travelTime = double(detection.sample) / double(header.sampleRate);
        beams[i].intensity = detection.magnitude;
    }
    return true;
}

// The detections of a "D1" section of the current ping; false when its records pass the
// section's end.
bool R2SonicPacketParser::readDetections(const char *body, quint32 bodyLength)
{
    if (bodyLength < detectionHeadSize)
        return true;
    Util::ByteReader reader(body, bodyLength, QSysInfo::BigEndian);
    const quint32 ping = reader.u32();
    reader.seek(8);
    const quint32 firstSample = reader.u32();
    const quint16 count = reader.u16();
    if (ping != quint32(m_pingNumber) || count == 0)
        return true;
    reader.seek(48);
    const double scale = reader.f32();
    if (quint64(bodyLength) < quint64(detectionHeadSize) + quint64(count) * detectionRecordSize)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        const qint32 sample = qint32(firstSample + i);
        for (int pair = 0; pair < 2; ++pair) {
            const quint16 magnitude = reader.u16();
            const qint16 angle = reader.i16();
            if (magnitude == 0 && angle == 0)
                continue;
            m_detections.push_back(
                { true, sample, -(double(angle) * scale) * Math::RadToDeg, float(magnitude) });
        }
    }
    return reader.ok();
}

bool R2SonicPacketParser::decodeSnippets(
    Data::RawDataMbeBs &item, const char *bytes, qint64 length) const
{
    if (!isWholePacket(bytes, length, "SNI0"))
        return false;
    const R2SonicSectionList list = R2SonicSectionList::ofSnippetPacket(bytes, length);
    const R2SonicSection *headerSection = list.find(nameH0);
    R2SonicPingHeader header;
    if (!headerSection || !readR2SonicPingHeader(*headerSection, header))
        return false;

    item.setDecodedTime(header.time);
    item.setPingNumber(header.pingNumber);
    item.setSoundVelocity(header.soundVelocity);
    item.setSampleFrequency(header.sampleRate);
    item.setTxFrequency(header.frequency);
    item.headerWords()[0] = 2;
    item.headerWords()[1] = snippetRecordType;
    item.headerWords()[2] = 2;
    item.headerValues()[3] = header.txBeamWidthVertical;
    item.headerValues()[4] = header.txSteeringVertical * Math::RadToDeg;
    item.headerValues()[5] = header.txBeamWidthHorizontal * Math::RadToDeg;
    item.setBeamCount(header.pointCount);
    // The bathymetry read last places the detections only when it is of this ping.
    const std::vector<double> *travelTimes
        = !m_travelTimes.empty() && m_travelTimePing == header.pingNumber ? &m_travelTimes
                                                                          : nullptr;
    for (const R2SonicSection &section : list.sections()) {
        if (section.name == nameS1 && section.bodyLength > 31)
            readSnippet(section, item, travelTimes, header.sampleRate);
    }
    item.updateMeanBackscatter();
    return true;
}

} // namespace Tvl::Decode
