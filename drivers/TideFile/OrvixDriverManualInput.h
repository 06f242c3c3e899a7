#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Tide from a table file, published through the device's own UDP port as a
// manual-input sentence. The class shares its name with the manual input
// driver's; each plug-in keeps it to itself.
class OrvixDriverManualInput : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.TideFile" FILE "OrvixDrv_TideFile.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverManualInput();
};
