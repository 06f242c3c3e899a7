#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Beam and raw sensor data that the Imagenex software sends as 83P or D1P over UDP.
class OrvixDriverImagenex : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Imagenex" FILE "OrvixDrv_Imagenex.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverImagenex();
};
