#include "mainwindow/FixResultFollowUp.h"

#include "data/results/FixResult.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "math/Point3D.h"
#include "modules/FixGenerator.h"
#include "planning/geolocators/GeoLocator.h"
#include "util/TimeConversion.h"

void followFixResult(Tvl::OrvixShared::FixGenerationSetup &fix, const Tvl::Data::FixResult &result,
    GeoLocatorHandling *geoLocators)
{
    if ((result.fixFlags & FixGenerator::FlagNewFix) == 0)
        return;
    fix.ResetOnNextFix = true;
    fix.NextFixNumber = result.fixNumber + 1;

    constexpr qint32 markedFix
        = FixGenerator::FlagNewFix | FixGenerator::FlagPositionValid | FixGenerator::FlagManualFix;
    if (fix.CreateGeoLocator && geoLocators && (result.fixFlags & markedFix) == markedFix) {
        Tvl::GL::GeoLocator locator;
        locator.setDescription(result.fixLabel());
        locator.setShape(Tvl::Math::Point3D(result.easting, result.northing, result.height));
        locator.setTime(Tvl::Util::qDateTimeFromSeconds(result.time));
        geoLocators->addGeoLocator(locator);
    }
}
