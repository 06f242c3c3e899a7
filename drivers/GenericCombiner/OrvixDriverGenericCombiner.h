#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A system made of other systems' observations, manual values or zeros.
class OrvixDriverGenericCombiner : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.GenericCombiner" FILE "OrvixDrv_GenericCombiner.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverGenericCombiner();
};
