#include "decode/decoders/Bathymetry7k.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 detectionsOffset = 99;
// Descriptor, detection point, receive angle, detection flags and quality.
constexpr quint32 minimumDetectionSize = 18;
constexpr quint32 detectionSizeWithStrength = 26;
constexpr qint64 signalStrengthOffset = 22;
constexpr quint32 snippetFlagsBit = 1u << 6;
constexpr quint32 multiDetectionBit = 1u << 4;

constexpr quint16 notValidFlag = 0x100;
constexpr quint16 phaseFlag = 0x200;
constexpr quint16 amplitudeFlag = 0x400;
constexpr quint16 primaryFlag = 0x4000;

constexpr qint64 geometryAnglesOffset = 12;
constexpr quint64 geometryBytesPerBeam = 16;
constexpr qint64 bathymetryDataOffset = 24;
constexpr quint64 bathymetryBytesPerBeam = 9;

// Of the two quality filters, exactly one passed.
bool oneQualityBitSet(quint32 quality)
{
    const quint32 bits = quality & 3u;
    return bits == 1u || bits == 2u;
}

std::shared_ptr<Data::RawDataMbe> newPing(const Record7k &record, const SonarSettings7k &settings,
    const SurveyConfig::Devices::DecoderPacket &packet, qint32 slot)
{
    auto ping = std::make_shared<Data::RawDataMbe>(packet.deviceId, slot);
    ping->setTimeTag(packet.timeTag);
    ping->setDecodedTime(record.time);
    ping->setTxFrequency(truncated7k(settings.frequency()));
    ping->setTxBeamWidth(degrees7k(settings.projectorBeamWidthVertical()));
    ping->setRxBeamWidth(degrees7k(settings.receiveBeamWidth()));
    return ping;
}

} // namespace

std::shared_ptr<Data::RawDataMbe> decodeRawDetections7k(const Record7k &record,
    const SonarSettings7k &settings, const SurveyConfig::Devices::DecoderPacket &packet,
    qint32 slot)
{
    Util::ByteReader body = record.body();
    body.seek(8);
    const quint32 pingNumber = body.u32();
    body.seek(14);
    const quint32 count = body.u32();
    const quint32 detectionSize = body.u32();
    body.seek(23);
    const quint32 pingFlags = body.u32();
    const float samplingRate = body.f32();
    const float transmitAngle = body.f32();
    if (!body.ok() || detectionSize < minimumDetectionSize)
        return nullptr;
    // Both factors come from the record: the product needs 64 bits.
    const quint64 needed
        = quint64(count) * detectionSize + quint64(Record7k::frameLength + detectionsOffset);
    if (needed > quint64(record.size))
        return nullptr;
    if (settings.soundVelocity() == 0.0f || record.time == 0.0)
        return nullptr;

    auto ping = newPing(record, settings, packet, slot);
    ping->setPulseWidth(settings.pulseWidth());
    ping->setPingNumber(pingNumber);
    ping->setSoundVelocity(settings.soundVelocity());
    const bool snippetFlags = (pingFlags & snippetFlagsBit) != 0;
    const bool multiDetection = (pingFlags & multiDetectionBit) != 0;
    ping->setPingFlag8(snippetFlags);
    ping->setPingFlag6(multiDetection);

    const float tilt = float(degrees7k(transmitAngle));
    std::vector<Data::MbeBeam> &beams = ping->beams();
    beams.resize(count);
    for (quint32 j = 0; j < count; ++j) {
        const qint64 start = detectionsOffset + qint64(j) * detectionSize;
        body.seek(start);
        const quint16 descriptor = body.u16();
        const float detectionPoint = body.f32();
        const float receiveAngle = body.f32();
        const quint32 detectionFlags = body.u32();
        const quint32 quality = body.u32();
        float strength = 0.0f;
        if (detectionSize >= detectionSizeWithStrength) {
            body.seek(start + signalStrengthOffset);
            strength = body.f32();
        }

        Data::MbeBeam &beam = beams[j];
        beam.beamNumber = qint32(descriptor) + 1;
        beam.beamAngle = float(-degrees7k(receiveAngle));
        beam.tiltAngle = tilt;
        beam.travelTime = samplingRate == 0.0f ? 0.0 : double(detectionPoint) / samplingRate;
        beam.intensity = strength;
        beam.quality = float(quality & 3u);
        quint16 flags = 0;
        if (detectionFlags & 1u)
            flags |= amplitudeFlag;
        if (detectionFlags & 2u)
            flags |= phaseFlag;
        if (oneQualityBitSet(quality))
            flags |= notValidFlag;
        if (snippetFlags && (detectionFlags & (1u << 14)))
            flags |= primaryFlag;
        if (multiDetection) {
            const quint32 index = (detectionFlags >> 9) & 0xFu;
            beam.auxByte = qint8(index);
            if (!snippetFlags && index == 0)
                flags |= primaryFlag;
        }
        beam.flags = flags;
    }
    return body.ok() ? ping : nullptr;
}

bool readBeamGeometry7k(const Record7k &record, BeamGeometry7k &geometry)
{
    Util::ByteReader body = record.body();
    body.seek(8);
    const quint32 count = body.u32();
    if (!body.ok())
        return false;
    const quint64 needed = quint64(count) * geometryBytesPerBeam
        + quint64(Record7k::frameLength + geometryAnglesOffset);
    if (needed > quint64(record.size))
        return false;

    BeamGeometry7k read(count);
    for (quint32 i = 0; i < count; ++i)
        read[i].first = float(degrees7k(body.f32()));
    for (quint32 i = 0; i < count; ++i)
        read[i].second = float(-degrees7k(body.f32()));
    if (!body.ok())
        return false;
    geometry = std::move(read);
    return true;
}

std::shared_ptr<Data::RawDataMbe> decodeBathymetry7k(const Record7k &record,
    const SonarSettings7k &settings, const BeamGeometry7k &geometry, quint32 &pingCounter,
    const SurveyConfig::Devices::DecoderPacket &packet, qint32 slot)
{
    Util::ByteReader body = record.body();
    body.seek(8);
    const quint32 pingNumber = body.u32();
    body.seek(14);
    const quint32 count = body.u32();
    body.seek(20);
    const float soundVelocity = body.f32();
    if (!body.ok() || count != geometry.size() || record.time == 0.0)
        return nullptr;
    const quint64 needed = quint64(count) * bathymetryBytesPerBeam + quint64(bathymetryDataOffset);
    if (needed > quint64(record.bodySize()))
        return nullptr;

    auto ping = newPing(record, settings, packet, slot);
    ping->setPulseWidth(settings.txPulseWidth());
    if (pingNumber != 0) {
        ping->setPingNumber(pingNumber);
    } else {
        ++pingCounter;
        ping->setPingNumber(pingCounter);
    }
    ping->setSoundVelocity(soundVelocity);

    std::vector<Data::MbeBeam> &beams = ping->beams();
    beams.resize(count);
    for (quint32 i = 0; i < count; ++i) {
        beams[i].beamNumber = qint32(i) + 1;
        beams[i].tiltAngle = geometry[i].first;
        beams[i].beamAngle = geometry[i].second;
        beams[i].travelTime = body.f32();
    }
    for (quint32 i = 0; i < count; ++i) {
        const quint8 quality = body.u8();
        quint16 flags = 0;
        if (quality & 4u)
            flags |= amplitudeFlag;
        if (quality & 8u)
            flags |= phaseFlag;
        if (oneQualityBitSet(quality))
            flags |= notValidFlag;
        beams[i].flags = flags;
    }
    for (quint32 i = 0; i < count; ++i)
        beams[i].intensity = body.f32();
    return body.ok() ? ping : nullptr;
}

} // namespace Tvl::Decode
