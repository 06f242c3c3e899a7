#include "tvlvtide/app/TideInput.h"

#include "util/CNumber.h"
#include "util/TimeConversion.h"
#include "util/TimeText.h"

#include <QDateTime>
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
    tide.height = Tvl::Util::cDouble(fields[3]);
    tide.offset = Tvl::Util::cDouble(fields[4]);
    tide.mode = fields[5].trimmed().toInt();
    return tide.time != 0.0;
}
