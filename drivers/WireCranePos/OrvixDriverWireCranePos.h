#pragma once

#include "drivers/profile/ProfiledDriver.h"

// The lower end of a crane wire as a pseudo USBL sentence, written to its port.
class OrvixDriverWireCranePos : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.WireCranePos" FILE "OrvixDrv_WireCranePos.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverWireCranePos();
};
