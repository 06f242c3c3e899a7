#include "planning/geolocators/GeoLocLineCodec.h"

#include "decode/formats/FieldNumber.h"
#include "decode/formats/FormatWriter.h"
#include "decode/formats/NumberFormat.h"
#include "decode/formats/SeparatorRegExp.h"
#include "math/ScalarMath.h"
#include "planning/geolocators/GeoLocator.h"
#include "util/TimeText.h"

#include <cmath>

namespace Tvl::GL {

namespace {

enum Item : int32_t
{
    SystemName = 100,
    Comment = 101,
    Name = 102,
    TimeOfDay = 508,
    Date = 509,
    Easting = 603,
    Northing = 604,
    Height = 605,
    DistanceAlong = 613,
    DistanceAcross = 614,
    Mp = 615,
    Type = 1500,
    Meta1 = 1501,
    Meta5 = 1505
};

constexpr int32_t wgs84Option = 2;

bool isNumeric(const Decode::Fmt::FieldDef &field)
{
    return field.DataType == 2 || field.DataType == 6;
}

QChar separatorChar(const Decode::Fmt::FormatDef &format)
{
    return format.Separator.isEmpty() ? QLatin1Char(',') : format.Separator.at(0);
}

} // namespace

void GeoLocLineCodec::setFormat(const Decode::Fmt::FormatDef &format)
{
    m_format = format;
    m_terminator = format.Terminator.toLatin1();
    m_needsTransform = format.usesWgs84Option();
}

QStringList GeoLocLineCodec::split(const QString &line) const
{
    const QChar separator = separatorChar(m_format);
    const auto empties
        = separator == QLatin1Char(',') ? Qt::KeepEmptyParts : Qt::SkipEmptyParts;
    if (m_format.Separator2Used || m_format.Separator3Used)
        return line.split(Decode::Fmt::separatorRegExp(m_format), empties);
    return line.split(separator, empties, Qt::CaseSensitive);
}

bool GeoLocLineCodec::decodeLine(const QString &line, GeoLocator &locator)
{
    m_lineTime = QDateTime();
    m_lineTime.setTimeSpec(Qt::UTC);
    const QStringList parts = split(line);
    if (m_format.fields.isEmpty() || parts.size() < m_format.fields.size())
        return false;
    bool taken = false;
    for (int i = 0; i < m_format.fields.size(); ++i)
        taken = decodeField(parts.at(i), m_format.fields.at(i), locator) || taken;
    if (!taken)
        return false;
    if (!m_lineTime.isNull()) {
        const qint64 shift = static_cast<qint64>(std::trunc(m_format.timeOffset()));
        QDateTime time = m_lineTime.addSecs(-shift);
        time.setTimeSpec(Qt::UTC);
        locator.setTime(time);
    }
    if (m_needsTransform && m_transform) {
        Math::Point3D point = locator.firstVertex();
        m_transform->transform(point);
        locator.setShape(point);
    }
    return true;
}

bool GeoLocLineCodec::decodeField(
    const QString &text, const Decode::Fmt::FieldDef &field, GeoLocator &locator)
{
    return isNumeric(field) ? decodeNumber(text, field, locator) : decodeText(text, field, locator);
}

bool GeoLocLineCodec::decodeNumber(
    const QString &text, const Decode::Fmt::FieldDef &field, GeoLocator &locator)
{
    bool converted = false;
    const double number = Decode::Fmt::readFieldNumber(text, field, converted);
    // A number that did not read still stores the offset.
    const double value = Math::scaleAndOffset(number, field.CmO, field.ScaleFactor);
    switch (field.FieldType) {
    case Easting:
    case Northing:
    case Height: {
        Math::Point3D point = locator.position();
        if (field.FieldType == Easting)
            point.x = value;
        else if (field.FieldType == Northing)
            point.y = value;
        else
            point.z = value;
        locator.setShape(point);
        break;
    }
    case DistanceAcross:
        locator.setMeanDeltaX(value);
        break;
    case Mp:
        locator.setMeanMp(value);
        break;
    case Type:
        locator.setType(static_cast<int32_t>(std::trunc(value)));
        break;
    default:
        break;
    }
    return converted;
}

bool GeoLocLineCodec::decodeText(
    const QString &source, const Decode::Fmt::FieldDef &field, GeoLocator &locator)
{
    const QString text
        = field.translateTable.name().isEmpty() ? source : field.translateTable.decode(source);
    switch (field.FieldType) {
    case SystemName:
    case Name:
        // A name alone makes no geo-locator.
        locator.setDescription(text);
        return false;
    case TimeOfDay: {
        const QTime time = Util::parseTime(text, field.FormatString);
        if (time.isValid())
            m_lineTime.setTime(time);
        return time.isValid();
    }
    case Date: {
        const QDate parsed = QDate::fromString(text, field.FormatString);
        if (!parsed.isValid())
            return false;
        const QDate date = Util::dateFromShortYear(parsed.year(), parsed.month(), parsed.day());
        if (!date.isValid())
            return false;
        m_lineTime.setDate(date);
        return true;
    }
    default:
        if (field.FieldType >= Meta1 && field.FieldType <= Meta5) {
            locator.setMetaValue(field.FieldType - Meta1, text);
            return true;
        }
        return false;
    }
}

QVariant GeoLocLineCodec::valueOf(
    const Decode::Fmt::FieldDef &field, const GeoLocator &locator) const
{
    const bool wgs84 = field.FieldOption == wgs84Option;
    switch (field.FieldType) {
    case SystemName:
    case Name:
        return locator.description();
    case TimeOfDay:
    case Date:
        return locator.time();
    case Easting:
        return wgs84 ? m_wgs84.x : locator.position().x;
    case Northing:
        return wgs84 ? m_wgs84.y : locator.position().y;
    case Height:
        return wgs84 ? m_wgs84.z : locator.position().z;
    case DistanceAlong:
    case Mp:
        return locator.meanMp();
    case DistanceAcross:
        return locator.meanDeltaX();
    case Type:
        return static_cast<uint32_t>(locator.type());
    default:
        if (field.FieldType >= Meta1 && field.FieldType <= Meta5)
            return locator.metaValue(field.FieldType - Meta1).toString();
        return QVariant();
    }
}

QByteArray GeoLocLineCodec::encodeLine(const GeoLocator &locator)
{
    m_wgs84 = Math::Point3D();
    m_wgs84Done = false;
    const char separator = separatorChar(m_format).toLatin1();
    QByteArray line;
    for (int i = 0; i < m_format.fields.size(); ++i) {
        line += encodeField(m_format.fields.at(i), locator);
        line += i + 1 == m_format.fields.size() ? m_terminator : QByteArray(1, separator);
    }
    return line;
}

QByteArray GeoLocLineCodec::encodeField(
    const Decode::Fmt::FieldDef &field, const GeoLocator &locator)
{
    // At most one transformation per line.
    if (m_needsTransform && m_transform && !m_wgs84Done) {
        m_wgs84 = locator.firstVertex();
        m_transform->inverseTransform(m_wgs84);
        m_wgs84Done = true;
    }
    const QVariant value = valueOf(field, locator);
    QString text;
    switch (field.DataType) {
    case 2:
        text = Decode::Fmt::formatNumberPattern(field.FormatString,
            Math::scaleAndOffset(value.toDouble(), field.CmO, field.ScaleFactor));
        break;
    case 6:
        text = Decode::Fmt::formatCoordinate(
            Math::scaleAndOffset(value.toDouble(), field.CmO, field.ScaleFactor), field);
        break;
    case 10:
        if (field.FieldType == Comment) {
            text = field.FormatString;
        } else {
            text = value.toString();
            if (!m_format.Separator.isEmpty())
                text.replace(m_format.Separator, QStringLiteral("_"));
        }
        break;
    case 14:
    case 15: {
        QDateTime time = value.toDateTime().toUTC();
        const qint64 shift = static_cast<qint64>(std::trunc(field.CmO));
        if (shift != 0)
            time = time.addSecs(shift);
        if (time.isValid())
            text = Util::formatDateTime(time, field.FormatString);
        break;
    }
    default:
        break;
    }
    return text.toLatin1();
}

} // namespace Tvl::GL
