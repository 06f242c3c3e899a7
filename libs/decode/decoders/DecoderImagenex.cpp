#include "decode/decoders/DecoderImagenex.h"

namespace Tvl::Decode {

DecoderImagenex::DecoderImagenex() = default;

DecoderImagenex::~DecoderImagenex() = default;

qint32 DecoderImagenex::kind() const
{
    return decoderKind;
}

void DecoderImagenex::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    const QVariantMap &map = settings.detailedSettings;
    m_useMessageTimeTags = true;
    if (map.contains(QStringLiteral("UseMessageTimeTags")))
        m_useMessageTimeTags = map.value(QStringLiteral("UseMessageTimeTags")).toBool();
}

DecodeResult DecoderImagenex::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    m_parser.setUseMessageTimeTags(m_useMessageTimeTags);
    const char *bytes = packet.bytes;
    const qint64 size = packet.byteCount;
    switch (ImagenexParser::formatOf(bytes, size)) {
    case ImagenexParser::Format83P:
        result.messageId = 10088;
        result.items = m_parser.parse83P(bytes, size, packet.deviceId, packet.timeTag);
        break;
    case ImagenexParser::FormatD1P:
        result.messageId = 10089;
        result.items = m_parser.parseD1P(bytes, size, packet.deviceId, packet.timeTag);
        break;
    case ImagenexParser::FormatP96:
        result.messageId = 10090;
        result.items = m_parser.parseP96(bytes, size, packet.deviceId, packet.timeTag);
        break;
    default:
        break;
    }
    result.status
        = result.items.empty() ? DecodeResult::StatusNotDecoded : DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
