#pragma once

#include "drivers/profile/ProfiledDriver.h"

// An Advantech ADAM analog-input module polled on a serial line.
class OrvixDrv_AdvantechAdam : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.AdvantechAdam" FILE "OrvixDrv_AdvantechAdam.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_AdvantechAdam();
};
