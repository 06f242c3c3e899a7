#include "decode/decoders/DecoderSick.h"

#include "data/raw/RawDataLaser.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr char stx = 0x02;
constexpr char etx = 0x03;
constexpr int minimumFields = 19;
// Fields of a channel before its data: name, scale factor, offset, start, step, count.
constexpr int channelHeaderFields = 6;

// Hexadecimal that fits a signed 32-bit integer; anything else reads as 0.
qint32 hexField(const QVector<QStringRef> &fields, int index)
{
    if (index < 0 || index >= fields.size())
        return 0;
    return fields[index].toInt(nullptr, 16);
}

} // namespace

DecoderSick::DecoderSick() = default;

DecoderSick::~DecoderSick() = default;

qint32 DecoderSick::kind() const
{
    return decoderKind;
}

void DecoderSick::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderSick::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes || packet.byteCount < 2 || packet.bytes[0] != stx
        || packet.bytes[packet.byteCount - 1] != etx)
        return result;
    const QString text = QString::fromLatin1(packet.bytes + 1, packet.byteCount - 2);
    const QVector<QStringRef> fields = text.splitRef(QLatin1Char(' '));
    if (fields.size() < minimumFields || !fields[1].contains(QLatin1String("LMDscandata")))
        return result;

    const int namedEchoes = text.count(QLatin1String("DIST"));
    const int rssiChannels = text.count(QLatin1String("RSSI"));
    const int countField = hexField(fields, 18) == 0 ? 19 : 21;
    const qint32 channels = hexField(fields, countField);
    if (channels <= 0)
        return result;
    const int block = countField + 1;
    // A corrupt count must not make more points than the telegram has fields.
    const qint32 count = qBound(0, hexField(fields, block + 5), int(fields.size()));
    // Only the echoes whose channel starts inside the telegram get points: a corrupt count
    // must not make the item grow past what the telegram holds.
    int echoes = 0;
    for (qint64 start = block; echoes < namedEchoes && start < fields.size();
         start += channelHeaderFields + count)
        ++echoes;
    const double scanFrequency = hexField(fields, 16) * 0.01;
    const double measurementFrequency = hexField(fields, 17) * 100.0;

    auto item = std::make_shared<Data::RawDataLaser>(packet.deviceId, 0);
    item->setTimeTag(packet.timeTag);
    // Stamped at arrival: the scan began one period earlier.
    item->setDecodedTime(
        scanFrequency > 0.0 ? packet.timeTag - 1.0 / scanFrequency : packet.timeTag);
    item->setPingNumber(hexField(fields, 8));
    std::vector<Data::LaserPoint> &points = item->points();
    points.resize(std::size_t(echoes) * std::size_t(count));

    // The intensity of a distance lies this many fields after it, in the 8-bit channels.
    const qint64 rssiDistance = qint64(count + channelHeaderFields) * channels + 1;
    qint64 channel = block;
    std::size_t number = 0;
    for (int echo = 0; echo < echoes; ++echo) {
        const double factor
            = channel + 1 < fields.size() && fields[int(channel + 1)] == QLatin1String("40000000")
            ? 2.0
            : 1.0;
        const double startAngle = hexField(fields, int(channel + 3)) * 1e-4;
        const double angleStep = hexField(fields, int(channel + 4)) * 1e-4;
        for (qint32 k = 0; k < count; ++k, ++number) {
            const qint64 data = channel + channelHeaderFields + k;
            Data::LaserPoint &point = points[number];
            point.beamNumber = qint32(number + 1);
            point.b = float(startAngle - 90.0 + k * angleStep);
            point.c
                = data < fields.size() ? float(hexField(fields, int(data)) * 0.001 * factor) : 0.0F;
            const qint64 rssi = data + rssiDistance;
            if (rssiChannels > 0 && rssi < fields.size())
                point.intensity = float(hexField(fields, int(rssi)));
            point.quality = float(echo);
            point.delay = measurementFrequency > 0.0 ? k / measurementFrequency : 0.0;
        }
        channel += channelHeaderFields + count;
    }
    result.items.push_back(item);
    result.messageId = scanMessage;
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
