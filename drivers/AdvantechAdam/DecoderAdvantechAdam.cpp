#include "drivers/AdvantechAdam/DecoderAdvantechAdam.h"

#include "data/raw/RawDataAux.h"
#include "decode/decoders/ItemValues.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;

qint32 DecoderAdvantechAdam::kind() const
{
    return decoderKind;
}

void DecoderAdvantechAdam::configure(
    const SurveyConfig::Devices::sDriverSettings &, const SurveyConfig::Devices::DeviceDecodeSetup &)
{ }

qint32 DecoderAdvantechAdam::genericType(int index)
{
    static const qint32 types[] = { 23, 39, 40, 41, 42, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58,
        59, 60 };
    return index >= 0 && index < int(std::size(types)) ? types[index] : 23;
}

QStringList DecoderAdvantechAdam::readings(const QString &reply)
{
    const QString text = reply.trimmed() + QLatin1Char('+');
    QStringList values;
    if (!text.startsWith(QLatin1Char('>')))
        return values;
    static const QRegularExpression sign(QStringLiteral("[+-]"));
    int from = 1;
    for (int next = text.indexOf(sign, from + 1); next >= 0; next = text.indexOf(sign, from + 1)) {
        values << text.mid(from, next - from);
        from = next;
    }
    return values;
}

DecodeResult DecoderAdvantechAdam::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.timeTag = packet.timeTag;
    result.decoderKind = decoderKind;
    const QStringList texts = readings(packet.text());
    if (texts.isEmpty())
        return result;
    auto aux = std::make_shared<Data::RawDataAux>();
    aux->getSource() = { packet.deviceId, 0 };
    aux->setTimeTag(packet.timeTag);
    aux->clearDecodedTime();
    double smallest = 0.0;
    for (int i = 0; i < texts.size(); ++i) {
        const double value = texts[i].toDouble();
        smallest = i == 0 ? value : std::min(smallest, value);
        aux->values().push_back(observationValue(genericType(i), 0, value));
    }
    aux->values().push_back(observationValue(genericType(int(texts.size())), 0, smallest));
    result.items.push_back(aux);
    result.messageId = readingMessage;
    result.status = DecodeResult::StatusDecoded;
    return result;
}

} // namespace Tvl::Decode
