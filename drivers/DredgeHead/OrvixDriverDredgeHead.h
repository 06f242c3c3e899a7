#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Heights under up to four dredge heads from the multibeam pings, written to its port.
class OrvixDriverDredgeHead : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.DredgeHead" FILE "OrvixDrv_DredgeHead.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverDredgeHead();
};
