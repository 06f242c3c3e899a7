#pragma once

#include "DroneControlSetup.h"

#include "acquisition/packetizers/DataMessage.h"

#include <QByteArray>

#include <vector>

class IOPortControl;
namespace Tvl::Planning {
class PlannedLine;
}

// A vehicle protocol behind the drone control's port control.
class PortControlCoreBase
{
public:
    PortControlCoreBase(const DroneControlSetup &setup, IOPortControl *owner);
    virtual ~PortControlCoreBase();

    // Sets pass when a packet holds telemetry for the decoder; replies go out on their own.
    virtual QByteArray processPackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass)
        = 0;
    // On every connection change.
    virtual void resetState() = 0;
    virtual void toggleArm() = 0;
    virtual void setRoute(const Tvl::Planning::PlannedLine &line, bool autoStart) = 0;
    virtual void setAutoMode(bool on) = 0;
    virtual void requestLoiter() = 0;

protected:
    PortControlCoreBase(const PortControlCoreBase &) = delete;
    PortControlCoreBase &operator=(const PortControlCoreBase &) = delete;

    DroneControlSetup m_setup;
    // Owns the core.
    IOPortControl *m_owner;
};
