#include "util/CoordinateText.h"

#include "math/Bearings.h"

#include <QStringList>

namespace Tvl::Util {

namespace {

const QChar degreeChar(0x00B0);

QString fixed(double value, int decimals)
{
    return QString::asprintf("%.*f", decimals, value);
}

QString zeroPadded(long long value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar('0'));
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
        // Minutes rounded to the printed 7 decimals, a rounded 60 carried into the degrees.
        int degrees = 0;
        double minutes = 0.0;
        char letter = 0;
        Tvl::Math::degreesToDm(value, isLatitude, degrees, minutes, letter, 7);
        text = zeroPadded(degrees, degreeWidth) + degreeChar + QLatin1Char(' ')
            + QString::asprintf("%010.7f' ", minutes) + QLatin1Char(letter);
        break;
    }
    case 3: {
        int degrees = 0;
        int minutes = 0;
        double seconds = 0.0;
        char letter = 0;
        Tvl::Math::degreesToDms(value, isLatitude, degrees, minutes, seconds, letter, 6);
        text = zeroPadded(degrees, degreeWidth) + degreeChar + QLatin1Char(' ')
            + QString::asprintf("%02d' %09.6f\" ", minutes, seconds) + QLatin1Char(letter);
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
