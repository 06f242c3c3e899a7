#include "OrvixDriverTeledyneE20.h"

#include "drivers/seabat7k/Seabat7KControl.h"
#include "drivers/seabat7k/Seabat7KSettings.h"

#include "drivers/positioning/SoundingDriverProfiles.h"
#include "drivers/profile/DriverParts.h"

namespace {

// The subscription of the series 10000 sonars.
QVariantMap subscription()
{
    Seabat7KSettings settings;
    settings.setSeries10000Defaults();
    return settings.toMap();
}

PositioningDriverProfile ownProfile()
{
    PositioningDriverProfile p = SoundingDriverProfiles::teledyneE20();
    p.detailedSettings = &subscription;
    p.makePortControl = &DriverParts::made<Tvl::IO::PortControl, Tvl::Decode::Seabat7KControl>;
    return p;
}

} // namespace

OrvixDriverTeledyneE20::OrvixDriverTeledyneE20()
    : PositioningDriver(ownProfile())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(TeledyneE20);
}
