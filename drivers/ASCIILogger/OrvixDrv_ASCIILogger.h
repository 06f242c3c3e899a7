#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Logs selected data to ASCII text files as a device of the survey configuration.
class OrvixDrv_ASCIILogger : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.ASCIILogger" FILE "OrvixDrv_ASCIILogger.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_ASCIILogger();
};
