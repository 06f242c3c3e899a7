#include "decode/decoders/TvlSentenceFields.h"

#include "util/CNumber.h"
#include "util/TimeText.h"

#include <QDateTime>

namespace Tvl::Decode::TvlSentence {

double number(const QString &text)
{
    return Util::cDouble(text);
}

qint32 integer(const QString &text)
{
    return Util::cInt(text);
}

quint32 unsignedInteger(const QString &text)
{
    return Util::cUInt(text);
}

double dateTime(const QString &dateText, const QString &timeText)
{
    const QDateTime dateTime = Util::parseDateTime(dateText.trimmed(), timeText.trimmed());
    if (!dateTime.isValid())
        return 0.0;
    return double(dateTime.toMSecsSinceEpoch()) / 1000.0;
}

void stamp(
    Data::RawDataBase &item, qint32 deviceId, qint32 slot, double decodedTime, double timeTag)
{
    item.getSource() = { deviceId, slot };
    item.setDecodedTime(decodedTime);
    item.setTimeTag(timeTag);
}

} // namespace Tvl::Decode::TvlSentence
