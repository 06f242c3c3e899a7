#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A Moxa ioLogik E1200 module: its inputs as auxiliary values, its outputs driven from
// values on the bus.
class OrvixDriverMoxaIoLogik : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.MoxaIoLogik" FILE "OrvixDrv_MoxaIoLogik.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverMoxaIoLogik();
};
