#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A Pico MB-120, MB-130 or MB-140 multibeam over UDP; the online widget's
// settings reach the sonar as register words.
class OrvixDrv_PicoMB : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.PicoMB" FILE "OrvixDrv_PicoMB.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_PicoMB();
};
