#pragma once

#include "math/Point3D.h"

// A helper program run as a child process that reads lines from its standard
// input (the NTRIP client).
class IExternalProcess
{
public:
    virtual ~IExternalProcess();
    virtual bool isRunning() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Position: x longitude, y latitude, z height.
    virtual void sendPosition(int number, double time, const Tvl::Math::Point3D &position) = 0;
    virtual void sendKeepAlive() = 0;
};
