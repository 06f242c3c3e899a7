#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Septentrio GNSS receivers sending SBF blocks over TCP; on an active
// connection the driver switches on the blocks it decodes.
class OrvixDrv_Septentrio : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Septentrio" FILE "OrvixDrv_Septentrio.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_Septentrio();
};
