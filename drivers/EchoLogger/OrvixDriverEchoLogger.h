#pragma once

#include "drivers/positioning/PositioningDriver.h"

// EchoLogger echosounders on a serial line, in binary or ASCII output mode as
// the device's set-up says.
class OrvixDriverEchoLogger : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.EchoLogger" FILE "OrvixDrv_EchoLogger.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverEchoLogger();
};
