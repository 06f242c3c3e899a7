#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Computes an excavator bucket's or a grab's angle and cylinder length from pitch, distance
// or flow sensors and feeds them back into the acquisition through its own pseudo port.
class OrvixDrv_BucketAngle : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.BucketAngle" FILE "OrvixDrv_BucketAngle.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_BucketAngle();
};
