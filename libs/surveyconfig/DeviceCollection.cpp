/*
 * Keeps devices in a map keyed by their id, reads and writes them as one XML list, and finds
 * devices that compete for a port. For the port check each device is turned into resource names
 * such as "COM4", and two devices conflict when they yield the same name. The pointers handed out
 * refer to the map's own entries, so they end with the removal of the device, a reset or a new
 * read.
 */
#include "surveyconfig/DeviceCollection.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig::Devices {

namespace {

const QString elementName = QStringLiteral("Devices");
const QString deviceElementName = QStringLiteral("Device");

// The names of the port resources a device occupies.
QStringList portResourceNames(const sPortProperties &port)
{
    const QString primary = QString::number(port.primaryPortNumber());
    switch (port.connectionType) {
    case ConnectionSerial:
        return { QStringLiteral("COM") + primary };
    case ConnectionTcpServer:
        return { QStringLiteral("Server") + port.networkIp + QLatin1Char(':') + primary };
    case ConnectionUdpClient:
    case ConnectionUdpMultiClient: {
        // A sending port is a different resource from a receiving one.
        const QString prefix = (port.networkFlags & (NetworkFlagBroadcast | NetworkFlagAnyAddress))
            ? QStringLiteral("TX_Udp")
            : QStringLiteral("Udp");
        if (port.connectionType == ConnectionUdpClient)
            return { prefix + port.networkIp + QLatin1Char(':') + primary };
        QStringList names;
        for (int32_t number : port.networkPorts)
            names.append(prefix + port.networkIp + QLatin1Char(':') + QString::number(number));
        return names;
    }
    // Other connection types yield no names and so can't conflict.
    default:
        return {};
    }
}

} // namespace

DeviceCollection::~DeviceCollection() = default;

Device *DeviceCollection::getDevice(int32_t id)
{
    const auto it = m_devices.find(id);
    return it == m_devices.end() ? nullptr : &it->second;
}

const Device *DeviceCollection::getDevice(int32_t id) const
{
    const auto it = m_devices.find(id);
    return it == m_devices.end() ? nullptr : &it->second;
}

const Device *DeviceCollection::getDeviceByName(const QString &name) const
{
    for (const auto &entry : m_devices) {
        if (entry.second.getName() == name)
            return &entry.second;
    }
    return nullptr;
}

Device *DeviceCollection::getDeviceByName(const QString &name)
{
    return const_cast<Device *>(std::as_const(*this).getDeviceByName(name));
}

void DeviceCollection::insertOrReplace(const Device &device)
{
    // The key is taken from the device at this moment; a later setId through a getDevice pointer
    // does not move the entry.
    m_devices.insert_or_assign(device.getId(), device);
}

bool DeviceCollection::removeDevice(int32_t id)
{
    return m_devices.erase(id) > 0;
}

QList<sPortProperties> DeviceCollection::getAllPortProperties() const
{
    QList<sPortProperties> ports;
    for (const auto &entry : m_devices)
        ports.append(entry.second.getPortProperties());
    return ports;
}

std::pair<const Device *, const Device *> DeviceCollection::findPortConflict() const
{
    static const int32_t passes[]
        = { ConnectionSerial, ConnectionTcpServer, ConnectionUdpClient, ConnectionUdpMultiClient };
    // Shared by the four passes, so a multi-client is also checked against the single clients
    // registered in the pass before.
    std::map<QString, const Device *> owners;
    for (int32_t type : passes) {
        for (const auto &entry : m_devices) {
            const Device &device = entry.second;
            if (device.getPortProperties().connectionType != type)
                continue;
            for (const QString &name : portResourceNames(device.getPortProperties())) {
                const auto found = owners.find(name);
                // The later device comes first, the earlier owner second. If devices 3 and 7 both
                // use COM4, device 3 registers the name and the result is 7, then 3.
                if (found != owners.end())
                    return { &device, found->second };
                owners.emplace(name, &device);
            }
        }
    }
    return { nullptr, nullptr };
}

void DeviceCollection::reset()
{
    m_devices.clear();
}

int32_t DeviceCollection::getItemType() const
{
    return ItemTypeDeviceCollection;
}

QString DeviceCollection::getTypeName() const
{
    return QStringLiteral("DeviceCollection");
}

void DeviceCollection::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName);
    for (const auto &entry : m_devices)
        entry.second.writeXml(writer);
    writer.writeEndElement();
}

bool DeviceCollection::readXml(QXmlStreamReader &reader)
{
    // Earlier devices are dropped even when the element turns out to be the wrong one.
    reset();
    if (!reader.isStartElement() || reader.name() != elementName)
        return false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == elementName)
            break;
        if (reader.isStartElement() && reader.name() == deviceElementName) {
            // A device without a driver element is skipped, and one that repeats an id replaces
            // the earlier one. Neither changes the result, which is true for an empty list too.
            Device device;
            if (device.readXml(reader))
                insertOrReplace(device);
        }
    }
    return true;
}

QString portConflictMessage(const Device &first, const Device &second)
{
    return QStringLiteral("Devices ") + first.getName() + QStringLiteral(" and ") + second.getName()
        + QStringLiteral(" use the same I/O port: ") + first.getPortProperties().toDisplayString();
}

} // namespace Tvl::SurveyConfig::Devices
