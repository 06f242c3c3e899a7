#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Switches wired to the handshake lines of a serial port, as generic values.
class OrvixDrv_SerialSwitch : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.SerialSwitch" FILE "OrvixDrv_SerialSwitch.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_SerialSwitch();
};
