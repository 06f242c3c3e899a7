#pragma once

#include "drivers/profile/ProfiledDriver.h"

// US Digital absolute encoders and inclinometers polled on an SEI bus behind a serial
// port: pitch and roll pairs as motion data, the other channels as auxiliary angles.
class OrvixDrv_USDigitalSEI : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.USDigitalSEI" FILE "OrvixDrv_USDigitalSEI.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_USDigitalSEI();
};
