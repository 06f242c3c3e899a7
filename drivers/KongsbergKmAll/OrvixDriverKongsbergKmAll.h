#pragma once

#include "drivers/profile/ProfiledDriver.h"

// The newer Kongsberg EM multibeams, whose processing unit sends KMALL
// datagrams over UDP; split #MRZ and #MWC datagrams are joined before decoding.
// Nothing is sent to the echosounder.
class OrvixDriverKongsbergKmAll : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.KongsbergKmAll" FILE "OrvixDrv_KongsbergKmAll.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverKongsbergKmAll();
};
