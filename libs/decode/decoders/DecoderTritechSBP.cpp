#include "decode/decoders/DecoderTritechSBP.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

namespace Tvl::Decode {

namespace {

constexpr qint64 traceOffset = 44;
constexpr qint64 detectionBlockSize = 91;
constexpr double intervalUnit = 6.4e-7;
constexpr qint32 traceEncoding = 3;

double divisorOf(quint16 rangeScale)
{
    static constexpr double divisors[] = { 10.0, 3.048, 9.144, 18.288 };
    return divisors[rangeScale >> 14];
}

} // namespace

DecoderTritechSBP::DecoderTritechSBP() = default;

DecoderTritechSBP::~DecoderTritechSBP() = default;

qint32 DecoderTritechSBP::kind() const
{
    return decoderKind;
}

void DecoderTritechSBP::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderTritechSBP::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount < traceOffset)
        return result;
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(15);
    const quint8 deviceType = reader.u8();
    reader.seek(18);
    const quint8 control = reader.u8();
    reader.seek(42);
    const quint16 traceBytes = reader.u16();
    if (deviceType != 3 || (control & 1) == 0 || traceBytes == 0
        || traceOffset + traceBytes > packet.byteCount)
        return result;

    ++m_pingCount;
    addChannel(packet, 1, result);
    if (control & 0x40)
        addChannel(packet, 2, result);
    result.messageId = recordType;
    result.status = DecodeResult::StatusDecoded;
    return result;
}

void DecoderTritechSBP::addChannel(
    const DecoderPacket &packet, qint32 channel, DecodeResult &result) const
{
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(5);
    const qint64 messageEnd = qMin<qint64>(6 + qint64(reader.u16()), packet.byteCount);
    reader.seek(16);
    const bool detections = (reader.u8() & 0x80) != 0;
    reader.seek(20);
    const quint16 rangeScale = reader.u16();
    reader.seek(33);
    const double interval = reader.u16() * intervalUnit;
    reader.seek(42);
    const quint16 traceBytes = reader.u16();

    const double range = (rangeScale & 0x3FFF) / divisorOf(rangeScale);
    const qint32 samples = traceBytes / 2;
    const double span = samples * interval;
    const double soundVelocity = span == 0.0 ? 0.0 : 2.0 * range / span;

    double travelTime = 0.0;
    double timeOfDay = 0.0;
    if (detections) {
        for (qint64 at = traceOffset + traceBytes; messageEnd - at >= detectionBlockSize;
             at += detectionBlockSize) {
            reader.seek(at);
            if (reader.u8() != 5)
                continue;
            timeOfDay = reader.u32() * 0.001;
            reader.seek(at + 9);
            const bool valid = reader.i16() != 0;
            if (!valid)
                continue;
            reader.seek(at + (channel == 1 ? 11 : 15));
            travelTime = reader.u32() * intervalUnit;
            break;
        }
        Util::alignToReferenceHour(timeOfDay, packet.timeTag);
    }

    auto sounding = std::make_shared<Data::RawDataSbe>();
    sounding->getSource() = { packet.deviceId, channel };
    sounding->setTimeTag(packet.timeTag);
    if (detections)
        sounding->setDecodedTime(timeOfDay);
    sounding->setDepth(travelTime * 0.5 * soundVelocity);
    sounding->setSoundVelocity(soundVelocity);
    sounding->setDraft(0.0);
    sounding->setPingNumber(quint32(m_pingCount));
    result.items.push_back(sounding);

    auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, channel);
    trace->setTimeTag(packet.timeTag);
    if (detections)
        trace->setDecodedTime(timeOfDay);
    trace->setSampleFormat(traceEncoding);
    trace->setPingNumber(quint32(m_pingCount));
    trace->setSoundVelocity(soundVelocity);
    trace->setTxFrequency(channel == 1 ? 20000.0 : 200000.0);
    trace->setSampleFrequency(interval == 0.0 ? 0.0 : 1.0 / interval);
    trace->setStartSample(0);
    std::vector<float> &values = trace->samples();
    values.resize(size_t(samples));
    for (qint32 i = 0; i < samples; ++i) {
        reader.seek(traceOffset + 2 * i + (channel - 1));
        values[size_t(i)] = reader.u8();
    }
    result.items.push_back(trace);
}

} // namespace Tvl::Decode
