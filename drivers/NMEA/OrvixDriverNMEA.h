#pragma once

#include "drivers/profile/ProfiledDriver.h"

#include <QObject>

// The driver of NMEA 0183 and NMEA-like proprietary sentences on a serial, TCP or
// UDP port. One sentence type per system kind can be chosen in its setup widget.
class OrvixDriverNMEA : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.QINSy" FILE "OrvixDrv_NMEA.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverNMEA();
};
