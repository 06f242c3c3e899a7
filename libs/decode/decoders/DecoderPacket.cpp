#include "decode/decoders/DecoderPacket.h"

namespace Tvl::SurveyConfig::Devices {

QString DecoderPacket::text() const
{
    if (!bytes || byteCount <= 0)
        return QString();
    return QString::fromLatin1(bytes, byteCount);
}

void DecoderPacket::readText(QString &text) const
{
    if (!bytes || byteCount <= 0) {
        text.resize(0);
        return;
    }
    text.resize(byteCount);
    QChar *out = text.data();
    for (qint32 i = 0; i < byteCount; ++i)
        out[i] = QChar(uchar(bytes[i]));
}

} // namespace Tvl::SurveyConfig::Devices
