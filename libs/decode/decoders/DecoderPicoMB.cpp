#include "decode/decoders/DecoderPicoMB.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "decode/decoders/PicoMBMessage.h"
#include "util/ByteReader.h"

#include <cmath>
#include <vector>

namespace Tvl::Decode {

namespace {

constexpr qint64 snippetDescriptorsOffset = 512;
constexpr qint64 snippetDescriptorSize = 8;
constexpr quint16 flagInvalid = 0x100;
constexpr quint16 flagPhase = 0x200;
constexpr quint16 flagAmplitude = 0x400;

struct Descriptor
{
    quint16 beamIndex = 0;
    quint16 detection = 0;
    quint16 first = 0;
    qint64 samples = 0;
};

float decibels(qint16 value)
{
    // The sign of a sample is not its strength.
    return value == 0 ? 0.0f : float(20.0 * std::log10(std::abs(double(value)) / 32767.0));
}

} // namespace

DecoderPicoMB::DecoderPicoMB() = default;

DecoderPicoMB::~DecoderPicoMB() = default;

qint32 DecoderPicoMB::kind() const
{
    return decoderKind;
}

qint32 DecoderPicoMB::groupingMode() const
{
    return GroupingSameId;
}

void DecoderPicoMB::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderPicoMB::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (packet.bytes && packet.byteCount > 4) {
        Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
        const quint32 identifier = reader.u32();
        result.messageId = PicoMBMessage::recordType(identifier);
        if (identifier == PicoMBMessage::bathymetry)
            decodeBathymetry(packet, result);
        else if (identifier == PicoMBMessage::snippets)
            decodeSnippets(packet, result);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderPicoMB::decodeBathymetry(const DecoderPacket &packet, DecodeResult &result)
{
    if (!PicoMBMessage::hasFullSize(packet.bytes, packet.byteCount))
        return;
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(24);
    const quint32 count = reader.u32();
    // The size rounds the packed quality codes down; the last partial byte must be there too.
    if (36 + 4 * qint64(count) + (qint64(count) + 3) / 4 > packet.byteCount)
        return;
    reader.seek(8);
    const quint32 microseconds = reader.u32();
    const quint32 seconds = reader.u32();
    const double soundVelocity = reader.f32();
    reader.seek(28);
    const double first = reader.f32();
    const double last = reader.f32();

    auto item = std::make_shared<Data::RawDataMbe>(packet.deviceId, 0);
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(double(seconds) + double(microseconds) * 1e-6);
    item->setPingNumber(quint32(m_bathyPingCounter++));
    item->setTxFrequency(0);
    item->setSoundVelocity(soundVelocity);
    std::vector<Data::MbeBeam> &beams = item->beams();
    beams.resize(count);
    // One beam has no spacing: it takes the first angle.
    const double step = count > 1 ? (last - first) / double(count - 1) : 0.0;
    const qint64 qualities = 36 + 4 * qint64(count);
    for (quint32 k = 0; k < count; ++k) {
        Data::MbeBeam &beam = beams[k];
        beam.beamNumber = qint32(k + 1);
        beam.beamAngle = float(first + double(k) * step);
        beam.tiltAngle = 0.0f;
        reader.seek(qualities + k / 4);
        const quint32 code = (reader.u8() >> (2 * (k % 4))) & 3u;
        beam.quality = float(code);
        beam.flags = code == 3 ? quint16((beam.flags | flagPhase) & ~flagAmplitude)
                               : quint16((beam.flags | flagAmplitude) & ~flagPhase);
        reader.seek(36 + 4 * qint64(k));
        const double range = reader.f32();
        if (std::isfinite(range) && range >= 0.0) {
            beam.travelTime = range / (soundVelocity * 0.5);
        } else {
            beam.flags |= flagInvalid;
            beam.travelTime = 0.0;
        }
    }
    if (!reader.ok())
        return;
    result.groupId = PicoMBMessage::groupKey(seconds, microseconds);
    result.items.push_back(item);
}

void DecoderPicoMB::decodeSnippets(const DecoderPacket &packet, DecodeResult &result) const
{
    const qint64 size = packet.byteCount;
    if (size <= snippetDescriptorsOffset)
        return;
    Util::ByteReader reader(packet.bytes, size, QSysInfo::LittleEndian);
    reader.seek(12);
    const quint32 microseconds = reader.u32();
    const quint32 seconds = reader.u32();
    const double soundVelocity = reader.f32();
    const quint32 count = reader.u32();
    reader.seek(36);
    const double sampleRate = reader.f32();
    const double pulseLength = reader.f32();
    reader.seek(48);
    const double frequency = reader.f32();
    if (quint64(count) > quint64(size - snippetDescriptorsOffset) / snippetDescriptorSize)
        return;

    // Every descriptor and sample is checked against the message before anything is made.
    reader.seek(snippetDescriptorsOffset);
    std::vector<Descriptor> descriptors(count);
    qint64 totalSamples = 0;
    for (Descriptor &d : descriptors) {
        d.beamIndex = reader.u16();
        d.detection = reader.u16();
        d.first = reader.u16();
        d.samples = qint64(reader.u16()) - d.first + 1;
        if (d.samples < 0)
            return;
        totalSamples += d.samples;
    }
    if (!reader.ok() || totalSamples > reader.remaining() / 2)
        return;

    auto item = std::make_shared<Data::RawDataMbeBs>(packet.deviceId, 0);
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(double(seconds) + double(microseconds) * 1e-6);
    item->setSampleFrequency(sampleRate);
    item->setSoundVelocity(soundVelocity);
    item->setTxFrequency(frequency);
    item->headerValues()[3] = pulseLength;
    item->setPingNumber(0);
    item->headerWords()[0] = 2;
    item->headerWords()[2] = 7;
    item->setBeamCount(int(count));
    for (quint32 i = 0; i < count; ++i) {
        const Descriptor &d = descriptors[i];
        Data::BsBeam &beam = item->beams()[i];
        beam.beamNumber = qint32(d.beamIndex) + 1;
        beam.words[0] = d.first;
        beam.words[1] = d.detection;
        beam.samples.resize(size_t(d.samples));
        for (float &sample : beam.samples)
            sample = decibels(reader.i16());
    }
    if (!reader.ok())
        return;
    item->updateMeanBackscatter();
    result.groupId = PicoMBMessage::groupKey(seconds, microseconds);
    result.items.push_back(item);
}

} // namespace Tvl::Decode
