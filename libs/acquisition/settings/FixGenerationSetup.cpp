#include "acquisition/settings/FixGenerationSetup.h"

#include <QSettings>

namespace Tvl::OrvixShared {

void FixGenerationSetup::load(QSettings &settings)
{
    *this = FixGenerationSetup();
    FixMethod = settings.value(QStringLiteral("FixMethod"), FixMethod).toInt();
    FixInterval = settings.value(QStringLiteral("FixInterval"), FixInterval).toDouble();
    FixIncrement = settings.value(QStringLiteral("FixIncrement"), FixIncrement).toInt();
    ExternalFixSystemID
        = settings.value(QStringLiteral("ExternalFixSystemID"), ExternalFixSystemID).toInt();
    BeepOnFix = settings.value(QStringLiteral("BeepOnFix"), BeepOnFix).toBool();
    CreateGeoLocator
        = settings.value(QStringLiteral("CreateGeoLocator"), CreateGeoLocator).toBool();
    ResetOnNextFix = settings.value(QStringLiteral("ResetOnNextFix"), ResetOnNextFix).toBool();
    NextFixNumber = settings.value(QStringLiteral("NextFixNumber"), NextFixNumber).toInt();
}

void FixGenerationSetup::save(QSettings &settings) const
{
    settings.setValue(QStringLiteral("FixMethod"), FixMethod);
    settings.setValue(QStringLiteral("FixInterval"), FixInterval);
    settings.setValue(QStringLiteral("FixIncrement"), FixIncrement);
    settings.setValue(QStringLiteral("ExternalFixSystemID"), ExternalFixSystemID);
    settings.setValue(QStringLiteral("BeepOnFix"), BeepOnFix);
    settings.setValue(QStringLiteral("CreateGeoLocator"), CreateGeoLocator);
    settings.setValue(QStringLiteral("ResetOnNextFix"), ResetOnNextFix);
    settings.setValue(QStringLiteral("NextFixNumber"), NextFixNumber);
}

bool FixGenerationSetup::operator==(const FixGenerationSetup &other) const
{
    return FixMethod == other.FixMethod && FixInterval == other.FixInterval
        && FixIncrement == other.FixIncrement && ExternalFixSystemID == other.ExternalFixSystemID
        && BeepOnFix == other.BeepOnFix && CreateGeoLocator == other.CreateGeoLocator
        && ResetOnNextFix == other.ResetOnNextFix && NextFixNumber == other.NextFixNumber;
}

} // namespace Tvl::OrvixShared
