#pragma once

#include "drivers/profile/ProfiledDriver.h"

// R2Sonic 20xx multibeams over UDP: bathymetry, snippets and TruePix, the
// multi-part packets joined per ping. Nothing is sent to the sonar.
class OrvixDriverR2Sonic : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.R2Sonic" FILE "OrvixDrv_R2Sonic.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverR2Sonic();
};
