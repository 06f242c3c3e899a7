#include "OrvixDriverOuster.h"

#include "OusterSetupWidget.h"

#include "drivers/positioning/LidarDriverProfiles.h"
#include "drivers/profile/DriverParts.h"

namespace {

PositioningDriverProfile ownProfile()
{
    PositioningDriverProfile p = LidarDriverProfiles::ouster();
    p.setupWidget = &DriverParts::setupWidget<OusterSetupWidget>;
    return p;
}

} // namespace

OrvixDriverOuster::OrvixDriverOuster()
    : PositioningDriver(ownProfile())
{ }
