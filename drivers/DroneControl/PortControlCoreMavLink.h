#pragma once

#include "PortControlCoreBase.h"

#include "decode/parsers/MavLinkFrameParser.h"
#include "decode/parsers/MavLinkFrameWriter.h"
#include "math/PolyLine3D.h"

#include <array>

// MAVLink 2 with an ArduPilot-type vehicle: follows its heartbeats and status, picks the
// telemetry for the decoder, uploads a route as a mission (clear, count, the items the vehicle
// asks for) and sends the arming, mode and loiter commands. Nothing is repeated and nothing
// waits: the vehicle drives the upload, refusals are logged.
class PortControlCoreMavLink : public PortControlCoreBase
{
public:
    static constexpr quint8 ownSystemId = 255;
    static constexpr quint8 missionComponentId = 1;
    static constexpr float acceptanceRadius = 2.0F;

    PortControlCoreMavLink(const DroneControlSetup &setup, IOPortControl *owner);
    ~PortControlCoreMavLink() override;

    QByteArray processPackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass) override;
    void resetState() override;
    void toggleArm() override;
    // The line's vertices are longitude, latitude and height.
    void setRoute(const Tvl::Planning::PlannedLine &line, bool autoStart) override;
    void setAutoMode(bool on) override;
    void requestLoiter() override;

    int targetSystem() const { return m_targetSystem; }
    int targetComponent() const { return m_targetComponent; }
    quint32 heartbeatCounter() const { return m_heartbeatCounter; }
    bool isClearPending() const { return m_clearPending; }
    const Tvl::Math::PolyLine3D &route() const { return m_route; }

private:
    void handleFrame(const Tvl::Decode::MavLinkFrame &frame, bool &pass);
    void takeHeartbeat(const Tvl::Decode::MavLinkFrame &frame);
    void handleMissionAck(quint8 type);
    void handleCommandAck(const QByteArray &payload);
    void sendMessage(quint32 messageId, const QByteArray &payload, quint8 componentId);
    void publishStatus();
    void sendMissionItem(int seq);
    void requestClearMission();
    void sendMissionCount();
    void startMission();
    void sendCommand(quint16 command, const std::array<float, 7> &params);

    int m_targetSystem = 0;
    int m_targetComponent = 0;
    QByteArray m_lastHeartbeat;
    QByteArray m_lastSystemStatus;
    quint32 m_heartbeatCounter = 0;
    // Source component of COMMAND_LONG.
    quint8 m_commandComponentId = 0;
    bool m_clearPending = false;
    bool m_autoStart = false;
    Tvl::Math::PolyLine3D m_route;
    Tvl::Decode::MavLinkFrameParser m_parser;
    Tvl::Decode::MavLinkFrameWriter m_writer;
};
