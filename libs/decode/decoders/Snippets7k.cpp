#include "decode/decoders/Snippets7k.h"

#include <array>
#include <cmath>

namespace Tvl::Decode {

namespace {

constexpr qint64 descriptorSize = 14;

enum class SampleKind
{
    Count16,
    Count32,
    Decibel32
};

struct SnippetLayout
{
    quint16 beamCount = 0;
    qint64 descriptorOffset = 0;
    SampleKind samples = SampleKind::Count16;
    std::array<qint32, 3> formatWords {};
};

struct Descriptor
{
    quint16 beam = 0;
    quint32 start = 0;
    quint32 detection = 0;
    quint64 sampleCount = 0;
};

qint64 sampleSize(SampleKind kind)
{
    return kind == SampleKind::Count16 ? 2 : 4;
}

float sampleValue(Util::ByteReader &body, SampleKind kind)
{
    switch (kind) {
    case SampleKind::Count16: {
        const quint16 v = body.u16();
        return v == 0 ? 0.0f : float(20.0 * std::log10(double(v) / 65535.0));
    }
    case SampleKind::Count32: {
        const quint32 v = body.u32();
        return v == 0 ? 0.0f : float(20.0 * std::log10(double(v) / 4294967295.0));
    }
    case SampleKind::Decibel32:
        return body.f32();
    }
    return 0.0f;
}

std::shared_ptr<Data::RawDataMbeBs> decodeWithLayout(const Record7k &record,
    const SonarSettings7k &settings, const SurveyConfig::Devices::DecoderPacket &packet,
    qint32 slot, const SnippetLayout &layout)
{
    if (settings.pingNumber() == 0 || record.time == 0.0)
        return nullptr;
    Util::ByteReader body = record.body();
    body.seek(8);
    const quint32 pingNumber = body.u32();
    if (!body.ok() || !body.seek(layout.descriptorOffset))
        return nullptr;

    // Every count is checked against the record before anything is allocated for it.
    if (!body.canRead(qint64(layout.beamCount) * descriptorSize))
        return nullptr;
    std::vector<Descriptor> descriptors(layout.beamCount);
    quint64 totalSamples = 0;
    for (Descriptor &d : descriptors) {
        d.beam = body.u16();
        d.start = body.u32();
        d.detection = body.u32();
        const quint32 end = body.u32();
        d.sampleCount = end < d.start ? 1 : quint64(end) - d.start + 1;
        totalSamples += d.sampleCount;
    }
    const quint64 sampleBytes = totalSamples * quint64(sampleSize(layout.samples));
    if (!body.ok() || sampleBytes > quint64(body.remaining()))
        return nullptr;

    auto item = std::make_shared<Data::RawDataMbeBs>(packet.deviceId, slot);
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(record.time);
    item->setPingNumber(qint32(pingNumber));
    item->setSoundVelocity(settings.soundVelocity());
    item->setTxFrequency(settings.frequency());
    item->setSampleFrequency(settings.sampleRate());
    std::array<double, 7> &values = item->headerValues();
    values[3] = settings.txPulseWidth();
    values[4] = degrees7k(settings.projectorBeamWidthVertical());
    values[5] = degrees7k(settings.receiveBeamWidth());
    std::array<qint32, 4> &words = item->headerWords();
    words[0] = layout.formatWords[0];
    words[1] = layout.formatWords[1];
    words[2] = layout.formatWords[2];

    item->setBeamCount(layout.beamCount);
    for (int i = 0; i < layout.beamCount; ++i) {
        const Descriptor &d = descriptors[std::size_t(i)];
        Data::BsBeam &beam = item->beams()[std::size_t(i)];
        beam.beamNumber = qint32(d.beam) + 1;
        beam.words[0] = qint32(d.start);
        beam.words[1] = qint32(d.detection);
        beam.samples.resize(d.sampleCount);
        for (float &sample : beam.samples)
            sample = sampleValue(body, layout.samples);
    }
    if (!body.ok())
        return nullptr;
    item->updateMeanBackscatter();
    return item;
}

} // namespace

std::shared_ptr<Data::RawDataMbeBs> decodeSnippets7k(const Record7k &record,
    const SonarSettings7k &settings, const SurveyConfig::Devices::DecoderPacket &packet,
    qint32 slot)
{
    Util::ByteReader body = record.body();
    body.seek(14);
    const quint16 beamCount = body.u16();
    const quint8 errorFlag = body.u8();
    body.seek(18);
    const quint32 flags = body.u32();
    if (!body.ok())
        return nullptr;

    SnippetLayout layout;
    layout.beamCount = errorFlag != 0 ? 0 : beamCount;
    layout.descriptorOffset = 46;
    const bool wide = (flags & 1u) != 0;
    layout.samples = wide ? SampleKind::Count32 : SampleKind::Count16;
    layout.formatWords = { 2, 10027, qint32(flags & 1u) | 2 };
    return decodeWithLayout(record, settings, packet, slot, layout);
}

std::shared_ptr<Data::RawDataMbeBs> decodeCalibratedSnippets7k(const Record7k &record,
    const SonarSettings7k &settings, const SurveyConfig::Devices::DecoderPacket &packet,
    qint32 slot)
{
    Util::ByteReader body = record.body();
    body.seek(14);
    const quint16 beamCount = body.u16();
    if (!body.ok())
        return nullptr;

    SnippetLayout layout;
    layout.beamCount = beamCount;
    layout.descriptorOffset = 49;
    layout.samples = SampleKind::Decibel32;
    layout.formatWords = { 3, 10028, 4 };
    return decodeWithLayout(record, settings, packet, slot, layout);
}

} // namespace Tvl::Decode
