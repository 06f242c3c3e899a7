#include "acquisition/settings/AutoLoggingSetup.h"

#include <QSettings>

namespace Tvl::OrvixShared {

namespace {

template <typename T> void readValue(QSettings &settings, const char *key, T &value)
{
    value = settings.value(QLatin1String(key), value).template value<T>();
}

} // namespace

void AutoLoggingSetup::reset()
{
    *this = AutoLoggingSetup();
}

void AutoLoggingSetup::resetOffsets()
{
    const AutoLoggingSetup defaults;
    UseSOLOffset = defaults.UseSOLOffset;
    SOLOffset = defaults.SOLOffset;
    UseEOLOffset = defaults.UseEOLOffset;
    EOLOffset = defaults.EOLOffset;
    MaxOfftrack = defaults.MaxOfftrack;
    EOLTimeout = defaults.EOLTimeout;
    UseMaxHeadingDiff = defaults.UseMaxHeadingDiff;
    MaxHeadingDiff = defaults.MaxHeadingDiff;
}

bool AutoLoggingSetup::load(QSettings &settings, const QString &group)
{
    reset();
    if (!settings.contains(group + QStringLiteral("/Mode")))
        return false;
    settings.beginGroup(group);
    readValue(settings, "Mode", Mode);
    readValue(settings, "RemoteSystemID", RemoteSystemID);
    readValue(settings, "UseSOLOffset", UseSOLOffset);
    readValue(settings, "SOLOffset", SOLOffset);
    readValue(settings, "UseEOLOffset", UseEOLOffset);
    readValue(settings, "EOLOffset", EOLOffset);
    readValue(settings, "MaxOfftrack", MaxOfftrack);
    readValue(settings, "EOLTimeout", EOLTimeout);
    readValue(settings, "UseMaxHeadingDiff", UseMaxHeadingDiff);
    readValue(settings, "MaxHeadingDiff", MaxHeadingDiff);
    const int count = settings.value(QStringLiteral("AreaGeoLocatorCount"), 0).toInt();
    for (int i = 1; i <= count; ++i)
        areaGeoLocatorIds.insert(
            settings.value(QStringLiteral("AreaGeoLocatorID%1").arg(i), 0).toInt());
    settings.endGroup();
    return true;
}

void AutoLoggingSetup::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Mode"), Mode);
    settings.setValue(QStringLiteral("RemoteSystemID"), RemoteSystemID);
    settings.setValue(QStringLiteral("UseSOLOffset"), UseSOLOffset);
    settings.setValue(QStringLiteral("SOLOffset"), SOLOffset);
    settings.setValue(QStringLiteral("UseEOLOffset"), UseEOLOffset);
    settings.setValue(QStringLiteral("EOLOffset"), EOLOffset);
    settings.setValue(QStringLiteral("MaxOfftrack"), MaxOfftrack);
    settings.setValue(QStringLiteral("EOLTimeout"), EOLTimeout);
    settings.setValue(QStringLiteral("UseMaxHeadingDiff"), UseMaxHeadingDiff);
    settings.setValue(QStringLiteral("MaxHeadingDiff"), MaxHeadingDiff);
    settings.setValue(
        QStringLiteral("AreaGeoLocatorCount"), static_cast<int>(areaGeoLocatorIds.size()));
    int i = 1;
    for (const qint32 id : areaGeoLocatorIds)
        settings.setValue(QStringLiteral("AreaGeoLocatorID%1").arg(i++), id);
    settings.endGroup();
}

QString AutoLoggingSetup::modeName(qint32 mode)
{
    switch (mode) {
    case ModeNotUsed:
        return QStringLiteral("<Not Used>");
    case ModeRemote:
        return QStringLiteral("REMOTE - ");
    case ModePlannedLine:
        return QStringLiteral("Active Planned Line");
    case ModeArea:
        return QStringLiteral("By Area (GeoLocators)");
    default:
        return QStringLiteral("???");
    }
}

QString AutoLoggingSetup::modeLetter(qint32 mode)
{
    switch (mode) {
    case ModeNotUsed:
        return QString();
    case ModeRemote:
        return QStringLiteral("R");
    case ModePlannedLine:
        return QStringLiteral("L");
    case ModeArea:
        return QStringLiteral("A");
    default:
        return QStringLiteral("?");
    }
}

bool AutoLoggingSetup::operator==(const AutoLoggingSetup &other) const
{
    return Mode == other.Mode && RemoteSystemID == other.RemoteSystemID
        && UseSOLOffset == other.UseSOLOffset && SOLOffset == other.SOLOffset
        && UseEOLOffset == other.UseEOLOffset && EOLOffset == other.EOLOffset
        && MaxOfftrack == other.MaxOfftrack && EOLTimeout == other.EOLTimeout
        && UseMaxHeadingDiff == other.UseMaxHeadingDiff && MaxHeadingDiff == other.MaxHeadingDiff
        && areaGeoLocatorIds == other.areaGeoLocatorIds;
}

} // namespace Tvl::OrvixShared
