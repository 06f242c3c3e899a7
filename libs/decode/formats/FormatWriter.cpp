#include "decode/formats/FormatWriter.h"

#include "decode/formats/NumberFormat.h"
#include "util/NmeaChecksum.h"
#include "util/TimeConversion.h"

#include <QDateTime>

#include <cmath>

namespace Tvl::Decode::Fmt {

namespace {

constexpr long long partsPerMinute = 100000000; // 8 printed decimals

QString zeroPadded(long long value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar('0'));
}

struct Angle
{
    long long degrees = 0;
    long long fractionParts = 0; // of a degree, in units of 1 / (60 * partsPerMinute)
    QChar hemisphere;
};

// Splits |v| after clamping or wrapping; the fraction is rounded to `scale` units per
// degree, and a rounded full degree carries into the degrees.
Angle splitAngle(double value, bool latitude, double scale)
{
    double v = value;
    if (latitude) {
        v = std::fmax(-90.0, std::fmin(90.0, v));
    } else {
        v = std::fmod(v + 180.0, 360.0);
        if (v < 0.0)
            v += 360.0;
        v -= 180.0;
    }
    Angle angle;
    if (latitude)
        angle.hemisphere = v < 0.0 ? QLatin1Char('S') : QLatin1Char('N');
    else
        angle.hemisphere = v < 0.0 ? QLatin1Char('W') : QLatin1Char('E');
    const double absolute = std::fabs(v);
    angle.degrees = static_cast<long long>(std::floor(absolute));
    angle.fractionParts = std::llround((absolute - static_cast<double>(angle.degrees)) * scale);
    const long long whole = std::llround(scale);
    if (angle.fractionParts >= whole) {
        ++angle.degrees;
        angle.fractionParts -= whole;
    }
    return angle;
}

} // namespace

bool isLatitudeLike(int32_t itemId)
{
    switch (itemId) {
    case 14:
    case 601:
    case 604:
    case 701:
    case 713:
    case 803:
    case 1002:
    case 1102:
    case 1123:
    case 1201:
    case 1211:
        return true;
    default:
        return false;
    }
}

QString formatCoordinate(double value, const FieldDef &field)
{
    const QString &format = field.FormatString;
    if (format.contains(QLatin1Char('%')))
        return formatNumberPattern(format, value);

    const bool latitude = isLatitudeLike(field.FieldType);
    const bool minutesForm
        = format == QLatin1String("ddmm.mmmmmmmm") || format == QLatin1String("dddmm.mmmmmmmm");
    // Rounded in the unit that is printed last: minutes or seconds with 8 decimals.
    const double scale = minutesForm ? 60.0 * partsPerMinute : 3600.0 * partsPerMinute;
    const Angle angle = splitAngle(value, latitude, scale);
    if (format == QLatin1String("H"))
        return angle.hemisphere;

    const QString degrees = zeroPadded(angle.degrees, static_cast<int>(format.count('d')));
    if (minutesForm) {
        return degrees + zeroPadded(angle.fractionParts / partsPerMinute, 2) + QLatin1Char('.')
            + zeroPadded(angle.fractionParts % partsPerMinute, 8);
    }
    if (format == QLatin1String("dd mm ss.ssssssss H")) {
        const long long partsPerSecond = partsPerMinute;
        const long long minutes = angle.fractionParts / (60 * partsPerSecond);
        const long long seconds = angle.fractionParts % (60 * partsPerSecond);
        return degrees + QLatin1Char(' ') + zeroPadded(minutes, 2) + QLatin1Char(' ')
            + zeroPadded(seconds / partsPerSecond, 2) + QLatin1Char('.')
            + zeroPadded(seconds % partsPerSecond, 8) + QLatin1Char(' ') + angle.hemisphere;
    }
    return degrees;
}

FormatWriter::FormatWriter(const FormatDef &format)
    : m_format(format)
{ }

QByteArray FormatWriter::encodeLine(const std::vector<QVariant> &values, double time)
{
    m_recordTime = time;
    QString line = m_format.headerText();
    for (int i = 0; i < m_format.fields.size(); ++i) {
        if (!line.isEmpty())
            line += m_format.Separator;
        const size_t index = static_cast<size_t>(i);
        const QVariant value = index < values.size() ? values[index] : QVariant();
        line += formatField(value, m_format.fields.at(i));
    }
    if (m_format.CheckSumType == 1)
        Util::appendNmeaChecksum(line);
    line += m_format.Terminator;
    return line.toLatin1();
}

QString FormatWriter::formatField(const QVariant &value, const FieldDef &field) const
{
    switch (field.DataType) {
    case 2:
        return formatNumberPattern(
            field.FormatString, value.toDouble() * field.ScaleFactor + field.CmO);
    case 6:
        return formatCoordinate(value.toDouble() * field.ScaleFactor + field.CmO, field);
    case 10:
        return field.FormatString == QLatin1String("%s") ? value.toString() : field.FormatString;
    case 14:
    case 15:
        return formatDateTimeField(field.FormatString);
    default:
        return QString();
    }
}

QString FormatWriter::formatDateTimeField(const QString &pattern) const
{
    const QDateTime dateTime = Util::qDateTimeFromSeconds(m_recordTime).toUTC();
    const qint64 msecs = dateTime.toMSecsSinceEpoch();
    if (pattern == QLatin1String("U"))
        return fixedText(static_cast<double>(msecs) / 1000.0, 3);
    const int milliseconds = dateTime.time().msec();
    if (pattern == QLatin1String("u"))
        return QString::number(milliseconds * 1000);
    const int first = pattern.indexOf(QLatin1Char('z'));
    if (first < 0)
        return dateTime.toString(pattern);
    int digits = 0;
    while (first + digits < pattern.size() && pattern.at(first + digits) == QLatin1Char('z'))
        ++digits;
    // Fewer than three digits truncate, as Qt's own fraction does: a rounded-up fraction
    // would need a carry into seconds that the part before it has already printed.
    QString fraction = zeroPadded(milliseconds, 3);
    if (digits > 3)
        fraction += QString(digits - 3, QLatin1Char('0'));
    else
        fraction.truncate(digits);
    const QString before = first > 0 ? dateTime.toString(pattern.left(first)) : QString();
    return before + fraction;
}

} // namespace Tvl::Decode::Fmt
