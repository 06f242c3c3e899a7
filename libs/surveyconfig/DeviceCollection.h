#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/PortProperties.h"

#include <QList>
#include <QString>

#include <map>
#include <utility>

namespace Tvl::SurveyConfig::Devices {

// The devices of a survey configuration, by id in ascending order.
class DeviceCollection : public ConfigBase
{
public:
    using DeviceMap = std::map<int32_t, Device>;

    DeviceCollection() = default;
    DeviceCollection(const DeviceCollection &) = default;
    DeviceCollection &operator=(const DeviceCollection &) = default;
    DeviceCollection(DeviceCollection &&) = default;
    DeviceCollection &operator=(DeviceCollection &&) = default;
    ~DeviceCollection() override;

    const DeviceMap &getDevices() const { return m_devices; }
    int size() const { return static_cast<int>(m_devices.size()); }
    bool isEmpty() const { return m_devices.empty(); }

    Device *getDevice(int32_t id);
    const Device *getDevice(int32_t id) const;
    // The first device in id order with exactly this name.
    const Device *getDeviceByName(const QString &name) const;
    Device *getDeviceByName(const QString &name);
    // Stores a copy under the device's id, replacing one of that id.
    void insertOrReplace(const Device &device);
    bool removeDevice(int32_t id);
    QList<sPortProperties> getAllPortProperties() const;

    // The first two devices that occupy the same port resource (serial line,
    // TCP server port or UDP port), or two nulls. Devices are considered
    // whatever their state.
    std::pair<const Device *, const Device *> findPortConflict() const;

    // Empties the devices; name, id and state stay.
    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    // Element "Devices" with each device in id order.
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

private:
    DeviceMap m_devices;
};

// "Devices A and B use the same I/O port: UDP 0.0.0.0:2012"
QString portConflictMessage(const Device &first, const Device &second);

} // namespace Tvl::SurveyConfig::Devices
