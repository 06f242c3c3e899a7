#include "decode/parsers/NmeaText.h"

#include <cmath>

namespace Tvl::Decode {

namespace {

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

bool nmeaChecksumOk(const QString &sentence)
{
    if (sentence.isEmpty())
        return true;
    const int star = sentence.lastIndexOf(QLatin1Char('*'));
    if (star < 0 || sentence.size() - star - 1 < 2)
        return false;
    const int high = hexDigit(sentence.at(star + 1));
    const int low = hexDigit(sentence.at(star + 2));
    if (high < 0 || low < 0)
        return false;

    const int end = sentence.indexOf(QLatin1Char('*'));
    uint sum = 0;
    for (int i = 1; i < end; ++i)
        sum ^= sentence.at(i).unicode();
    return sum == uint(high * 16 + low);
}

bool parseNmeaTime(const QString &field, bool cutFraction, double &secondsOfDay)
{
    QString text = field.trimmed();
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

} // namespace Tvl::Decode
