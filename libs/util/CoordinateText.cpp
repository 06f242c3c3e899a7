#include "util/CoordinateText.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

namespace Tvl::Util {

namespace {

const QChar degreeChar(0x00B0);

QString fixed(double value, int decimals)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return QString::fromLatin1(buffer);
}

QString zeroPadded(long long value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar('0'));
}

// Latitudes clamped, longitudes wrapped into -180..180 with 180 itself mapping to -180.
double normalized(double value, bool isLatitude)
{
    if (isLatitude)
        return std::fmax(-90.0, std::fmin(90.0, value));
    double wrapped = std::fmod(value + 180.0, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    return wrapped - 180.0;
}

QChar hemisphere(double value, bool isLatitude)
{
    if (isLatitude)
        return value < 0.0 ? QChar('S') : QChar('N');
    return value < 0.0 ? QChar('W') : QChar('E');
}

// The fraction of a degree in whole units of 60 * 10^-decimals (minutes) or 3600 * ...
// (seconds), rounded half away from zero; the degrees take the carry.
long long roundedParts(double absolute, double partsPerDegree, long long &degrees)
{
    degrees = static_cast<long long>(std::floor(absolute));
    long long parts = std::llround((absolute - static_cast<double>(degrees)) * partsPerDegree);
    const long long whole = std::llround(partsPerDegree);
    if (parts >= whole) {
        ++degrees;
        parts -= whole;
    }
    return parts;
}

// Reads a number written with the given decimal point; 0 when it does not read.
double readNumber(const QString &text, QChar decimalPoint)
{
    QString plain = text;
    plain.replace(decimalPoint, QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? value : 0.0;
}

int readWhole(const QStringList &parts, int index)
{
    return index < parts.size() ? parts.at(index).toInt() : 0;
}

double readPart(const QStringList &parts, int index, QChar decimalPoint)
{
    return index < parts.size() ? readNumber(parts.at(index), decimalPoint) : 0.0;
}

} // namespace

QString latLonText(
    double value, int formatType, bool isLatitude, QChar decimalPoint, const QString &unitText)
{
    QString text;
    const int degreeWidth = isLatitude ? 2 : 3;
    switch (formatType) {
    case 1:
        text = fixed(value, 10) + degreeChar;
        break;
    case 2: {
        const double v = normalized(value, isLatitude);
        long long degrees = 0;
        const long long tenMillionths = roundedParts(std::fabs(v), 60.0 * 1e7, degrees);
        text = zeroPadded(degrees, degreeWidth) + degreeChar + QLatin1Char(' ')
            + zeroPadded(tenMillionths / 10000000, 2) + QLatin1Char('.')
            + zeroPadded(tenMillionths % 10000000, 7) + QLatin1String("' ")
            + hemisphere(v, isLatitude);
        break;
    }
    case 3: {
        const double v = normalized(value, isLatitude);
        long long degrees = 0;
        const long long micro = roundedParts(std::fabs(v), 3600.0 * 1e6, degrees);
        const long long minutes = micro / 60000000;
        const long long secondsMicro = micro % 60000000;
        text = zeroPadded(degrees, degreeWidth) + degreeChar + QLatin1Char(' ')
            + zeroPadded(minutes, 2) + QLatin1String("' ") + zeroPadded(secondsMicro / 1000000, 2)
            + QLatin1Char('.') + zeroPadded(secondsMicro % 1000000, 6) + QLatin1String("\" ")
            + hemisphere(v, isLatitude);
        break;
    }
    case 4:
        text = fixed(value, 4);
        if (!unitText.isEmpty())
            text += QLatin1Char(' ') + unitText;
        break;
    default:
        return QString();
    }
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

double parseNumber(const QString &text, int formatType, QChar decimalPoint)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    switch (formatType) {
    case DecimalDegrees:
    case PlainDecimal: {
        QString kept;
        for (const QChar c : text.simplified()) {
            if (isDigit(c) || c == decimalPoint || c == QLatin1Char('+') || c == QLatin1Char('-'))
                kept += c;
        }
        return readNumber(kept, decimalPoint);
    }
    case DegreesDecimalMinutes:
    case DegreesMinutesSeconds: {
        const QString upper = text.toUpper();
        const bool negative = upper.contains(QLatin1Char('S')) || upper.contains(QLatin1Char('W'));
        QString spaced = text;
        for (QChar &c : spaced) {
            if (!isDigit(c) && c != decimalPoint)
                c = QLatin1Char(' ');
        }
        const QStringList parts = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        double value = 0.0;
        if (formatType == DegreesDecimalMinutes)
            value = readPart(parts, 1, decimalPoint) / 60.0 + readWhole(parts, 0);
        else
            value = readWhole(parts, 1) / 60.0 + readWhole(parts, 0)
                + readPart(parts, 2, decimalPoint) / 3600.0;
        return negative ? -value : value;
    }
    default:
        return 0.0;
    }
}

} // namespace Tvl::Util
