#include "OrvixDriverLivox.h"

#include "LivoxControl.h"
#include "LivoxWorker.h"

#include "drivers/positioning/LidarDriverProfiles.h"
#include "drivers/profile/DriverParts.h"

namespace {

PositioningDriverProfile ownProfile()
{
    PositioningDriverProfile p = LidarDriverProfiles::livox();
    p.makePortControl = &DriverParts::made<Tvl::IO::PortControl, Tvl::Decode::LivoxControl>;
    p.makeWorker = &DriverParts::made<Tvl::OrvixShared::DriverWorkerBase, LivoxWorker>;
    return p;
}

} // namespace

OrvixDriverLivox::OrvixDriverLivox()
    : PositioningDriver(ownProfile())
{ }
