#pragma once

namespace ClockSync {

// One observation of the time reference.
struct ClockSample
{
    // Seconds since start-up at which the packet or reply was received.
    double localSeconds = 0.0;
    // The true time of that moment by the reference, seconds since 1970 UTC.
    double referenceTime = 0.0;
    // The process clock's stamp of the same moment, seconds since 1970 UTC.
    double timeTag = 0.0;
    bool used = true;
    // Deviation from the current fit, seconds.
    double residual = 0.0;
};

} // namespace ClockSync
