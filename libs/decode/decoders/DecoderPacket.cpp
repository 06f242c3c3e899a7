#include "decode/decoders/DecoderPacket.h"

namespace Tvl::SurveyConfig::Devices {

QString DecoderPacket::text() const
{
    if (!bytes || byteCount <= 0)
        return QString();
    return QString::fromLatin1(bytes, byteCount);
}

} // namespace Tvl::SurveyConfig::Devices
