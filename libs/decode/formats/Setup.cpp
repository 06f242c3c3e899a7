#include "decode/formats/Setup.h"

#include "util/VariantMapSettings.h"

namespace Tvl::OrvixShared::ItFmt {

Setup::Setup(const QVariantMap &map, const QString &prefix)
{
    fromSettingsMap(map, prefix);
}

void Setup::reset()
{
    *this = Setup();
}

bool Setup::operator==(const Setup &other) const
{
    return AddUnitSuffix == other.AddUnitSuffix && FmtGeo == other.FmtGeo
        && FmtProjectedPosPrecision == other.FmtProjectedPosPrecision
        && FmtVariousPrecision == other.FmtVariousPrecision
        && DecimalSeperator == other.DecimalSeperator
        && ThousandsSeperator == other.ThousandsSeperator && SpeedUnit == other.SpeedUnit
        && SpeedOfSoundUnit == other.SpeedOfSoundUnit && DistanceUnit == other.DistanceUnit
        && TimeZone == other.TimeZone && TimeFormat == other.TimeFormat
        && DateFormat == other.DateFormat;
}

bool Setup::operator!=(const Setup &other) const
{
    return !(*this == other);
}

QVariantMap Setup::toSettingsMap(const QString &prefix) const
{
    QVariantMap map;
    map.insert(prefix + QLatin1String("AddUnitSuffix"), AddUnitSuffix);
    map.insert(prefix + QLatin1String("FmtGeo"), FmtGeo);
    map.insert(prefix + QLatin1String("FmtProjectedPosPrecision"), FmtProjectedPosPrecision);
    map.insert(prefix + QLatin1String("FmtVariousPrecision"), FmtVariousPrecision);
    map.insert(prefix + QLatin1String("DecimalSeperator"), DecimalSeperator);
    map.insert(prefix + QLatin1String("ThousandsSeperator"), ThousandsSeperator);
    map.insert(prefix + QLatin1String("SpeedUnit"), SpeedUnit);
    map.insert(prefix + QLatin1String("SpeedOfSoundUnit"), SpeedOfSoundUnit);
    map.insert(prefix + QLatin1String("DistanceUnit"), DistanceUnit);
    map.insert(prefix + QLatin1String("TimeZone"), TimeZone);
    map.insert(prefix + QLatin1String("TimeFormat"), TimeFormat);
    map.insert(prefix + QLatin1String("DateFormat"), DateFormat);
    return map;
}

bool Setup::fromSettingsMap(const QVariantMap &map, const QString &prefix)
{
    reset();
    const auto value = [&](const char *key) { return map.value(prefix + QLatin1String(key)); };
    if (!map.contains(prefix + QLatin1String("AddUnitSuffix")))
        return false;
    AddUnitSuffix = value("AddUnitSuffix").toBool();
    FmtGeo = value("FmtGeo").toInt();
    FmtProjectedPosPrecision = value("FmtProjectedPosPrecision").toInt();
    FmtVariousPrecision = value("FmtVariousPrecision").toInt();
    DecimalSeperator = value("DecimalSeperator").toInt();
    ThousandsSeperator = value("ThousandsSeperator").toInt();
    SpeedUnit = value("SpeedUnit").toInt();
    const QVariant soundSpeed = value("SpeedOfSoundUnit");
    SpeedOfSoundUnit = soundSpeed.isValid() ? soundSpeed.toInt() : 206;
    DistanceUnit = value("DistanceUnit").toInt();
    TimeZone = value("TimeZone").toInt();
    TimeFormat = value("TimeFormat").toString();
    DateFormat = value("DateFormat").toString();
    return true;
}

void Setup::save(QSettings &settings, const QString &group) const
{
    Util::writeVariantMapSettings(group, toSettingsMap(QString()), settings);
}

bool Setup::load(QSettings &settings, const QString &group)
{
    QVariantMap map;
    Util::readVariantMapSettings(group, map, settings);
    return fromSettingsMap(map, QString());
}

} // namespace Tvl::OrvixShared::ItFmt
