#include "decode/decoders/DecoderPingDSP.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/parsers/NMEAParser.h"
#include "decode/parsers/ParserLog.h"
#include "decode/parsers/SentenceFill.h"
#include "decode/parsers/WholeNumber.h"
#include "math/ScalarMath.h"
#include "util/ByteReader.h"

#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr unsigned char preamble[16] = { 0x50, 0x49, 0x4E, 0x47, 0x27, 0x2B, 0x3A, 0xD8, 0x74, 0x2A,
    0x1C, 0x33, 0xE9, 0xB0, 0x73, 0xB1 };
constexpr qint64 headerSize = 20;
constexpr qint64 pointSize = 16;
constexpr qint64 sensorRecordSize = 280;
constexpr qint64 sentenceOffset = 16;
constexpr qint64 bathymetryLists = 768;
constexpr qint64 multibeamLists = 784;
constexpr qint32 internalMotionSentence = 10114;
constexpr qint32 attitudeSlot = 3;
constexpr qint32 headingSlot = 4;
constexpr qint32 unitMetre = 100;
constexpr qint32 phaseDetectionFlag = 0x200;

bool fits(qint64 size, quint32 offset, quint32 count, qint64 entrySize)
{
    return qint64(offset) <= size && qint64(count) <= (size - qint64(offset)) / entrySize;
}

} // namespace

DecoderPingDSP::DecoderPingDSP() = default;

DecoderPingDSP::~DecoderPingDSP() = default;

qint32 DecoderPingDSP::kind() const
{
    return decoderKind;
}

void DecoderPingDSP::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_options.fromSettings(settings.detailedSettings);
}

DecodeResult DecoderPingDSP::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    result.messageId = recordType;

    const qint64 count = packet.bytes ? packet.byteCount : 0;
    if (count < headerSize + 1) {
        qCDebug(lcDecodeParsers) << "Ping DSP Message is too small!!";
        return result;
    }
    Util::ByteReader reader(packet.bytes, count, QSysInfo::LittleEndian);
    reader.seek(16);
    const qint64 bodySize = reader.u32();
    if (count < bodySize + headerSize) {
        qCDebug(lcDecodeParsers) << "Ping DSP Message is too small!! Expecting:"
                                 << bodySize + headerSize << "Actual size:" << count;
        return result;
    }
    if (std::memcmp(packet.bytes, preamble, sizeof preamble) != 0) {
        qCDebug(lcDecodeParsers) << "Ping DSP Start Byte sequence (aka preamble) is invalid";
        return result;
    }
    const char *body = packet.bytes + headerSize;
    decodePings(body, bodySize, packet, result);
    decodeSensorRecords(body, bodySize, packet, result);
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderPingDSP::decodePings(
    const char *body, qint64 size, const DecoderPacket &packet, DecodeResult &result) const
{
    Util::ByteReader reader(body, size, QSysInfo::LittleEndian);
    const quint32 pingNumber = reader.u32();
    reader.seek(24);
    const quint64 seconds = reader.u64();
    const quint32 nanoseconds = reader.u32();
    reader.seek(84);
    const double rangeVelocity = reader.f32();
    double reportedVelocity = reader.f32();
    if (reportedVelocity == 0.0)
        reportedVelocity = rangeVelocity;
    reader.seek(648);
    const float frequency = reader.f32();
    const double time = double(seconds) + double(nanoseconds) * 1e-9;

    reader.seek(m_options.useMbeBathy ? multibeamLists : bathymetryLists);
    for (qint32 side = 1; side <= 2; ++side) {
        const quint32 offset = reader.u32();
        const quint32 points = reader.u32();
        if (!reader.ok() || points == 0 || !fits(size, offset, points, pointSize))
            continue;
        auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, side);
        item->setTimeTag(packet.timeTag);
        item->setDecodedTime(time);
        item->setPingNumber(pingNumber);
        item->setSoundVelocity(reportedVelocity);
        item->setTxFrequency(truncatedToInt32(frequency));
        item->setPingFlags(item->pingFlags() | phaseDetectionFlag);
        std::vector<Data::MbeBeam> &beams = item->beams();
        beams.resize(points);
        Util::ByteReader list(body + offset, qint64(points) * pointSize, QSysInfo::LittleEndian);
        const double sign = side == 2 ? -1.0 : 1.0;
        for (quint32 k = 0; k < points; ++k) {
            Data::MbeBeam &beam = beams[k];
            const double range = list.f32();
            beam.beamNumber = qint32(k + 1);
            beam.beamAngle = float(sign * list.f32() * Math::RadToDeg);
            beam.tiltAngle = 0.0f;
            beam.intensity = list.f32();
            beam.quality = list.f32();
            beam.travelTime = range * 2.0 / rangeVelocity;
        }
        result.items.push_back(item);
    }
}

void DecoderPingDSP::decodeSensorRecords(
    const char *body, qint64 size, const DecoderPacket &packet, DecodeResult &result)
{
    Util::ByteReader reader(body, size, QSysInfo::LittleEndian);
    reader.seek(744);
    const quint32 offset = reader.u32();
    quint32 records = reader.u32();
    if (!reader.ok())
        return;
    // Records that would pass the message's end are left out.
    if (!fits(size, offset, records, sensorRecordSize))
        records = qint64(offset) > size ? 0 : quint32((size - qint64(offset)) / sensorRecordSize);

    for (quint32 r = 0; r < records; ++r) {
        const char *record = body + offset + qint64(r) * sensorRecordSize;
        Util::ByteReader fields(record, sensorRecordSize, QSysInfo::LittleEndian);
        const quint64 seconds = fields.u64();
        const quint32 nanoseconds = fields.u32();
        const double recordTime = double(seconds) + double(nanoseconds) * 1e-9;
        const char *textStart = record + sentenceOffset;
        const void *zero = std::memchr(textStart, 0, sensorRecordSize - sentenceOffset);
        const qint64 textLength = zero ? static_cast<const char *>(zero) - textStart
                                       : sensorRecordSize - sentenceOffset;

        NMEAParser parser;
        parser.setReferenceTime(recordTime);
        const ParsedSentence sentence
            = parser.parse(QString::fromLatin1(textStart, int(textLength)));
        if (sentence.sentenceId == 0)
            continue;
        const bool ownTime = sentence.time.isValid();

        if (sentence.errorsValid)
            m_positionErrors = { sentence.errorX, sentence.errorY, sentence.errorZ };
        if (sentence.positionValid && sentence.sentenceId == m_options.posNmeaId) {
            auto position = std::make_shared<Data::RawDataPos>();
            fillRawDataPos(*position, sentence, packet.timeTag, 0, packet.deviceId);
            if (!ownTime || !m_options.usePosNmeaTimeTag)
                position->setDecodedTime(recordTime);
            if (m_positionErrors[0] != 0.0 || m_positionErrors[1] != 0.0
                || m_positionErrors[2] != 0.0)
                position->setErrors(
                    m_positionErrors[0], m_positionErrors[1], m_positionErrors[2], unitMetre);
            result.items.push_back(position);
        }

        const bool attitude = sentence.attitudeValid || sentence.heaveValid;
        const bool internal = sentence.sentenceId == internalMotionSentence;
        const bool wanted = attitude ? internal == m_options.useInternalMru : sentence.headingValid;
        if (wanted) {
            auto motion = std::make_shared<Data::RawDataMotion>();
            fillRawData(*motion, sentence, packet.timeTag, attitude ? attitudeSlot : headingSlot,
                packet.deviceId);
            if (!ownTime)
                motion->setDecodedTime(recordTime);
            result.items.push_back(motion);
        }
    }
}

} // namespace Tvl::Decode
