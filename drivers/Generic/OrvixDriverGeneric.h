#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Sensors whose ASCII records the surveyor describes with a format of their own.
class OrvixDriverGeneric : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Generic" FILE "OrvixDrv_Generic.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverGeneric();
};
