#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A simulated vessel with position, motion, multibeam and four single-beam
// channels, for running Orvix without sensors.
class OrvixDriverSimulation : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Simulation" FILE "OrvixDrv_Simulation.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverSimulation();
};
