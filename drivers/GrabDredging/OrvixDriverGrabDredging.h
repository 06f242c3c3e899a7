#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Computes a clamshell grab's depth, opening and state from the crane's wire lengths and
// feeds them back into the acquisition as sentences through its own pseudo port.
class OrvixDriverGrabDredging : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.GrabDredging" FILE "OrvixDrv_GrabDredging.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverGrabDredging();
};
