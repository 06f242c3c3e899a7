#pragma once

#include "acquisition/settings/FixGenerationSetup.h"

class GeoLocatorHandling;
namespace Tvl::Data {
class FixResult;
}

// What the main window makes of a new fix: the numbering goes on from it (the set-up is sent
// with the next settings and stored with them), and with the option a manual fix that has a
// position is marked by a geo-locator named after it. The once-a-second repeat of the last fix
// changes nothing, so that a number set in the preferences is not taken back by a repeat.
void followFixResult(Tvl::OrvixShared::FixGenerationSetup &fix, const Tvl::Data::FixResult &result,
    GeoLocatorHandling *geoLocators);
