#include "tvlvtide/app/TideInput.h"

#include "util/TimeConversion.h"
#include "util/TimeText.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

bool sTideInput::parse(const QByteArray &datagram, double rxTime, sTideInput &tide)
{
    tide = sTideInput();
    tide.rxTime = rxTime;
    const QStringList fields = QString::fromLatin1(datagram).split(QLatin1Char(','));
    if (fields.size() < 8 || fields[0] != QLatin1String("$TVLTID"))
        return false;
    const QDateTime dateTime = Tvl::Util::parseDateTime(fields[1].trimmed(), fields[2].trimmed());
    if (!dateTime.isValid())
        return false;
    tide.time = Tvl::Util::secondsFromQDateTime(dateTime);
    const QLocale c = QLocale::c();
    tide.height = c.toDouble(fields[3].trimmed());
    tide.offset = c.toDouble(fields[4].trimmed());
    tide.mode = fields[5].trimmed().toInt();
    return tide.time != 0.0;
}
