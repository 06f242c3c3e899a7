#include "OrvixDrv_Merlin.h"

#include "MerlinControl.h"
#include "MerlinDriverWorker.h"
#include "MerlinOnlineWidget.h"

#include "drivers/positioning/LidarDriverProfiles.h"
#include "drivers/profile/DriverParts.h"

namespace {

PositioningDriverProfile ownProfile()
{
    PositioningDriverProfile p = LidarDriverProfiles::merlin();
    p.makePortControl = &DriverParts::made<Tvl::IO::PortControl, MerlinControl>;
    p.makeWorker = &DriverParts::made<Tvl::OrvixShared::DriverWorkerBase, MerlinDriverWorker>;
    p.onlineWidget = &DriverParts::onlineWidget<MerlinOnlineWidget>;
    return p;
}

} // namespace

OrvixDrv_Merlin::OrvixDrv_Merlin()
    : PositioningDriver(ownProfile())
{ }
