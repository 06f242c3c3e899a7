#include "LivoxControl.h"

#include "decode/parsers/MavLinkFrameParser.h"
#include "decode/parsers/NovatelCrc.h"
#include "surveyconfig/PortProperties.h"
#include "widgets/network/NetworkLists.h"

#include <QHostAddress>
#include <QtEndian>

#include <atomic>

namespace Tvl::Decode {

namespace {

constexpr quint8 startOfFrame = 0xAA;
constexpr quint8 protocolVersion = 1;
constexpr quint8 commandType = 0;
constexpr quint8 generalSet = 0;
constexpr quint8 handshakeId = 1;
constexpr quint8 heartbeatId = 3;
constexpr quint8 samplingId = 4;
constexpr int headerBytes = 7;
constexpr int payloadAt = 11;
constexpr int checksumBytes = 4;
constexpr quint16 headerCrcStart = 0x4C49;
constexpr quint32 frameCrcStart = ~quint32(0x564F580A);
constexpr qint32 connected = 0;

// Shared by every Livox device of the process.
std::atomic<quint16> sequence { 0 };

quint16 nextSequence()
{
    return quint16(sequence.fetch_add(1) + 1);
}

QByteArray frame(quint8 commandId, const QByteArray &payload, quint16 sequenceNumber)
{
    QByteArray bytes(payloadAt + payload.size() + checksumBytes, '\0');
    char *at = bytes.data();
    at[0] = char(startOfFrame);
    at[1] = char(protocolVersion);
    qToLittleEndian<quint16>(quint16(bytes.size()), at + 2);
    at[4] = char(commandType);
    qToLittleEndian<quint16>(sequenceNumber, at + 5);
    // The same reflected CCITT register as MAVLink's, started at the protocol's value.
    qToLittleEndian<quint16>(MavLinkFrameParser::crc16(at, headerBytes, headerCrcStart), at + 7);
    at[9] = char(generalSet);
    at[10] = char(commandId);
    std::copy(payload.begin(), payload.end(), at + payloadAt);
    const qint64 covered = bytes.size() - checksumBytes;
    // The standard reflected CRC-32, started and ended complemented.
    const quint32 crc
        = ~novatelCrc32(reinterpret_cast<const quint8 *>(at), covered, frameCrcStart);
    qToLittleEndian<quint32>(crc, at + covered);
    return bytes;
}

} // namespace

LivoxControl::LivoxControl() = default;

LivoxControl::~LivoxControl() = default;

QByteArray LivoxControl::handshakeFrame(const QString &localAddress, quint16 localPort)
{
    QByteArray payload(10, '\0');
    QHostAddress host;
    const QStringList octets = localAddress.split(QLatin1Char('.'));
    if (octets.size() == 4 && host.setAddress(localAddress)
        && host.protocol() == QAbstractSocket::IPv4Protocol) {
        qToBigEndian<quint32>(host.toIPv4Address(), payload.data());
    }
    for (int port = 0; port < 3; ++port)
        qToLittleEndian<quint16>(localPort, payload.data() + 4 + 2 * port);
    return frame(handshakeId, payload, nextSequence());
}

QByteArray LivoxControl::startSamplingFrame()
{
    return frame(samplingId, QByteArray(1, char(1)), nextSequence());
}

QByteArray LivoxControl::heartbeatFrame()
{
    return frame(heartbeatId, QByteArray(), 0);
}

void LivoxControl::setup(const QVariantMap &, const SurveyConfig::Devices::sPortProperties &port,
    const SurveyConfig::DeviceDecodeSetup &)
{
    m_localPort = port.networkPorts.empty() ? 0 : quint16(*port.networkPorts.begin());
    m_localAddress = Tvl::Widgets::matchingLocalAddress(port.networkIp);
}

QByteArray LivoxControl::connectionChanged(qint32 state)
{
    m_connected = state == connected;
    m_startSent = false;
    return m_connected ? handshakeFrame(m_localAddress, m_localPort) : QByteArray();
}

QByteArray LivoxControl::handlePackets(
    const std::vector<IO::DataMessage_Ptr> &packets, bool &pass)
{
    pass = true;
    if (m_startSent || packets.empty())
        return {};
    m_startSent = true;
    return startSamplingFrame();
}

void LivoxControl::settingsFromWorker(qint32, const QVariantMap &)
{
    if (m_connected)
        emit sendMessageToPort(heartbeatFrame());
}

} // namespace Tvl::Decode
