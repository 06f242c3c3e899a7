#include "OrvixDriverOdomEchotracMk3.h"

#include "OdomMk3SetupWidget.h"
#include "OdomMk3Worker.h"

#include "drivers/positioning/SoundingDriverProfiles.h"
#include "drivers/profile/DriverParts.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

PositioningDriverProfile ownProfile()
{
    PositioningDriverProfile p = SoundingDriverProfiles::odomEchotracMk3();
    p.makeWorker = &DriverParts::made<Tvl::OrvixShared::DriverWorkerBase, OdomMk3Worker>;
    p.setupWidget = &DriverParts::setupWidget<OdomMk3SetupWidget>;
    return p;
}

} // namespace

OrvixDriverOdomEchotracMk3::OrvixDriverOdomEchotracMk3()
    : PositioningDriver(ownProfile())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(OdomEchotracMk3);
}
