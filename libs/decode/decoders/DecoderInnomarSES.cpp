#include "decode/decoders/DecoderInnomarSES.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/parsers/ObservationValue.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"

#include <cmath>
#include <cstdlib>

namespace Tvl::Decode {

namespace {

constexpr qint64 headerSize = 512;
constexpr qint32 unitMetre = 100;

struct Channel
{
    double depthCm = 0.0;
    double frequency = 0.0;
    double sampleRate = 0.0;
    quint32 count = 0;
    qint64 samplesAt = 0;
};

} // namespace

DecoderInnomarSES::DecoderInnomarSES() = default;

DecoderInnomarSES::~DecoderInnomarSES() = default;

qint32 DecoderInnomarSES::kind() const
{
    return decoderKind;
}

void DecoderInnomarSES::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderInnomarSES::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount < headerSize)
        return result;
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    const auto at = [&reader](qint64 offset) -> Util::ByteReader & {
        reader.seek(offset);
        return reader;
    };
    const quint8 bits = at(107).u8();
    const bool heaveApplied = reader.u8() != 0;
    const quint8 channels = at(236).u8();
    if (channels == 0)
        return result;
    const double traceStart = at(242).u32();
    const double draft = at(284).u16() * 0.01;
    const double auxDraft = reader.f32();
    const double heading = reader.i16() * 0.1;
    const double roll = reader.i16() * 0.1;
    const double pitch = reader.i16() * 0.1;
    const double heave = at(298).i16() * 0.001;
    const double soundVelocity = at(346).u16();

    Channel channel[2];
    channel[0].depthCm = at(267).u32();
    channel[1].depthCm = reader.u32();
    channel[0].frequency = at(304).u32();
    channel[1].frequency = reader.u32();
    channel[0].sampleRate = at(351).u32();
    channel[1].sampleRate = reader.u32();
    channel[0].count = reader.u32();
    channel[1].count = reader.u32();
    const qint64 width = bits == 16 ? 2 : 1;
    channel[0].samplesAt = headerSize;
    channel[1].samplesAt = headerSize + width * qint64(channel[0].count);
    const qint64 used = channels > 1 ? channel[1].count : 0;
    // Samples past the message refuse it.
    if (channel[1].samplesAt + width * used > packet.byteCount) {
        result.messageId = recordType;
        return result;
    }

    ++m_messageCounter;
    auto motion = std::make_shared<Data::RawDataMotion>();
    motion->getSource() = { packet.deviceId, 0 };
    motion->setTimeTag(packet.timeTag);
    motion->setPitch(pitch);
    motion->setRoll(roll);
    motion->setHeave(heave);
    motion->setHeading(heading);
    result.items.push_back(motion);

    auto aux = std::make_shared<Data::RawDataAux>();
    aux->getSource() = { packet.deviceId, 0 };
    aux->setTimeTag(packet.timeTag);
    aux->values().push_back(observationValue(SurveyConfig::ObsDraft, unitMetre, auxDraft));
    result.items.push_back(aux);

    for (qint32 k = 1; k <= 2; ++k) {
        const Channel &c = channel[k - 1];
        if (channels < k || c.count == 0)
            continue;
        auto sounding = std::make_shared<Data::RawDataSbe>();
        sounding->getSource() = { packet.deviceId, k };
        sounding->setTimeTag(packet.timeTag);
        sounding->setDraft(draft);
        sounding->setDepth(c.depthCm * 0.01 - (heaveApplied ? heave : 0.0));
        sounding->setSoundVelocity(soundVelocity);
        result.items.push_back(sounding);

        auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, k);
        trace->setTimeTag(packet.timeTag);
        trace->setPingNumber(quint32(m_messageCounter));
        trace->setSoundVelocity(soundVelocity);
        trace->setTxFrequency(c.frequency);
        trace->setSampleFrequency(c.sampleRate);
        // Doubled before the truncation: a start that does not fit gives 0, not an overflow.
        trace->setStartSample(truncatedToInt32(
            2.0 * std::round((traceStart - draft) / soundVelocity * c.sampleRate)));
        trace->setBottomSample(0);
        trace->setSampleFormat(bits == 16 ? 4 : 2);
        std::vector<float> &samples = trace->samples();
        samples.assign(c.count, 0.0f);
        if (bits == 8 || bits == 16) {
            reader.seek(c.samplesAt);
            for (float &sample : samples)
                sample = float(std::abs(bits == 16 ? int(reader.i16()) : int(reader.i8())));
        }
        result.items.push_back(trace);
    }
    result.messageId = recordType;
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
