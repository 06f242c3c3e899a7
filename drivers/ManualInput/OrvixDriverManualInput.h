#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Values typed by the operator while online, published through the device's
// own UDP port as manual-input sentences.
class OrvixDriverManualInput : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.ManualInput" FILE "OrvixDrv_ManualInput.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverManualInput();
};
