#include "geodesy/UtmZone.h"

#include <cmath>

namespace Tvl {
namespace GDALWrapper {

int utmZone(double longitude)
{
    if (!std::isfinite(longitude))
        return 0;
    // The ceiling puts a boundary into the western zone; -180 is that boundary too, of zone 60.
    const double zone = std::ceil((longitude + 180.0) / 6.0);
    double wrapped = std::fmod(zone - 1.0, 60.0);
    if (wrapped < 0.0)
        wrapped += 60.0;
    return static_cast<int>(wrapped) + 1;
}

int utmEpsgForPosition(double latitude, double longitude, QString *name)
{
    const int zone = utmZone(longitude);
    const bool north = latitude >= 0.0;
    if (name != nullptr)
        *name = QStringLiteral("WGS-84/UTM%1%2")
                    .arg(zone)
                    .arg(north ? QLatin1Char('N') : QLatin1Char('S'));
    return (north ? 32600 : 32700) + zone;
}

} // namespace GDALWrapper
} // namespace Tvl
