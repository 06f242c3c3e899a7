#pragma once

#include "planning/geolocators/GeoLocator.h"

#include <QString>

namespace Tvl::GL {

// One line of the geo-locator file in the current version, with its CR LF. The
// format has no escaping: ";" and line breaks are left out of the texts.
QString formatGeoLocatorRecord(const GeoLocator &item);
// A geo-locator from one data line of a file of that version; without vertices
// when the line has too few fields or its vertex count does not match them.
GeoLocator parseGeoLocatorRecord(const QString &line, int version);

} // namespace Tvl::GL
