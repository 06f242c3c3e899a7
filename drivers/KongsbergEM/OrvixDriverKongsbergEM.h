#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Kongsberg EM .all datagrams over UDP, one packet per datagram; receive only.
class OrvixDriverKongsbergEM : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.KongsbergEM" FILE "OrvixDrv_KongsbergEM.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverKongsbergEM();
};
