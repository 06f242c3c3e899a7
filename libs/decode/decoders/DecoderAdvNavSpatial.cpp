#include "decode/decoders/DecoderAdvNavSpatial.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"
#include "decode/parsers/ObservationValue.h"
#include "util/ByteReader.h"
#include "util/Crc16Ccitt.h"
#include "util/TimeConversion.h"

#include <cmath>
#include <limits>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 checksumChecked = 2;
constexpr qint32 headerBytes = 5;
constexpr qint32 unitMetre = 100;
constexpr double degreesPerRadian = 57.29577951308232;
constexpr float notReceived = std::numeric_limits<float>::max();

enum PacketId : quint8
{
    SystemStatePacket = 20,
    UnixTimePacket = 21,
    EulerDeviationPacket = 26,
    RawSensorsPacket = 28,
    HeavePacket = 58
};

// Bytes each packet must carry for the fields read from it.
qint32 requiredDataBytes(quint8 id)
{
    switch (id) {
    case SystemStatePacket:
        return 100;
    case UnixTimePacket:
        return 8;
    case EulerDeviationPacket:
        return 12;
    case RawSensorsPacket:
        return 48;
    case HeavePacket:
        return 16;
    default:
        return 0;
    }
}

double roundedTo3Decimals(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

// Bit k of the word contributes 10^k: the word's bits read as a decimal number.
double bitsAsDecimal(quint16 word)
{
    double value = 0.0;
    double digit = 1.0;
    for (int bit = 0; bit < 16; ++bit, digit *= 10.0)
        if (word & (1U << bit))
            value += digit;
    return value;
}

} // namespace

DecoderAdvNavSpatial::DecoderAdvNavSpatial()
{
    m_eulerSd.fill(notReceived);
    m_heave.fill(notReceived);
}

DecoderAdvNavSpatial::~DecoderAdvNavSpatial() = default;

qint32 DecoderAdvNavSpatial::kind() const
{
    return decoderKind;
}

void DecoderAdvNavSpatial::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    m_checksumRequired = settings.useCheckSum == checksumChecked;
}

quint16 DecoderAdvNavSpatial::crc16(const char *bytes, qint64 count)
{
    return Util::crc16Ccitt(reinterpret_cast<const quint8 *>(bytes), count, 0xFFFF);
}

double DecoderAdvNavSpatial::epochTime() const
{
    return m_state.seconds + m_state.microseconds * 1e-6;
}

bool DecoderAdvNavSpatial::allEulerReceived() const
{
    for (const float value : m_eulerSd)
        if (value == notReceived)
            return false;
    return true;
}

bool DecoderAdvNavSpatial::allHeaveReceived() const
{
    for (const float value : m_heave)
        if (value == notReceived)
            return false;
    return true;
}

void DecoderAdvNavSpatial::storeSystemState(const char *data, double timeTag)
{
    Util::ByteReader reader(data, requiredDataBytes(SystemStatePacket));
    SystemState &state = m_state;
    state.systemStatus = reader.u16();
    state.filterStatus = reader.u16();
    state.seconds = reader.u32();
    state.microseconds = reader.u32();
    state.latitude = reader.f64();
    state.longitude = reader.f64();
    state.height = reader.f64();
    reader.seek(64);
    state.roll = reader.f32();
    state.pitch = reader.f32();
    state.heading = reader.f32();
    reader.seek(88);
    state.latitudeSd = reader.f32();
    state.longitudeSd = reader.f32();
    state.heightSd = reader.f32();
    m_stateTimeTag = timeTag;
}

DecodeResult DecoderAdvNavSpatial::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;

    if (!packet.bytes || packet.byteCount < headerBytes)
        return result;
    Util::ByteReader header(packet.bytes, headerBytes);
    header.u8();
    const quint8 id = header.u8();
    const qint32 dataLength = header.u8();
    const quint16 crc = header.u16();
    if (packet.byteCount < qint64(dataLength) + headerBytes)
        return result;
    const char *data = packet.bytes + headerBytes;
    if (m_checksumRequired && crc16(data, dataLength) != crc) {
        result.status = DecodeResult::StatusChecksumFailed;
        return result;
    }
    // A packet too short for its fields is no packet of that kind.
    if (dataLength < requiredDataBytes(id))
        return result;

    Util::ByteReader reader(data, dataLength);
    switch (id) {
    case SystemStatePacket: {
        const bool emitNow = epochTime() != 0.0 && !allHeaveReceived() && !allEulerReceived();
        storeSystemState(data, packet.timeTag);
        if (emitNow)
            emitEpoch(result, packet);
        else
            result.keepFlag = 1;
        result.messageId = systemStateMessage;
        break;
    }
    case EulerDeviationPacket: {
        const bool emitNow = allEulerReceived() && epochTime() != 0.0 && !allHeaveReceived();
        for (float &value : m_eulerSd)
            value = reader.f32();
        if (emitNow)
            emitEpoch(result, packet);
        else
            result.keepFlag = 1;
        result.messageId = eulerDeviationMessage;
        break;
    }
    case HeavePacket:
        for (float &value : m_heave)
            value = reader.f32();
        if (epochTime() != 0.0)
            emitEpoch(result, packet);
        else
            result.keepFlag = 1;
        result.messageId = heaveMessage;
        break;
    case UnixTimePacket: {
        const quint32 seconds = reader.u32();
        const quint32 microseconds = reader.u32();
        const double time = seconds + microseconds * 1e-6;
        auto item = std::make_shared<Data::RawDataTime>();
        item->getSource() = { packet.deviceId, 0 };
        item->setTimeTag(packet.timeTag);
        item->setDecodedTime(time);
        item->setSecondsSinceStart(packet.readTime);
        item->setTimeInfo(
            Util::qDateTimeFromSeconds(time).toUTC().toString("yyyy-MM-dd hh:mm:ss.zzz"));
        result.items.push_back(item);
        result.messageId = unixTimeMessage;
        break;
    }
    case RawSensorsPacket:
        reader.seek(36);
        m_rawSensors.imuTemperature = reader.f32();
        m_rawSensors.pressure = reader.f32();
        m_rawSensors.pressureTemperature = reader.f32();
        result.keepFlag = 1;
        result.messageId = rawSensorsMessage;
        break;
    default:
        break;
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderAdvNavSpatial::emitEpoch(DecodeResult &result, const DecoderPacket &packet) const
{
    const double time = epochTime();
    const auto fillCommon = [&](Data::RawData &item) {
        item.getSource() = { packet.deviceId, 0 };
        item.setTimeTag(m_stateTimeTag);
        item.setDecodedTime(time);
    };

    auto position = std::make_shared<Data::RawDataPos>();
    fillCommon(*position);
    position->setGeographicPosition(
        m_state.latitude * degreesPerRadian, m_state.longitude * degreesPerRadian, m_state.height);
    position->setErrors(m_state.latitudeSd, m_state.longitudeSd, m_state.heightSd, unitMetre);
    position->setPositionMode((m_state.filterStatus >> 4) & 7);
    result.items.push_back(position);

    auto motion = std::make_shared<Data::RawDataMotion>();
    fillCommon(*motion);
    motion->setHeading(m_state.heading * degreesPerRadian);
    motion->setPitch(m_state.pitch * degreesPerRadian);
    motion->setRoll(m_state.roll * degreesPerRadian);
    motion->setHeave(allHeaveReceived() ? m_heave[0] : 0.0);
    // The deviation packet holds roll, pitch, heading, the order of the state's angles.
    if (allEulerReceived())
        motion->setErrors(m_eulerSd[1] * degreesPerRadian, m_eulerSd[0] * degreesPerRadian,
            m_eulerSd[2] * degreesPerRadian, 0.0, Data::RawDataMotion::AllErrorBits);
    result.items.push_back(motion);

    auto aux = std::make_shared<Data::RawDataAux>();
    fillCommon(*aux);
    aux->values().push_back(
        observationValue(SurveyConfig::ObsGeneric1, 0, bitsAsDecimal(m_state.systemStatus)));
    if (m_rawSensors.pressure != notReceived) {
        aux->values().push_back(observationValue(
            SurveyConfig::ObsGeneric2, 0, roundedTo3Decimals(m_rawSensors.imuTemperature)));
        aux->values().push_back(observationValue(
            SurveyConfig::ObsGeneric3, 0, roundedTo3Decimals(m_rawSensors.pressure * 0.01)));
        aux->values().push_back(observationValue(
            SurveyConfig::ObsGeneric4, 0, roundedTo3Decimals(m_rawSensors.pressureTemperature)));
    }
    result.items.push_back(aux);
}

} // namespace Tvl::Decode
