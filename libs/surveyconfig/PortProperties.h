#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <set>

class QXmlStreamWriter;

namespace Tvl::SurveyConfig::Devices {

// Kinds of device port; bit values, exactly one is stored.
enum eConnectionType : int32_t
{
    ConnectionUnknown = 0,
    ConnectionSerial = 1,
    ConnectionUdpClient = 2,
    ConnectionTcpClient = 4,
    ConnectionTcpServer = 8,
    ConnectionUdpMultiClient = 16,
    // Shares the bytes of another device's port; the first network port holds
    // that device's id.
    ConnectionSnoop = 32,
    // Fed by the driver itself.
    ConnectionPseudo = 64
};

enum eNetworkFlag : uint32_t
{
    NetworkFlagBroadcast = 1,
    NetworkFlagAnyAddress = 2
};

// The I/O port of a device: a serial line or network parameters.
struct sPortProperties
{
    QString portName;
    int32_t portId = 0;
    int32_t connectionType = ConnectionUdpClient;
    int32_t serialPortNumber = 1;
    int32_t serialBaudRate = 9600;
    // Only used for the byte rate.
    int32_t serialStartBits = 1;
    // Numbered as QSerialPort::StopBits: 1 one, 2 two, 3 one and a half.
    int32_t serialStopBits = 1;
    int32_t serialDataBits = 8;
    // Numbered as QSerialPort::Parity: 0 none, 2 even, 3 odd, 4 space, 5 mark.
    int32_t serialParity = 0;
    std::set<int32_t> networkPorts { 2012 };
    // Added to the receive port for the port the driver sends on.
    int32_t networkOutputPortOffset = 0;
    uint32_t networkFlags = 0;
    QString networkIp = QStringLiteral("0.0.0.0");

    bool operator==(const sPortProperties &other) const;
    bool operator!=(const sPortProperties &other) const { return !(*this == other); }

    void reset();
    bool isSnoop() const;
    // The serial port number for a serial port, else the smallest network
    // port (a Snoop port's source device id), 0 when there is none.
    int32_t primaryPortNumber() const;
    // Byte rate over which the reception times of one read are spread.
    double bytesPerSecond() const;
    QString toDisplayString() const;
    static QColor connectionTypeColor(int32_t connectionType);

    // Keys are prefix + field name, as the settings of the NTRIP client keep them.
    QVariantMap toVariantMap(const QString &prefix) const;
    // Resets first; false, with the defaults, when prefix + "PortName" is missing.
    bool fromVariantMap(const QVariantMap &map, const QString &prefix);

    // Element "PortProperties"; serial fields only for a serial port, network
    // fields only for the other known kinds.
    void writeXml(QXmlStreamWriter &writer) const;
    // Sets the field that a child element of "PortProperties" names; false for
    // a name that is no port field.
    bool readXmlField(const QStringRef &elementName, const QString &text);

    // Replaces the network ports with those of a port-list text, read by the
    // rules of portNumbersFromText for this port's connection type.
    void setNetworkPortsFromText(const QString &text);
    QString networkPortsText() const;

    static QString connectionTypeToString(int32_t connectionType);
    // Case-sensitive; any other text gives ConnectionUnknown.
    static int32_t connectionTypeFromString(const QString &text);

    // A port-list text such as "2000, 2002-2004" as a set. Port numbers
    // outside 0..65535 are left out and ranges are cut to that span, so a
    // damaged file cannot expand into billions of entries or numbers that wrap
    // in the socket layer. A Snoop port keeps single numbers up to the largest
    // device id instead, since its first entry is a device id.
    static std::set<int32_t> portNumbersFromText(const QString &text, int32_t connectionType);
};

} // namespace Tvl::SurveyConfig::Devices

Q_DECLARE_METATYPE(Tvl::SurveyConfig::Devices::sPortProperties)
