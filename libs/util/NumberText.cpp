#include "util/NumberText.h"

#include "util/TimeConversion.h"

#include <QLatin1String>

#include <cmath>
#include <cstddef>
#include <iterator>

namespace Tvl::Util {

QString numberTextTrimmed(double value, int minimumDecimals, int maximumDecimals)
{
    QString text = QString::number(value, 'f', qMax(maximumDecimals, 0));
    if (maximumDecimals <= 0)
        return text;
    int end = text.size() - 1;
    while (end > 0 && text.at(end) == QLatin1Char('0'))
        --end;
    const int kept = qMin(minimumDecimals, maximumDecimals);
    if (kept > 0) {
        int point = 0;
        while (
            point < text.size() && (text.at(point).isDigit() || text.at(point) == QLatin1Char('-')))
            ++point;
        if (end - point < kept)
            end = point + kept;
    }
    if (end > 0 && end != text.size() - 1) {
        if (!text.at(end).isDigit())
            --end;
        text.truncate(end + 1);
    }
    return text;
}

QString numberText(double value, int decimals)
{
    return numberTextTrimmed(value, 0, decimals);
}

QString byteSizeText(qint64 bytes)
{
    static const char *const units[] = { "bytes", "KB", "MB", "GB", "TB" };
    // Single precision on purpose: the texts are rounded as that gives them.
    float size = float(quint64(bytes));
    std::size_t unit = 0;
    while (size >= 1024.0f && unit + 1 < std::size(units)) {
        size *= 1.0f / 1024.0f;
        ++unit;
    }
    return QString::number(double(size), 'f', 2) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString durationText(double seconds, bool milliseconds)
{
    const auto whole = [](double x) { return static_cast<qint32>(std::trunc(x)); };
    const qint32 ms = std::abs(whole((seconds - whole(seconds)) * 1000.0));
    QString text;
    if (seconds < 0.0 && ms > 0)
        text = QStringLiteral("-");
    const double a = std::fabs(seconds);
    if (a < 60.0) {
        if (milliseconds && a < 1.0)
            return text + QString::number(ms) + QLatin1String(" ms");
        return text + QString::number(a, 'f', 3) + QLatin1String(" s");
    }
    const QDateTime time = qDateTimeFromSeconds(a).toUTC();
    if (a < 3600.0)
        return text + time.toString(QStringLiteral("mm:ss.zzz"));
    if (a < 86400.0)
        return text + time.toString(QStringLiteral("hh:mm:ss.zzz"));
    return text + QString::number(static_cast<qint64>(std::floor(a / 86400.0)))
        + QLatin1String(" d ") + time.toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString ordinalText(quint64 number, bool suffixOnly)
{
    const quint64 lastTwo = number % 100;
    QLatin1String suffix("th");
    if (lastTwo < 10 || lastTwo > 19) {
        switch (number % 10) {
        case 1:
            suffix = QLatin1String("st");
            break;
        case 2:
            suffix = QLatin1String("nd");
            break;
        case 3:
            suffix = QLatin1String("rd");
            break;
        default:
            break;
        }
    }
    return suffixOnly ? QString(suffix) : QString::number(number) + suffix;
}

qint32 hexToInt(const QString &text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace Tvl::Util
