#include "decode/decoders/DecoderTeledyneOdomMB1.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/parsers/OdomMb1Records.h"
#include "decode/parsers/SentenceFill.h"
#include "math/ScalarMath.h"
#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 smallestSonarRecord = 93;
constexpr qint64 rtaTextOffset = 31;
constexpr qint32 attitudeSlot = 100;
constexpr qint32 headingSlot = 101;

// The section at the offset holds that many bytes inside the packet.
bool holds(qint64 length, quint32 offset, qint64 bytes)
{
    return offset != 0 && qint64(offset) <= length && bytes <= length - qint64(offset);
}

} // namespace

DecoderTeledyneOdomMB1::DecoderTeledyneOdomMB1() = default;

DecoderTeledyneOdomMB1::~DecoderTeledyneOdomMB1() = default;

qint32 DecoderTeledyneOdomMB1::kind() const
{
    return decoderKind;
}

void DecoderTeledyneOdomMB1::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_useNmeaTime = settings.detailedSettings.value(QStringLiteral("UseNmeaTime"), true).toBool();
}

DecodeResult DecoderTeledyneOdomMB1::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    const qint32 kind = odomMb1RecordType(packet.bytes, packet.byteCount);
    if (kind == OdomMb1RtaSerial)
        decodeRta(packet, result);
    else if (kind == OdomMb1Bathy)
        decodeBathy(packet, result);
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderTeledyneOdomMB1::decodeBathy(const DecoderPacket &packet, DecodeResult &result) const
{
    const qint64 length = packet.byteCount;
    Util::ByteReader reader(packet.bytes, length, QSysInfo::LittleEndian);
    reader.seek(7);
    const qint64 totalSize = reader.u32();
    reader.seek(13);
    const quint8 slot = reader.u8();
    reader.seek(32);
    const quint32 pingNumber = reader.u32();
    reader.seek(37);
    const quint32 timeOffset = reader.u32();
    const quint32 settingsOffset = reader.u32();
    reader.seek(53);
    const quint32 bathyOffset = reader.u32();
    const quint32 qualityOffset = reader.u32();
    if (!reader.ok() || length < smallestSonarRecord || length < totalSize
        || !holds(length, settingsOffset, 11) || !holds(length, bathyOffset, 12))
        return;
    reader.seek(qint64(bathyOffset) + 10);
    const qint64 beams = reader.u16();
    if (!holds(length, bathyOffset, 12 + 12 * beams)
        || (qualityOffset != 0 && !holds(length, qualityOffset, 8 + 4 * beams))
        || (timeOffset != 0 && !holds(length, timeOffset, 23)))
        return;

    auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, slot);
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(
        timeOffset != 0 ? odomMb1SonarTime(packet.bytes + timeOffset, length - timeOffset) : 0.0);
    item->setPingNumber(pingNumber);
    reader.seek(qint64(bathyOffset) + 6);
    item->setSoundVelocity(reader.f32());
    reader.seek(qint64(settingsOffset) + 7);
    const double sampleRate = reader.f32();
    std::vector<Data::MbeBeam> &list = item->beams();
    list.resize(size_t(beams));
    const qint64 arrays = qint64(bathyOffset) + 12;
    for (qint64 i = 0; i < beams; ++i) {
        Data::MbeBeam &beam = list[size_t(i)];
        beam.beamNumber = qint32(i + 1);
        reader.seek(arrays + 4 * i);
        beam.beamAngle = float(-reader.f32() * Math::RadToDeg);
        reader.seek(arrays + 4 * (beams + i));
        beam.tiltAngle = float(reader.f32() * Math::RadToDeg);
        reader.seek(arrays + 4 * (2 * beams + i));
        beam.travelTime = reader.f32() / sampleRate;
        beam.intensity = 0.0f;
        if (qualityOffset != 0) {
            reader.seek(qint64(qualityOffset) + 8 + 4 * i);
            beam.quality = reader.f32();
        }
    }
    if (!reader.ok())
        return;
    result.messageId = bathyRecordType;
    result.items.push_back(item);
}

void DecoderTeledyneOdomMB1::decodeRta(const DecoderPacket &packet, DecodeResult &result)
{
    const qint64 length = packet.byteCount;
    Util::ByteReader reader(packet.bytes, length, QSysInfo::LittleEndian);
    reader.seek(27);
    const qint64 textLength = reader.u32();
    if (!reader.ok() || length <= 30 || length < textLength + rtaTextOffset)
        return;
    const double time = odomMb1SerialTime(packet.bytes, length);
    if (time == 0.0)
        return;
    m_nmeaParser.setReferenceTime(time);
    const ParsedSentence sentence
        = m_nmeaParser.parse(QString::fromLatin1(packet.bytes + rtaTextOffset, int(textLength)));
    if (sentence.sentenceId == 0)
        return;

    if (sentence.positionValid) {
        auto position = std::make_shared<Data::RawDataPos>();
        fillRawDataPos(*position, sentence, packet.timeTag, 0, packet.deviceId);
        if (!m_useNmeaTime)
            position->setDecodedTime(time);
        result.items.push_back(position);
    } else if (sentence.attitudeValid || sentence.heaveValid || sentence.headingValid) {
        const bool attitude = sentence.attitudeValid || sentence.heaveValid;
        auto motion = std::make_shared<Data::RawDataMotion>();
        fillRawData(*motion, sentence, packet.timeTag, attitude ? attitudeSlot : headingSlot,
            packet.deviceId);
        motion->setDecodedTime(time);
        result.items.push_back(motion);
    }
    if (!result.items.empty())
        result.messageId = rtaRecordType;
}

} // namespace Tvl::Decode
