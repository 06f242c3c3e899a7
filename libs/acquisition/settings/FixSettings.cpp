#include "acquisition/settings/FixSettings.h"

#include <QSettings>

namespace Tvl::OrvixShared {

void FixSettings::load(QSettings &settings)
{
    *this = FixSettings();
    method = settings.value(QStringLiteral("FixMethod"), method).toInt();
    interval = settings.value(QStringLiteral("FixInterval"), interval).toDouble();
    increment = settings.value(QStringLiteral("FixIncrement"), increment).toInt();
    externalFixSystemId
        = settings.value(QStringLiteral("ExternalFixSystemID"), externalFixSystemId).toInt();
    beepOnFix = settings.value(QStringLiteral("BeepOnFix"), beepOnFix).toBool();
    createGeoLocator
        = settings.value(QStringLiteral("CreateGeoLocator"), createGeoLocator).toBool();
    resetOnNextFix = settings.value(QStringLiteral("ResetOnNextFix"), resetOnNextFix).toBool();
    nextFixNumber = settings.value(QStringLiteral("NextFixNumber"), nextFixNumber).toInt();
}

void FixSettings::save(QSettings &settings) const
{
    settings.setValue(QStringLiteral("FixMethod"), method);
    settings.setValue(QStringLiteral("FixInterval"), interval);
    settings.setValue(QStringLiteral("FixIncrement"), increment);
    settings.setValue(QStringLiteral("ExternalFixSystemID"), externalFixSystemId);
    settings.setValue(QStringLiteral("BeepOnFix"), beepOnFix);
    settings.setValue(QStringLiteral("CreateGeoLocator"), createGeoLocator);
    settings.setValue(QStringLiteral("ResetOnNextFix"), resetOnNextFix);
    settings.setValue(QStringLiteral("NextFixNumber"), nextFixNumber);
}

bool FixSettings::operator==(const FixSettings &other) const
{
    return method == other.method && interval == other.interval && increment == other.increment
        && externalFixSystemId == other.externalFixSystemId && beepOnFix == other.beepOnFix
        && createGeoLocator == other.createGeoLocator && resetOnNextFix == other.resetOnNextFix
        && nextFixNumber == other.nextFixNumber;
}

} // namespace Tvl::OrvixShared
