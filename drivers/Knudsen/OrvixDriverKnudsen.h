#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Knudsen echosounders and pingers over TCP: echograms, soundings, position,
// motion and event marks; the sounder's requests are answered.
class OrvixDriverKnudsen : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Knudsen" FILE "OrvixDrv_Knudsen.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverKnudsen();
};
