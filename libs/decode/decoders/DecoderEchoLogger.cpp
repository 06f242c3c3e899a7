#include "decode/decoders/DecoderEchoLogger.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/parsers/WholeNumber.h"
#include "util/ByteReader.h"

#include <QByteArray>

#include <cstring>
#include <optional>

namespace Tvl::Decode {

namespace {

constexpr qint64 binaryHeaderSize = 62;
constexpr qint32 traceEncoding = 3;

void addMotion(const DecoderPacket &packet, double pitch, double roll, DecodeResult &result)
{
    auto motion = std::make_shared<Data::RawDataMotion>();
    motion->getSource() = { packet.deviceId, 0 };
    motion->setTimeTag(packet.timeTag);
    motion->setPitch(pitch);
    motion->setRoll(roll);
    motion->setHeave(0.0);
    result.items.push_back(motion);
}

// The text after the first occurrence of the key up to the next carriage return, trimmed.
QByteArray keyText(const QByteArray &text, const char *key)
{
    const int at = text.indexOf(key);
    if (at < 0)
        return QByteArray();
    const int start = at + int(std::strlen(key));
    const int end = text.indexOf('\r', start);
    return text.mid(start, end < 0 ? -1 : end - start).trimmed();
}

std::optional<double> keyNumber(const QByteArray &text, const char *key)
{
    bool ok = false;
    const double value = keyText(text, key).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double keyValue(const QByteArray &text, const char *key)
{
    return keyNumber(text, key).value_or(0.0);
}

} // namespace

DecoderEchoLogger::DecoderEchoLogger() = default;

DecoderEchoLogger::~DecoderEchoLogger() = default;

qint32 DecoderEchoLogger::kind() const
{
    return decoderKind;
}

void DecoderEchoLogger::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

quint16 DecoderEchoLogger::expandCompanded(quint8 code)
{
    if (code < 64)
        return code;
    const int k = (code - 64) / 32;
    const int j = (code - 64) % 32;
    return quint16((1 << (k + 6)) - 1 + (j + 1) * (1 << (k + 1)));
}

DecodeResult DecoderEchoLogger::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (packet.bytes && packet.byteCount > 0) {
        Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
        reader.seek(10);
        const bool binary = packet.byteCount >= binaryHeaderSize
            && std::memcmp(packet.bytes, "ECHOLOGG", 8) == 0 && reader.u32() != 0;
        if (binary)
            decodeBinary(packet, result);
        else
            decodeText(packet, result);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderEchoLogger::decodeBinary(const DecoderPacket &packet, DecodeResult &result)
{
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(22);
    const quint32 pingNumber = reader.u32();
    const double altitude = reader.f32();
    reader.seek(34);
    const double pitch = reader.f32();
    const double roll = reader.f32();
    const bool companded = reader.u32() == 1;
    const quint32 count = reader.u32();
    reader.seek(54);
    const quint32 frequency = reader.u32();
    const quint32 sampleRate = reader.u32();
    if (quint64(count) * (companded ? 1 : 2) > quint64(packet.byteCount - binaryHeaderSize))
        return;
    result.messageId = binaryRecordType;
    const qint32 slot = qint32(frequency / 1000);

    auto sounding = std::make_shared<Data::RawDataSbe>();
    sounding->getSource() = { packet.deviceId, slot };
    sounding->setTimeTag(packet.timeTag);
    sounding->setPingNumber(pingNumber);
    sounding->setDepth(altitude);
    result.items.push_back(sounding);
    addMotion(packet, pitch, roll, result);

    if (count == 0)
        return;
    auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, slot);
    trace->setTimeTag(packet.timeTag);
    trace->setPingNumber(pingNumber);
    trace->setTxFrequency(frequency);
    trace->setSoundVelocity(1500.0);
    trace->setSampleFrequency(sampleRate);
    trace->setSampleFormat(traceEncoding);
    trace->setStartSample(0);
    trace->setBottomSample(0);
    std::vector<float> &samples = trace->samples();
    samples.resize(count);
    reader.seek(binaryHeaderSize);
    for (float &sample : samples)
        sample = companded ? float(expandCompanded(reader.u8())) : float(reader.u16());
    result.items.push_back(trace);
}

void DecoderEchoLogger::decodeText(const DecoderPacket &packet, DecodeResult &result)
{
    const QByteArray text(packet.bytes, packet.byteCount);
    const quint32 pingNumber = quint32(truncatedToInt32(keyValue(text, "#Ping")));
    if (pingNumber == 0)
        return;
    result.messageId = asciiRecordType;
    const double altitude = keyNumber(text, "#Altitude,m").value_or(keyValue(text, "#Altitude"));
    const double offset = keyValue(text, "#Offset,m");
    const double soundSpeed = keyValue(text, "#SoundSpeed,mps");

    auto sounding = std::make_shared<Data::RawDataSbe>();
    sounding->getSource() = { packet.deviceId, 0 };
    sounding->setTimeTag(packet.timeTag);
    sounding->setPingNumber(pingNumber);
    sounding->setDepth(altitude);
    sounding->setDraft(offset);
    sounding->setSoundVelocity(soundSpeed);
    result.items.push_back(sounding);

    const std::optional<double> pitch = keyNumber(text, "#Pitch,deg");
    const std::optional<double> roll = keyNumber(text, "#Roll,deg");
    if (pitch && roll)
        addMotion(packet, *pitch, *roll, result);

    const qint32 count = truncatedToInt32(keyValue(text, "#NSamples"));
    const double resolution = keyValue(text, "#Resolution,mm");
    // A count beyond the record's bytes cannot have come with it.
    if (count <= 0 || count > packet.byteCount || resolution == 0.0 || soundSpeed == 0.0)
        return;
    const double frequency = soundSpeed / (2.0 * resolution * 0.001);
    auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, 0);
    trace->setTimeTag(packet.timeTag);
    trace->setPingNumber(pingNumber);
    trace->setSoundVelocity(soundSpeed);
    trace->setSampleFrequency(frequency);
    trace->setSampleFormat(traceEncoding);
    trace->setStartSample(0);
    trace->setBottomSample(
        truncatedToInt32((altitude - offset) * 2.0 / soundSpeed * frequency + 0.5));

    const bool d24
        = keyText(text, "#DeviceID").contains("D24") && keyValue(text, "#OutputMode") == 4.0;
    double scale = keyValue(text, "#DEBUG_ADCMaxAmplitude,mV") * 0.001 / (d24 ? 4095.0 : 1023.0);
    if (scale == 0.0)
        scale = 1.0;
    std::vector<float> &samples = trace->samples();
    samples.assign(size_t(count), 0.0f);
    const QByteArray startMarker = "##DataStart\r\n";
    const int start = text.indexOf(startMarker);
    const int end = text.indexOf("##DataEnd");
    if (start >= 0 && end >= 0 && start < end) {
        int at = start + startMarker.size();
        for (float &sample : samples) {
            const int lineEnd = text.indexOf('\r', at);
            if (at >= end || lineEnd < 0)
                break;
            sample = float(text.mid(at, lineEnd - at).trimmed().toInt() * scale);
            at = lineEnd + 2;
        }
    }
    result.items.push_back(trace);
}

} // namespace Tvl::Decode
