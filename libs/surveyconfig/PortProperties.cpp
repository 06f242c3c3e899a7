#include "surveyconfig/PortProperties.h"

#include "util/ListText.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

namespace Tvl::SurveyConfig::Devices {

namespace {

constexpr int32_t maxPortNumber = 65535;
constexpr double networkBytesPerSecond = 125000000.0;

const QString keyPortName = QStringLiteral("PortName");
const QString keyPortId = QStringLiteral("PortID");
const QString keyPortConType = QStringLiteral("PortConType");
const QString keyConnectionType = QStringLiteral("ConnectionType");
const QString keySerialPortNumber = QStringLiteral("Serial-PortNumber");
const QString keySerialBaudRate = QStringLiteral("Serial-BaudRate");
const QString keySerialStartBits = QStringLiteral("Serial-StartBits");
const QString keySerialStopBits = QStringLiteral("Serial-StopBits");
const QString keySerialDataBits = QStringLiteral("Serial-DataBits");
const QString keySerialParity = QStringLiteral("Serial-Parity");
const QString keyNetworkPortNumber = QStringLiteral("Network-PortNumber");
const QString keyNetworkOutputPortOffset = QStringLiteral("Network-OutputPortOffset");
const QString keyNetworkFlags = QStringLiteral("Network-Flags");
const QString keyNetworkIp = QStringLiteral("Network-IP");

struct ConnectionTypeText
{
    int32_t type;
    const char *text;
};

const ConnectionTypeText connectionTypeTexts[] = {
    { ConnectionSerial, "Serial" },
    { ConnectionUdpClient, "UdpClient" },
    { ConnectionTcpClient, "TcpClient" },
    { ConnectionTcpServer, "TcpServer" },
    { ConnectionUdpMultiClient, "UdpMultiClient" },
    { ConnectionSnoop, "Snoop" },
    { ConnectionPseudo, "Pseudo" },
};

void insertRange(std::set<int32_t> &values, int64_t first, int64_t last)
{
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, maxPortNumber);
    for (int64_t v = first; v <= last; ++v)
        values.insert(static_cast<int32_t>(v));
}

} // namespace

bool sPortProperties::operator==(const sPortProperties &other) const
{
    return portName == other.portName && portId == other.portId
        && connectionType == other.connectionType && serialPortNumber == other.serialPortNumber
        && serialBaudRate == other.serialBaudRate && serialStartBits == other.serialStartBits
        && serialStopBits == other.serialStopBits && serialDataBits == other.serialDataBits
        && serialParity == other.serialParity && networkPorts == other.networkPorts
        && networkIp == other.networkIp && networkOutputPortOffset == other.networkOutputPortOffset
        && networkFlags == other.networkFlags;
}

void sPortProperties::reset()
{
    *this = sPortProperties();
}

bool sPortProperties::isSnoop() const
{
    return connectionType == ConnectionSnoop;
}

int32_t sPortProperties::primaryPortNumber() const
{
    if (connectionType == ConnectionSerial)
        return serialPortNumber;
    return networkPorts.empty() ? 0 : *networkPorts.begin();
}

double sPortProperties::bytesPerSecond() const
{
    if (connectionType != ConnectionSerial)
        return networkBytesPerSecond;
    const int64_t bitsPerByte
        = int64_t(serialStartBits) + serialStopBits + serialDataBits + (serialParity != 0 ? 1 : 0);
    // A damaged set-up (no bits or no baud rate) would give an infinite or
    // undefined rate; spread no time over the bytes then, as for networks.
    if (bitsPerByte <= 0 || serialBaudRate <= 0)
        return networkBytesPerSecond;
    return double(serialBaudRate) / double(bitsPerByte);
}

QString sPortProperties::toDisplayString() const
{
    const QString ports = networkIp + QLatin1Char(':') + networkPortsText();
    switch (connectionType) {
    case ConnectionUnknown:
        return QStringLiteral("???");
    case ConnectionSerial:
        return QStringLiteral("COM%1:%2,%3,%4,%5")
            .arg(serialPortNumber)
            .arg(serialBaudRate)
            .arg(serialParity)
            .arg(serialDataBits)
            .arg(serialStopBits);
    case ConnectionUdpClient:
        return QStringLiteral("UDP ") + ports;
    case ConnectionUdpMultiClient:
        return QStringLiteral("Multi-UDP ") + ports;
    case ConnectionSnoop:
        return QStringLiteral("Shared I/O Port ") + QString::number(primaryPortNumber());
    case ConnectionPseudo:
        return QStringLiteral("Internal I/O Port");
    default:
        return QStringLiteral("TCP ") + ports;
    }
}

QColor sPortProperties::connectionTypeColor(int32_t connectionType)
{
    switch (connectionType) {
    case ConnectionSerial:
        return QColor(Qt::yellow);
    case ConnectionUdpClient:
        return QColor(255, 127, 0);
    case ConnectionTcpClient:
    case ConnectionTcpServer:
        return QColor(Qt::cyan);
    case ConnectionUdpMultiClient:
        return QColor(Qt::blue);
    case ConnectionSnoop:
        return QColor(Qt::gray);
    default:
        return QColor(Qt::white);
    }
}

QVariantMap sPortProperties::toVariantMap(const QString &prefix) const
{
    QVariantMap map;
    map.insert(prefix + keyPortName, portName);
    map.insert(prefix + keyPortId, QString::number(portId));
    map.insert(prefix + keyPortConType, QString::number(connectionType));
    map.insert(prefix + keySerialPortNumber, serialPortNumber);
    map.insert(prefix + keySerialBaudRate, serialBaudRate);
    map.insert(prefix + keySerialStartBits, serialStartBits);
    map.insert(prefix + keySerialStopBits, serialStopBits);
    map.insert(prefix + keySerialDataBits, serialDataBits);
    map.insert(prefix + keySerialParity, serialParity);
    map.insert(prefix + keyNetworkOutputPortOffset, networkOutputPortOffset);
    map.insert(prefix + keyNetworkFlags, networkFlags);
    map.insert(prefix + keyNetworkPortNumber, networkPortsText());
    map.insert(prefix + keyNetworkIp, networkIp);
    return map;
}

bool sPortProperties::fromVariantMap(const QVariantMap &map, const QString &prefix)
{
    reset();
    if (!map.contains(prefix + keyPortName))
        return false;
    const auto value = [&](const QString &key) { return map.value(prefix + key); };
    portName = value(keyPortName).toString();
    portId = value(keyPortId).toInt();
    connectionType = value(keyPortConType).toInt();
    serialPortNumber = value(keySerialPortNumber).toInt();
    serialBaudRate = value(keySerialBaudRate).toInt();
    serialStartBits = value(keySerialStartBits).toInt();
    serialStopBits = value(keySerialStopBits).toInt();
    serialDataBits = value(keySerialDataBits).toInt();
    serialParity = value(keySerialParity).toInt();
    networkOutputPortOffset = value(keyNetworkOutputPortOffset).toInt();
    networkFlags = value(keyNetworkFlags).toUInt();
    setNetworkPortsFromText(value(keyNetworkPortNumber).toString());
    networkIp = value(keyNetworkIp).toString();
    return true;
}

void sPortProperties::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("PortProperties"));
    writer.writeTextElement(keyPortName, portName);
    writer.writeTextElement(keyPortId, QString::number(portId));
    writer.writeTextElement(keyConnectionType, connectionTypeToString(connectionType));
    if (connectionType == ConnectionSerial) {
        writer.writeTextElement(keySerialPortNumber, QString::number(serialPortNumber));
        writer.writeTextElement(keySerialBaudRate, QString::number(serialBaudRate));
        writer.writeTextElement(keySerialStartBits, QString::number(serialStartBits));
        writer.writeTextElement(keySerialStopBits, QString::number(serialStopBits));
        writer.writeTextElement(keySerialDataBits, QString::number(serialDataBits));
        writer.writeTextElement(keySerialParity, QString::number(serialParity));
    } else if (connectionType != ConnectionUnknown) {
        writer.writeTextElement(keyNetworkPortNumber, networkPortsText());
        writer.writeTextElement(
            keyNetworkOutputPortOffset, QString::number(networkOutputPortOffset));
        writer.writeTextElement(keyNetworkFlags, QString::number(networkFlags));
        writer.writeTextElement(keyNetworkIp, networkIp);
    }
    writer.writeEndElement();
}

bool sPortProperties::readXmlField(const QStringRef &elementName, const QString &text)
{
    if (elementName == keyPortName)
        portName = text;
    else if (elementName == keyPortId)
        portId = text.toInt();
    else if (elementName == keyConnectionType)
        connectionType = connectionTypeFromString(text);
    else if (elementName == keySerialPortNumber)
        serialPortNumber = text.toInt();
    else if (elementName == keySerialBaudRate)
        serialBaudRate = text.toInt();
    else if (elementName == keySerialStartBits)
        serialStartBits = text.toInt();
    else if (elementName == keySerialStopBits)
        serialStopBits = text.toInt();
    else if (elementName == keySerialDataBits)
        serialDataBits = text.toInt();
    else if (elementName == keySerialParity)
        serialParity = text.toInt();
    else if (elementName == keyNetworkPortNumber)
        setNetworkPortsFromText(text);
    else if (elementName == keyNetworkOutputPortOffset)
        networkOutputPortOffset = text.toInt();
    else if (elementName == keyNetworkFlags)
        networkFlags = text.toUInt();
    else if (elementName == keyNetworkIp)
        networkIp = text;
    else
        return false;
    return true;
}

void sPortProperties::setNetworkPortsFromText(const QString &text)
{
    networkPorts = portNumbersFromText(text, connectionType);
}

QString sPortProperties::networkPortsText() const
{
    return Util::intSetToRangeText(networkPorts);
}

QString sPortProperties::connectionTypeToString(int32_t connectionType)
{
    for (const ConnectionTypeText &entry : connectionTypeTexts) {
        if (entry.type == connectionType)
            return QString::fromLatin1(entry.text);
    }
    return QStringLiteral("Unknown");
}

int32_t sPortProperties::connectionTypeFromString(const QString &text)
{
    for (const ConnectionTypeText &entry : connectionTypeTexts) {
        if (text == QLatin1String(entry.text))
            return entry.type;
    }
    return ConnectionUnknown;
}

std::set<int32_t> sPortProperties::portNumbersFromText(const QString &text, int32_t connectionType)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s']"));
    const int64_t maxSingle
        = connectionType == ConnectionSnoop ? std::numeric_limits<int32_t>::max() : maxPortNumber;
    std::set<int32_t> values;
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (!piece.contains(QLatin1Char('-'))) {
            bool ok = false;
            const int64_t value = piece.trimmed().toLongLong(&ok);
            if (ok && value >= 0 && value <= maxSingle)
                values.insert(static_cast<int32_t>(value));
            continue;
        }
        const QStringList ends = piece.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (ends.size() != 2)
            continue;
        bool okFirst = false;
        bool okLast = false;
        const int64_t first = ends.at(0).toLongLong(&okFirst);
        const int64_t last = ends.at(1).toLongLong(&okLast);
        if (okFirst && okLast)
            insertRange(values, first, last);
    }
    return values;
}

} // namespace Tvl::SurveyConfig::Devices
