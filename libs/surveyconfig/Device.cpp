/*
 * Saves one device as an XML element and rebuilds it from such an element. Writing puts the
 * identity in attributes, then the driver names, the port and the driver settings in child
 * elements. Reading starts from a default device, walks the children as one flat list whatever
 * their nesting, and hands names it does not know to the port. The reader must stand on the
 * device's start element; reading stops at the matching end element, or where the XML ends or
 * fails.
 */
#include "surveyconfig/Device.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/SurveyConfigLog.h"
#include "util/VariantMapXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig::Devices {

namespace {

const QString elementName = QStringLiteral("Device");
const QString detailedSettingsName = QStringLiteral("DetailedSettings");

// Elements that only group others. readXml steps into them, so their children arrive as start
// elements of their own; reading one as text would skip everything inside it.
bool isContainer(const QStringRef &name)
{
    return name == QLatin1String("PortProperties") || name == QLatin1String("DriverSettings")
        || name == QLatin1String("SupportedSystems") || name == QLatin1String("SupportedSystem");
}

} // namespace

Device::~Device() = default;

bool Device::operator==(const Device &other) const
{
    return baseEquals(other) && m_dllName == other.m_dllName && m_dllVersion == other.m_dllVersion
        && m_port == other.m_port && m_driverSettings == other.m_driverSettings;
}

// The port carries a copy of the id, so both are set together. readXml also goes through here,
// which is how a loaded port gets its id.
void Device::setId(int32_t id)
{
    ConfigBase::setId(id);
    m_port.portId = id;
}

void Device::reset()
{
    *this = Device();
}

int32_t Device::getItemType() const
{
    return ItemTypeDevice;
}

QString Device::getTypeName() const
{
    return elementName;
}

void Device::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(getTypeName());
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    writer.writeAttribute(QStringLiteral("Name"), m_name);
    writer.writeAttribute(QStringLiteral("State"), QString::number(m_state));
    writer.writeTextElement(QStringLiteral("DllName"), m_dllName);
    writer.writeTextElement(QStringLiteral("DllVersion"), m_dllVersion);
    m_port.writeXml(writer);
    writer.writeStartElement(QStringLiteral("DriverSettings"));
    writer.writeTextElement(
        QStringLiteral("FramingMethod"), QString::number(m_driverSettings.framingMethod));
    writer.writeTextElement(
        QStringLiteral("TimeTagMethod"), QString::number(m_driverSettings.timeTagMethod));
    writer.writeTextElement(
        QStringLiteral("UseCheckSum"), QString::number(m_driverSettings.useCheckSum));
    writer.writeTextElement(
        QStringLiteral("RecordAllRawData"), Xml::wordText(m_driverSettings.recordAllRawData));
    Util::writeVariantMapXml(detailedSettingsName, m_driverSettings.detailedSettings, writer);
    writer.writeEndElement();
    writer.writeEndElement();
}

bool Device::readXml(QXmlStreamReader &reader)
{
    // The reset comes before the element check, so a rejected element leaves a default device, not
    // the earlier content.
    reset();
    if (!reader.isStartElement() || reader.name() != elementName)
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    setId(attributes.value(QStringLiteral("ID")).toInt());
    m_name = attributes.value(QStringLiteral("Name")).toString();
    // A missing attribute keeps the default state; converting it regardless would give 0.
    if (attributes.hasAttribute(QStringLiteral("State")))
        m_state = attributes.value(QStringLiteral("State")).toInt();

    bool namedDriver = false;
    // The port list is read once the connection type is known, whatever the
    // order of the elements.
    QString portListText;
    bool hasPortList = false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == elementName)
            break;
        if (!reader.isStartElement() || isContainer(reader.name()))
            continue;
        const QStringRef name = reader.name();
        if (name == detailedSettingsName) {
            Util::readVariantMapXml(
                detailedSettingsName, m_driverSettings.detailedSettings, reader);
            continue;
        }
        // The name refers to the reader's current token, and readElementText moves on to later
        // ones, so it is copied first.
        const QString childName = name.toString();
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (childName == QLatin1String("DllName")) {
            m_dllName = text;
            // The presence of the element counts, not its text: an empty DllName still makes the
            // read succeed.
            namedDriver = true;
        } else if (childName == QLatin1String("DllVersion")) {
            m_dllVersion = text;
            namedDriver = true;
        } else if (childName == QLatin1String("Network-PortNumber")) {
            portListText = text;
            hasPortList = true;
        } else if (childName == QLatin1String("FramingMethod")) {
            // Text that is not a number becomes 0 here and in the other numeric settings, not the
            // default.
            m_driverSettings.framingMethod = text.toInt();
        } else if (childName == QLatin1String("TimeTagMethod")) {
            m_driverSettings.timeTagMethod = text.toInt();
        } else if (childName == QLatin1String("UseCheckSum")) {
            m_driverSettings.useCheckSum = text.toInt();
        } else if (childName == QLatin1String("RecordAllRawData")) {
            m_driverSettings.recordAllRawData = Xml::wordToBool(text);
        } else {
            m_port.readXmlField(QStringRef(&childName), text);
        }
    }
    if (hasPortList)
        m_port.setNetworkPortsFromText(portListText);
    // An XML error is only logged; the result rests on whether a driver element was met.
    if (reader.hasError())
        qCDebug(lcSurveyConfig) << "Device" << m_name << "XML:" << reader.errorString();
    return namedDriver;
}

} // namespace Tvl::SurveyConfig::Devices
