#include "decode/decoders/DecoderHMS.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "math/ScalarMath.h"
#include "util/ByteReader.h"

#include <cmath>
#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 shortestMessage = 80;
constexpr unsigned char sync[4] = { 0xDD, 0xCC, 0xBB, 0xAA };
// 100-ns ticks from 0001-01-01 to 1970-01-01.
constexpr qint64 ticksFromYear1To1970 = 621355968000000000ll;

// The difference in whole ticks first, so that the time keeps its 100 ns; a tick count
// too far off for that is converted as it stands.
double secondsSince1970(qint64 ticks)
{
    constexpr qint64 span = qint64(1) << 62;
    if (ticks > ticksFromYear1To1970 - span && ticks < ticksFromYear1To1970 + span)
        return double(ticks - ticksFromYear1To1970) * 1e-7;
    return double(ticks) * 1e-7 - double(ticksFromYear1To1970) * 1e-7;
}

qint32 encodingOf(quint8 width)
{
    switch (width) {
    case 2:
        return 4;
    case 3:
        return 6;
    case 4:
        return 10;
    default:
        return 0;
    }
}

float sampleOf(Util::ByteReader &reader, quint8 width)
{
    switch (width) {
    case 2:
        return float(std::abs(int(reader.i16())));
    case 3: {
        const quint32 low = reader.u16();
        const quint32 high = reader.u8();
        qint32 value = qint32((high << 16) | low);
        if (value & 0x800000)
            value -= 0x1000000;
        return float(std::abs(value));
    }
    case 4:
        return std::fabs(reader.f32());
    default:
        return 0.0f;
    }
}

} // namespace

DecoderHMS::DecoderHMS() = default;

DecoderHMS::~DecoderHMS() = default;

qint32 DecoderHMS::kind() const
{
    return decoderKind;
}

void DecoderHMS::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderHMS::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount < shortestMessage
        || std::memcmp(packet.bytes, sync, sizeof sync) != 0)
        return result;
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(4);
    if (reader.u32() != m_expectedMessageId)
        return result;
    result.messageId = recordType;
    reader.seek(26);
    const quint32 pingNumber = reader.u32();
    reader.skip(1);
    const double time = secondsSince1970(reader.i64());
    const qint64 samplesAt = 16 + qint64(reader.u8());
    const qint64 dataSize = reader.u32();
    const quint8 channels = reader.u8();
    const double sampleRate = reader.i16() * 1000.0;
    const quint8 width = reader.u8();
    reader.skip(1);
    const double heading = reader.i16() * 0.1;
    const double pitch = reader.i16() * 0.1;
    const double roll = reader.i16() * 0.1;
    reader.seek(67);
    const double frequency = reader.u8();
    if (channels > 0 && samplesAt + dataSize > packet.byteCount)
        return result;

    const qint64 count = width == 0 || channels == 0 ? 0 : dataSize / (qint64(width) * channels);
    for (qint32 k = 0; k < channels; ++k) {
        auto sounding = std::make_shared<Data::RawDataSbe>();
        sounding->getSource() = { packet.deviceId, k + 1 };
        sounding->setTimeTag(packet.timeTag);
        sounding->setDecodedTime(time);
        sounding->setPingNumber(pingNumber);
        sounding->setDepth(0.001);
        result.items.push_back(sounding);

        auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, k + 1);
        trace->setTimeTag(packet.timeTag);
        trace->setDecodedTime(time);
        trace->setPingNumber(pingNumber);
        trace->setSoundVelocity(m_soundVelocity);
        trace->setTxFrequency(frequency);
        trace->setSampleFrequency(sampleRate);
        trace->setStartSample(0);
        trace->setBottomSample(0);
        trace->setSampleFormat(encodingOf(width));
        std::vector<float> &samples = trace->samples();
        samples.assign(size_t(count), 0.0f);
        if (encodingOf(width) != 0) {
            for (qint64 i = 0; i < count; ++i) {
                reader.seek(samplesAt + (i * channels + k) * width);
                samples[size_t(i)] = sampleOf(reader, width);
            }
        }
        result.items.push_back(trace);
    }

    auto motion = std::make_shared<Data::RawDataMotion>();
    motion->getSource() = { packet.deviceId, 0 };
    motion->setTimeTag(packet.timeTag);
    motion->setDecodedTime(time);
    motion->setPitch(pitch);
    motion->setRoll(roll);
    motion->setHeave(0.0);
    motion->setHeading(Math::normalizeAngle360(heading));
    result.items.push_back(motion);
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
