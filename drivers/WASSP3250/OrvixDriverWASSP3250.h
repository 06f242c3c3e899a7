#pragma once

#include "drivers/profile/ProfiledDriver.h"

// The older WASSP WMB-3250 over TCP, receive only: its parameters are set
// with the maker's software.
class OrvixDriverWASSP3250 : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.WASSP3250" FILE "OrvixDrv_WASSP3250.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverWASSP3250();
};
