#include "decode/parsers/NmeaText.h"

#include <cmath>

namespace Tvl::Decode {

bool parseNmeaTime(const QString &field, bool cutFraction, double &secondsOfDay)
{
    return parseNmeaTime(QStringRef(&field), cutFraction, secondsOfDay);
}

bool parseNmeaTime(const QStringRef &field, bool cutFraction, double &secondsOfDay)
{
    QStringRef text = field.trimmed();
    if (text.isEmpty())
        return false;
    if (cutFraction) {
        const int dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0 && text.size() > dot + 4)
            text.truncate(dot + 4);
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    // hhmmss below 24 h, so that the parts fit their ranges.
    if (!ok || !(value >= 0.0 && value < 240000.0))
        return false;
    const int hours = int(value / 10000.0);
    const double rest = value - hours * 10000.0;
    const int minutes = int(rest / 100.0);
    const double seconds = rest - minutes * 100.0;
    if (minutes > 59 || seconds >= 61.0)
        return false;
    secondsOfDay = hours * 3600.0 + minutes * 60.0 + seconds;
    return true;
}

void simplifyFields(QStringList &fields)
{
    for (QString &field : fields)
        field = field.simplified();
    if (fields.isEmpty())
        return;
    QString &last = fields.last();
    const int star = last.indexOf(QLatin1Char('*'));
    if (star >= 0)
        last.truncate(star);
}

} // namespace Tvl::Decode
