#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"

#include <QString>

namespace Tvl::SurveyConfig::Devices {

// One instrument or output channel: the driver plug-in that serves it, its
// I/O port and the driver's settings. The base's state 1 means active; the
// port of an inactive device is not opened.
class Device : public ConfigBase
{
public:
    Device() = default;
    Device(const Device &) = default;
    Device &operator=(const Device &) = default;
    Device(Device &&) = default;
    Device &operator=(Device &&) = default;
    ~Device() override;

    bool operator==(const Device &other) const;
    bool operator!=(const Device &other) const { return !(*this == other); }

    // The driver key: the plug-in's file name, as "OrvixDrv_NMEA.dll".
    QString getDriverName() const { return m_dllName; }
    QString getDllName() const { return m_dllName; }
    void setDllName(const QString &dllName) { m_dllName = dllName; }
    QString getDllVersion() const { return m_dllVersion; }
    void setDllVersion(const QString &dllVersion) { m_dllVersion = dllVersion; }

    const sPortProperties &getPortProperties() const { return m_port; }
    void setPortProperties(const sPortProperties &port) { m_port = port; }
    const sDriverSettings &getDriverSettings() const { return m_driverSettings; }
    void setDriverSettings(const sDriverSettings &settings) { m_driverSettings = settings; }

    // The port id follows the device id.
    void setId(int32_t id) override;
    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // True only when the element named the driver ("DllName" or "DllVersion").
    bool readXml(QXmlStreamReader &reader) override;

private:
    QString m_dllName;
    QString m_dllVersion;
    sPortProperties m_port;
    sDriverSettings m_driverSettings;
};

} // namespace Tvl::SurveyConfig::Devices
