#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A Leica iCON excavator guidance system polled on a serial line: attitudes of the
// machine's parts, the bucket position and a few auxiliary values.
class OrvixDrv_LeicaIcon : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Leica" FILE "OrvixDrv_LeicaIcon.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_LeicaIcon();
};
