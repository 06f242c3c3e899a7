#include "decode/decoders/TvlSentenceFields.h"

#include "util/TimeText.h"

#include <QDateTime>

namespace Tvl::Decode::TvlSentence {

double number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

qint32 integer(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

quint32 unsignedInteger(const QString &text)
{
    bool ok = false;
    const quint32 value = text.trimmed().toUInt(&ok);
    return ok ? value : 0U;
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
