#include "PortControlCoreMavLink.h"

#include "DroneStatus.h"
#include "IOPortControl.h"

#include "planning/lines/PlannedLine.h"

#include <QDataStream>
#include <QThread>

namespace {

// Message ids of the MAVLink common set.
constexpr quint32 msgHeartbeat = 0;
constexpr quint32 msgSysStatus = 1;
constexpr quint32 msgAttitude = 30;
constexpr quint32 msgGlobalPositionInt = 33;
constexpr quint32 msgMissionItem = 39;
constexpr quint32 msgMissionRequest = 40;
constexpr quint32 msgMissionCount = 44;
constexpr quint32 msgMissionClearAll = 45;
constexpr quint32 msgMissionAck = 47;
constexpr quint32 msgMissionRequestInt = 51;
constexpr quint32 msgCommandLong = 76;
constexpr quint32 msgCommandAck = 77;
constexpr quint32 msgDistanceSensor = 132;
constexpr quint32 msgAltitude = 141;
constexpr quint32 msgRangefinder = 173;
constexpr quint32 msgAhrs2 = 178;
constexpr quint32 msgStatusText = 253;

constexpr int heartbeatLength = 9;
constexpr int systemStatusLength = 31;
constexpr int batteryRemainingOffset = 30;
constexpr int statusTextOffset = 1;
constexpr int statusTextLength = 50;
// A ground station's heartbeat.
constexpr quint8 autopilotInvalid = 8;

constexpr quint16 cmdNavWaypoint = 16;
constexpr quint16 cmdNavLoiterUnlimited = 17;
constexpr quint16 cmdDoSetMode = 176;
constexpr quint16 cmdMissionStart = 300;
constexpr quint16 cmdComponentArmDisarm = 400;
constexpr float armForceless = 21196.0F;

constexpr quint8 missionAccepted = 0;
constexpr quint8 missionError = 1;

// Little-endian payload building and reading, as the wire order asks.
class Payload
{
public:
    Payload()
        : m_stream(&m_bytes, QIODevice::WriteOnly)
    {
        m_stream.setByteOrder(QDataStream::LittleEndian);
        m_stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    }
    Payload &f32(float value)
    {
        m_stream << value;
        return *this;
    }
    Payload &u16(quint16 value)
    {
        m_stream << value;
        return *this;
    }
    Payload &u8(quint8 value)
    {
        m_stream << value;
        return *this;
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

// Missing trailing bytes (a MAVLink 2 payload loses its zeros) read as zero.
QByteArray padded(const QByteArray &payload, int length)
{
    QByteArray bytes = payload.left(length);
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

quint16 u16At(const QByteArray &bytes, int offset)
{
    return quint16(quint8(bytes[offset]) | (quint16(quint8(bytes[offset + 1])) << 8));
}

qint32 i32At(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | quint8(bytes[offset + i]);
    }
    return qint32(value);
}

} // namespace

PortControlCoreMavLink::PortControlCoreMavLink(const DroneControlSetup &setup, IOPortControl *owner)
    : PortControlCoreBase(setup, owner)
    , m_lastHeartbeat(heartbeatLength, '\0')
    , m_lastSystemStatus(systemStatusLength, '\0')
    , m_writer(ownSystemId, missionComponentId)
{
    m_lastSystemStatus[batteryRemainingOffset] = char(-1);
    IOPortControl::logInfo(QStringLiteral("MavLink Control Startup"));
}

PortControlCoreMavLink::~PortControlCoreMavLink() = default;

QByteArray PortControlCoreMavLink::processPackets(
    const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass)
{
    for (const Tvl::IO::DataMessage_Ptr &packet : packets) {
        if (!packet) {
            continue;
        }
        const auto frames = m_parser.feed(
            reinterpret_cast<const char *>(packet->bytes.data()), qint64(packet->bytes.size()));
        for (const Tvl::Decode::MavLinkFrame &frame : frames) {
            handleFrame(frame, pass);
        }
    }
    return {};
}

void PortControlCoreMavLink::handleFrame(const Tvl::Decode::MavLinkFrame &frame, bool &pass)
{
    switch (frame.messageId) {
    case msgHeartbeat:
        takeHeartbeat(frame);
        break;
    case msgSysStatus:
        m_lastSystemStatus = padded(frame.payload, systemStatusLength);
        break;
    case msgAttitude:
    case msgGlobalPositionInt:
    case msgDistanceSensor:
    case msgAltitude:
    case msgRangefinder:
    case msgAhrs2:
        pass = true;
        break;
    case msgMissionRequest:
    case msgMissionRequestInt:
        sendMissionItem(u16At(padded(frame.payload, 2), 0));
        break;
    case msgMissionAck:
        handleMissionAck(quint8(padded(frame.payload, 3)[2]));
        break;
    case msgCommandAck:
        handleCommandAck(padded(frame.payload, 8));
        break;
    case msgStatusText: {
        QByteArray text = padded(frame.payload, statusTextOffset + statusTextLength)
                              .mid(statusTextOffset, statusTextLength);
        const int end = text.indexOf('\0');
        if (end >= 0) {
            text.truncate(end);
        }
        IOPortControl::logInfo(QStringLiteral("Status Text:") + QString::fromLatin1(text));
        break;
    }
    default:
        break;
    }
}

void PortControlCoreMavLink::takeHeartbeat(const Tvl::Decode::MavLinkFrame &frame)
{
    const QByteArray heartbeat = padded(frame.payload, heartbeatLength);
    if (quint8(heartbeat[5]) == autopilotInvalid) {
        return;
    }
    m_lastHeartbeat = heartbeat;
    m_targetSystem = frame.systemId;
    m_targetComponent = frame.componentId;
    publishStatus();
}

void PortControlCoreMavLink::publishStatus()
{
    ++m_heartbeatCounter;
    const quint8 baseMode = quint8(m_lastHeartbeat[6]);
    DroneStatus status;
    status.SystemState = DroneStatus::systemStateName(quint8(m_lastHeartbeat[7]));
    status.Armed = DroneStatus::isArmed(baseMode);
    status.AutoPilotActive = DroneStatus::isAutoPilotActive(baseMode);
    status.AutoPilotStatus = DroneStatus::modeText(baseMode);
    status.BatteryStatus
        = DroneStatus::batteryText(qint8(m_lastSystemStatus[batteryRemainingOffset]));
    status.HeartbeatCounter = m_heartbeatCounter;
    if (m_owner) {
        m_owner->publishStatus(status);
    }
}

void PortControlCoreMavLink::resetState()
{
    m_heartbeatCounter = 0;
}

void PortControlCoreMavLink::handleCommandAck(const QByteArray &payload)
{
    const int command = u16At(payload, 0);
    const int result = quint8(payload[2]);
    const qint32 param = i32At(payload, 4);
    QString text = QStringLiteral("Command %1, param %2, Ack. ").arg(command).arg(param);
    text += result == 0 ? QStringLiteral("OK") : QStringLiteral("not OK(%1)").arg(result);
    IOPortControl::logInfo(text);
}

void PortControlCoreMavLink::handleMissionAck(quint8 type)
{
    if (m_clearPending) {
        m_clearPending = false;
        if (type == missionAccepted) {
            IOPortControl::logInfo(QStringLiteral("Clear Mission accepted by drone"));
            sendMissionCount();
        } else if (type == missionError) {
            IOPortControl::logInfo(
                QStringLiteral("Clear Mission not received by drone, generic error."));
        } else {
            IOPortControl::logInfo(
                QStringLiteral("Clear Mission not received by drone, error code:")
                + QString::number(type));
        }
        return;
    }
    if (type == missionAccepted) {
        IOPortControl::logInfo(QStringLiteral("Mission received ok by drone"));
        if (m_autoStart) {
            m_autoStart = false;
            startMission();
        }
    } else if (type == missionError) {
        IOPortControl::logInfo(QStringLiteral("Mission not received by drone, generic error."));
    } else {
        IOPortControl::logInfo(
            QStringLiteral("Mission not received by drone, error code:") + QString::number(type));
    }
}

void PortControlCoreMavLink::sendMessage(
    quint32 messageId, const QByteArray &payload, quint8 componentId)
{
    const QByteArray bytes = m_writer.frame(messageId, payload, componentId);
    if (bytes.isEmpty() || !m_owner) {
        return;
    }
    m_owner->writeToPort(bytes);
    if (m_setup.UseSendInterval && m_setup.SendInterval > 0) {
        QThread::msleep(static_cast<unsigned long>(m_setup.SendInterval));
    }
}

void PortControlCoreMavLink::setRoute(const Tvl::Planning::PlannedLine &line, bool autoStart)
{
    m_autoStart = autoStart;
    m_route = line.geometry().toPolyLine(false);
    requestClearMission();
}

void PortControlCoreMavLink::requestClearMission()
{
    sendMessage(msgMissionClearAll,
        Payload().u8(quint8(m_targetSystem)).u8(quint8(m_targetComponent)).u8(0).bytes(),
        missionComponentId);
    IOPortControl::logInfo(QStringLiteral("Request Clear Mission"));
    m_clearPending = true;
}

void PortControlCoreMavLink::sendMissionCount()
{
    if (m_route.isEmpty()) {
        return;
    }
    // ArduPilot keeps item 0 as its home position: the first vertex goes twice.
    const Tvl::Math::Point3D first = m_route.at(0);
    m_route.insertPoint(0, first);
    const quint16 count = quint16(m_route.count());
    sendMessage(msgMissionCount,
        Payload().u16(count).u8(quint8(m_targetSystem)).u8(quint8(m_targetComponent)).u8(0).bytes(),
        missionComponentId);
    IOPortControl::logInfo(QStringLiteral("Request Mission Transfer (%1) points").arg(count));
}

void PortControlCoreMavLink::sendMissionItem(int seq)
{
    if (seq < 0 || seq >= int(m_route.count())) {
        IOPortControl::logInfo(QStringLiteral("Sending Waypoint INDEX ERROR"));
        return;
    }
    IOPortControl::logInfo(QStringLiteral("Sending Waypoint ") + QString::number(seq + 1));
    const Tvl::Math::Point3D &vertex = m_route.at(uint32_t(seq));
    Payload payload;
    payload.f32(0.0F).f32(acceptanceRadius).f32(0.0F).f32(0.0F);
    payload.f32(float(vertex.y)).f32(float(vertex.x)).f32(float(vertex.z));
    payload.u16(quint16(seq)).u16(cmdNavWaypoint);
    payload.u8(quint8(m_targetSystem)).u8(quint8(m_targetComponent));
    // Global frame, not current, continue, mission items.
    payload.u8(0).u8(0).u8(1).u8(0);
    sendMessage(msgMissionItem, payload.bytes(), missionComponentId);
}

void PortControlCoreMavLink::sendCommand(quint16 command, const std::array<float, 7> &params)
{
    Payload payload;
    for (float param : params) {
        payload.f32(param);
    }
    payload.u16(command).u8(quint8(m_targetSystem)).u8(quint8(m_targetComponent)).u8(1);
    sendMessage(msgCommandLong, payload.bytes(), m_commandComponentId);
}

void PortControlCoreMavLink::toggleArm()
{
    const bool armed = quint8(m_lastHeartbeat[6]) >= 128;
    sendCommand(cmdComponentArmDisarm, { armed ? 0.0F : 1.0F, armForceless, 0, 0, 0, 0, 0 });
}

void PortControlCoreMavLink::setAutoMode(bool on)
{
    if (on) {
        startMission();
    } else {
        sendCommand(cmdDoSetMode, { 1.0F, 0, 0, 0, 0, 0, 0 });
    }
}

void PortControlCoreMavLink::startMission()
{
    sendCommand(cmdDoSetMode, { 3.0F, 0, 0, 0, 0, 0, 0 });
    sendCommand(cmdMissionStart, { 0, 0, 0, 0, 0, 0, 0 });
}

void PortControlCoreMavLink::requestLoiter()
{
    // A command of the common set that holds the vehicle where it is, around its default radius.
    sendCommand(cmdNavLoiterUnlimited, { 0, 0, 0, 0, 0, 0, 0 });
}
