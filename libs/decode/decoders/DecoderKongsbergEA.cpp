#include "decode/decoders/DecoderKongsbergEA.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDateTime>
#include <QList>

#include <cmath>
#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 rawHeaderSize = 84;
constexpr qint32 rawEncoding = 10;
constexpr double secondsFrom1601To1970 = 11644473600.0;
constexpr double sixteenPiSquared = 157.91367041742973;

qint32 digits(const QByteArray &text, int at, int count)
{
    bool ok = false;
    const qint32 value = text.mid(at, count).toInt(&ok);
    return ok ? value : -1;
}

std::shared_ptr<Data::RawDataSbe> sounding(const DecoderPacket &packet, qint32 slot, double time,
    double depth, double intensity, double draft, double soundVelocity)
{
    auto item = std::make_shared<Data::RawDataSbe>();
    item->getSource() = { packet.deviceId, slot };
    item->setTimeTag(packet.timeTag);
    item->setDecodedTime(time);
    item->setDepth(depth);
    item->setIntensity(intensity);
    item->setDraft(draft);
    item->setSoundVelocity(soundVelocity);
    return item;
}

} // namespace

DecoderKongsbergEA::DecoderKongsbergEA() = default;

DecoderKongsbergEA::~DecoderKongsbergEA() = default;

qint32 DecoderKongsbergEA::kind() const
{
    return decoderKind;
}

void DecoderKongsbergEA::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

double DecoderKongsbergEA::telegramTime(
    double timeTag, qint32 hours, qint32 minutes, qint32 seconds, qint32 milliseconds)
{
    if (!QTime::isValid(hours, minutes, seconds, milliseconds))
        return 0.0;
    const QDate date = Util::qDateTimeFromSeconds(timeTag).toUTC().date();
    double time = Util::secondsFromDateTime(date.year(), date.month(), date.day(), hours, minutes,
        seconds + milliseconds * 0.001, Qt::UTC);
    Util::alignToReferenceHour(time, timeTag);
    return time;
}

DecodeResult DecoderKongsbergEA::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount <= 3)
        return result;
    if (packet.byteCount >= 4 && std::memcmp(packet.bytes, "RAW0", 4) == 0) {
        decodeRaw(packet, result);
    } else if (packet.bytes[0] == 'D') {
        if (QByteArray(packet.bytes, packet.byteCount).count(',') >= 6)
            decodeAscii(packet, result);
        else
            decodeBinary(packet, result);
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

void DecoderKongsbergEA::decodeRaw(const DecoderPacket &packet, DecodeResult &result)
{
    if (packet.byteCount < rawHeaderSize)
        return;
    result.messageId = rawRecordType;
    Util::ByteReader reader(packet.bytes, packet.byteCount, QSysInfo::LittleEndian);
    reader.seek(4);
    const quint64 low = reader.u32();
    const quint64 high = reader.u32();
    const qint16 channel = reader.i16();
    reader.seek(20);
    const double frequency = reader.f32();
    const double power = reader.f32();
    reader.seek(36);
    const double interval = reader.f32();
    const double soundVelocity = reader.f32();
    const double absorption = reader.f32();
    reader.seek(76);
    const qint32 offset = reader.i32();
    const qint32 count = reader.i32();
    // Samples past the datagram refuse it.
    if (count < 0 || qint64(count) > (packet.byteCount - rawHeaderSize) / 2)
        return;

    double time = double((high << 32) | low) * 1e-7 - secondsFrom1601To1970;
    Util::alignToReferenceHour(time, packet.timeTag);
    auto trace = std::make_shared<Data::RawDataSbp>(packet.deviceId, channel);
    trace->setDecodedTime(time);
    trace->setTimeTag(packet.timeTag);
    trace->setTxFrequency(frequency);
    trace->setPingNumber(quint32(++m_rawPingCounter));
    trace->setSoundVelocity(soundVelocity);
    trace->setSampleFrequency(1.0 / interval);
    trace->setSampleFormat(rawEncoding);
    trace->setStartSample(offset);
    trace->setBottomSample(0);

    const double wavelength = soundVelocity / frequency;
    const double gain = std::pow(10.0, 2.65);
    const double transmitTerm
        = 10.0 * std::log10(power * gain * gain * wavelength * wavelength / sixteenPiSquared);
    const double perCount = 10.0 * std::log10(2.0) / 256.0;
    std::vector<float> &samples = trace->samples();
    samples.resize(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        double range = (double(offset) + i) * soundVelocity * interval / 2.0;
        if (range == 0.0)
            range = 0.001;
        samples[size_t(i)] = float(20.0 * std::log10(range) + reader.i16() * perCount
            + 2.0 * absorption * range - transmitTerm);
    }
    result.items.push_back(trace);
}

void DecoderKongsbergEA::decodeAscii(const DecoderPacket &packet, DecodeResult &result)
{
    const QList<QByteArray> fields = QByteArray(packet.bytes, packet.byteCount).split(',');
    if (fields.size() < 9 || !fields[0].startsWith('D') || fields[0].size() != 2
        || fields[1].size() < 8)
        return;
    const QByteArray &clock = fields[1];
    const qint32 milliseconds = clock.size() == 8 ? digits(clock, 6, 2) * 10 : digits(clock, 6, -1);
    const double time = telegramTime(packet.timeTag, digits(clock, 0, 2), digits(clock, 2, 2),
        digits(clock, 4, 2), milliseconds);
    if (time == 0.0)
        return;
    result.messageId = asciiRecordType;
    result.items.push_back(sounding(packet, fields[4].trimmed().toInt(), time, fields[2].toDouble(),
        fields[3].toDouble(), fields[7].toDouble(), fields[8].trimmed().toDouble()));
}

void DecoderKongsbergEA::decodeBinary(const DecoderPacket &packet, DecodeResult &result)
{
    const qint64 size = packet.byteCount;
    if (size < 32 || packet.bytes[2] != ',' || packet.bytes[11] != ',')
        return;
    const QByteArray clock(packet.bytes + 3, 8);
    const double time = telegramTime(packet.timeTag, digits(clock, 0, 2), digits(clock, 2, 2),
        digits(clock, 4, 2), digits(clock, 6, 2) * 10);
    if (time == 0.0)
        return;
    Util::ByteReader reader(packet.bytes, size, QSysInfo::LittleEndian);
    reader.seek(12);
    const double depth = reader.f32();
    const double backscatter = reader.f32();
    reader.seek(size == 36 ? 28 : 24);
    const double soundVelocity = reader.f32();
    const double draft = reader.f32();
    result.messageId = binaryRecordType;
    result.items.push_back(
        sounding(packet, packet.bytes[1] - '0', time, depth, backscatter, draft, soundVelocity));
}

} // namespace Tvl::Decode
