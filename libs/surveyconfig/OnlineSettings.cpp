#include "surveyconfig/OnlineSettings.h"

#include "surveyconfig/SurveyConfigLog.h"
#include "util/VariantMapXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig::Devices {

namespace {

const QString elementName = QStringLiteral("OnlineDeviceSettings");
const QString deviceElementName = QStringLiteral("DevOnlineSetting");
const QString keysElementName = QStringLiteral("Keys");

// The map of one device element. Looking for "Keys" only inside the device's
// own element keeps a device element without one from taking in the maps of
// the devices after it.
QVariantMap readDeviceMap(QXmlStreamReader &reader)
{
    QVariantMap map;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == deviceElementName)
            break;
        if (reader.isStartElement() && reader.name() == keysElementName) {
            Util::readVariantMapXml(keysElementName, map, reader);
            break;
        }
    }
    return map;
}

} // namespace

OnlineSettings::~OnlineSettings() = default;

void OnlineSettings::reset()
{
    *this = OnlineSettings();
}

void OnlineSettings::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName);
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    for (const auto &entry : m_deviceSettings) {
        writer.writeStartElement(deviceElementName);
        writer.writeAttribute(QStringLiteral("ID"), QString::number(entry.first));
        Util::writeVariantMapXml(keysElementName, entry.second, writer);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

bool OnlineSettings::readXml(QXmlStreamReader &reader)
{
    reset();
    if (!reader.isStartElement() || reader.name() != elementName)
        return false;
    m_version = reader.attributes().value(QStringLiteral("Version")).toInt();
    bool metDevice = false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == elementName)
            break;
        if (!reader.isStartElement() || reader.name() != deviceElementName)
            continue;
        metDevice = true;
        const int32_t deviceId = reader.attributes().value(QStringLiteral("ID")).toInt();
        const QVariantMap map = readDeviceMap(reader);
        if (deviceId != 0 && !map.isEmpty())
            m_deviceSettings[deviceId] = map;
    }
    if (reader.hasError())
        qCDebug(lcSurveyConfig) << "OnlineDeviceSettings XML:" << reader.errorString();
    return metDevice;
}

bool OnlineSettings::operator==(const OnlineSettings &other) const
{
    return m_version == other.m_version && m_deviceSettings == other.m_deviceSettings;
}

void OnlineSettings::markChanged()
{
    m_version = 1;
}

void OnlineSettings::setDeviceSettings(int32_t deviceId, const QVariantMap &settings)
{
    m_deviceSettings[deviceId] = settings;
    markChanged();
}

void OnlineSettings::setAll(const DeviceSettingsMap &all)
{
    m_deviceSettings = all;
    markChanged();
}

QVariantMap OnlineSettings::getDeviceSettings(int32_t deviceId) const
{
    const auto it = m_deviceSettings.find(deviceId);
    return it == m_deviceSettings.end() ? QVariantMap() : it->second;
}

QVariantMap *OnlineSettings::findDeviceSettings(int32_t deviceId)
{
    const auto it = m_deviceSettings.find(deviceId);
    return it == m_deviceSettings.end() ? nullptr : &it->second;
}

const QVariantMap *OnlineSettings::findDeviceSettings(int32_t deviceId) const
{
    const auto it = m_deviceSettings.find(deviceId);
    return it == m_deviceSettings.end() ? nullptr : &it->second;
}

} // namespace Tvl::SurveyConfig::Devices
