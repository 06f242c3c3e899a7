#pragma once

#include "drivers/profile/ProfiledDriver.h"

// The sentences of a Leica machine-control computer on a dredger: antenna and prism
// positions, machine attitude and bucket data, read over UDP.
class OrvixDrv_LeicaLMCDredging : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.LeicaLMCDredging" FILE "OrvixDrv_LeicaLMCDredging.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_LeicaLMCDredging();
};
