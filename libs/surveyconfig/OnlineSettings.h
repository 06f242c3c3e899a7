#pragma once

#include <QVariantMap>

#include <cstdint>
#include <map>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig::Devices {

// Settings that drivers change while online, one map per device id; only the
// device's driver interprets its map.
class OnlineSettings
{
public:
    using DeviceSettingsMap = std::map<int32_t, QVariantMap>;

    OnlineSettings() = default;
    OnlineSettings(const OnlineSettings &) = default;
    OnlineSettings &operator=(const OnlineSettings &) = default;
    OnlineSettings(OnlineSettings &&) = default;
    OnlineSettings &operator=(OnlineSettings &&) = default;
    virtual ~OnlineSettings();

    virtual void reset();
    // Element "OnlineDeviceSettings".
    virtual void writeXml(QXmlStreamWriter &writer) const;
    // True when at least one "DevOnlineSetting" element was met.
    virtual bool readXml(QXmlStreamReader &reader);

    bool operator==(const OnlineSettings &other) const;
    bool operator!=(const OnlineSettings &other) const { return !(*this == other); }

    // 0 for a new record, the file's version after reading, 1 after a change.
    int32_t getVersion() const { return m_version; }
    void markChanged();
    void setDeviceSettings(int32_t deviceId, const QVariantMap &settings);
    void setAll(const DeviceSettingsMap &all);
    const DeviceSettingsMap &getAll() const { return m_deviceSettings; }
    // An empty map for a device without settings; adds no entry.
    QVariantMap getDeviceSettings(int32_t deviceId) const;
    QVariantMap *findDeviceSettings(int32_t deviceId);
    const QVariantMap *findDeviceSettings(int32_t deviceId) const;

private:
    int32_t m_version = 0;
    DeviceSettingsMap m_deviceSettings;
};

} // namespace Tvl::SurveyConfig::Devices
