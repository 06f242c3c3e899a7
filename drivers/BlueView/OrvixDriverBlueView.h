#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A Teledyne BlueView profiler's 7K records over UDP, received passively.
class OrvixDriverBlueView : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.BlueView" FILE "OrvixDrv_BlueView.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverBlueView();
};
