#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Sends user-defined ASCII output streams to a port.
class OrvixDrv_GenericOutput : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.GenOut" FILE "OrvixDrv_GenericOutput.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_GenericOutput();
};
