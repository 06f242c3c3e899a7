#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// UTM zone 1 to 60 of a longitude in degrees; a longitude on a zone boundary belongs to the
// zone west of it. Longitudes outside -180..180 wrap around; 0 for a longitude that is not a
// finite number.
int utmZone(double longitude);

// EPSG code of the WGS 84 UTM zone of a position (326zz north, 327zz south); with name given
// also its name, for example "WGS-84/UTM31N".
int utmEpsgForPosition(double latitude, double longitude, QString *name = nullptr);

} // namespace GDALWrapper
} // namespace Tvl
