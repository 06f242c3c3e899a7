#include "decode/decoders/DecoderGeoSwath.h"

#include "data/IRawData.h"

namespace Tvl::Decode {

namespace {

bool setting(const QVariantMap &map, const char *key)
{
    const QString name = QLatin1String(key);
    return !map.contains(name) || map.value(name).toBool();
}

} // namespace

DecoderGeoSwath::DecoderGeoSwath()
    : m_parser(true, true, true, 250000.0)
{ }

DecoderGeoSwath::~DecoderGeoSwath() = default;

qint32 DecoderGeoSwath::kind() const
{
    return decoderKind;
}

void DecoderGeoSwath::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    const QVariantMap &map = settings.detailedSettings;
    const int frequency = map.value(QStringLiteral("ModelFrequency")).toInt();
    if (frequency != 0)
        m_parser.modelFrequency = frequency;
    m_parser.decodePosTimeFromGPS = setting(map, "DecodePosTimeFromGPS");
    m_parser.decodeHeave = setting(map, "DecodeHeave");
    m_parser.waitForFirstSV = setting(map, "WaitForFirstSV");
}

DecodeResult DecoderGeoSwath::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.messageId = GeoSwathRDFParser::recordType;
    result.timeTag = packet.timeTag;
    qint64 consumed = 0;
    m_parser.parsePing(
        result.items, packet.bytes, packet.byteCount, consumed, quint32(packet.deviceId));
    for (const Data::IData_Ptr &item : result.items)
        if (auto *raw = dynamic_cast<Data::IRawData *>(item.get()))
            raw->setTimeTag(packet.timeTag);
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
