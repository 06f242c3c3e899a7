#pragma once

#include "drivers/profile/ProfiledDriver.h"

// MGB-Tech machine-control receivers: their sensors' CAN frames as "$CAN" sentences on
// a serial line, read as attitude and auxiliary angles.
class OrvixDrv_MGBMachineCtrl : public ProfiledDriver
{
    Q_OBJECT
    // The same identifier as the iCON plug-in: the host tells drivers apart by their key.
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Leica" FILE "OrvixDrv_MGBMachineCtrl.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_MGBMachineCtrl();
};
