#include "acquisition/settings/AutoLoggingSetup.h"

#include "util/IniSettings.h"
#include "util/SettingsFieldList.h"

#include <QSettings>

namespace Tvl::OrvixShared {

namespace {

const Util::SettingsFieldList<AutoLoggingSetup> &fields()
{
    using A = AutoLoggingSetup;
    static const auto list = Util::SettingsFieldList<A>()
                                 .add(QStringLiteral("Mode"), &A::Mode)
                                 .add(QStringLiteral("RemoteSystemID"), &A::RemoteSystemID)
                                 .add(QStringLiteral("UseSOLOffset"), &A::UseSOLOffset)
                                 .add(QStringLiteral("SOLOffset"), &A::SOLOffset)
                                 .add(QStringLiteral("UseEOLOffset"), &A::UseEOLOffset)
                                 .add(QStringLiteral("EOLOffset"), &A::EOLOffset)
                                 .add(QStringLiteral("MaxOfftrack"), &A::MaxOfftrack)
                                 .add(QStringLiteral("EOLTimeout"), &A::EOLTimeout)
                                 .add(QStringLiteral("UseMaxHeadingDiff"), &A::UseMaxHeadingDiff)
                                 .add(QStringLiteral("MaxHeadingDiff"), &A::MaxHeadingDiff);
    return list;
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
    fields().load(settings, *this);
    for (const int i :
        Tvl::Util::countedNumbers(settings.value(QStringLiteral("AreaGeoLocatorCount"), 0).toInt(),
            settings.childKeys(), QStringLiteral("AreaGeoLocatorID")))
        areaGeoLocatorIds.insert(
            settings.value(QStringLiteral("AreaGeoLocatorID%1").arg(i), 0).toInt());
    settings.endGroup();
    return true;
}

void AutoLoggingSetup::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    fields().save(settings, *this);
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
    return fields().equal(*this, other) && areaGeoLocatorIds == other.areaGeoLocatorIds;
}

} // namespace Tvl::OrvixShared
