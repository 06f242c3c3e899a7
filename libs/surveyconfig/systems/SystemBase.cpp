/*
 * Holds what the kinds of system share and reads and writes the XML frame around them. writeXml
 * puts the common fields first and lets the virtual writeKindXml fill Properties; readXml walks
 * the same element and hands Properties to readKindXml. The id and slot have to be in place before
 * that call, because derived kinds copy them into their heads and observations.
 */
#include "surveyconfig/systems/SystemBase.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const QString systemElement = QStringLiteral("System");
const QString propertiesElement = QStringLiteral("Properties");

} // namespace

SystemBase::~SystemBase() = default;

bool SystemBase::producesSoundings() const
{
    return false;
}

int32_t SystemBase::getDeviceId() const
{
    return m_deviceId;
}

void SystemBase::setDeviceId(int32_t deviceId)
{
    m_deviceId = deviceId;
}

int32_t SystemBase::getSlotId() const
{
    return m_slotId;
}

void SystemBase::setSlotId(int32_t slotId)
{
    m_slotId = slotId;
}

void SystemBase::renumberObservations() { }

std::set<int32_t> SystemBase::getOffsetIdSet() const
{
    // The list is named so that both iterators come from the same object. The set sorts, so the
    // order of first use is lost: 7, 3 becomes 3, 7.
    const QList<int32_t> ids = getObservationOffsetIds();
    return std::set<int32_t>(ids.begin(), ids.end());
}

bool SystemBase::baseFieldsEqual(const SystemBase &other) const
{
    return baseEquals(other) && m_deviceId == other.m_deviceId && m_slotId == other.m_slotId
        && m_flags == other.m_flags && m_latency == other.m_latency;
}

void SystemBase::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(systemElement);
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    writer.writeAttribute(QStringLiteral("Name"), getName());
    writer.writeAttribute(QStringLiteral("State"), QString::number(m_state));
    writer.writeAttribute(QStringLiteral("Type"), systemKindToString(getKind()));
    writer.writeTextElement(QStringLiteral("Latency"), Xml::fixedText(m_latency, 4));
    writer.writeTextElement(QStringLiteral("DeviceID"), QString::number(m_deviceId));
    // The slot goes out before Properties: on reading, SystemLaser copies m_slotId into its head
    // and observation while Properties is handled, and would take the earlier slot if the order
    // were reversed.
    writer.writeTextElement(QStringLiteral("SlotID"), QString::number(m_slotId));
    writer.writeTextElement(QStringLiteral("Flags"), QString::number(m_flags));
    writer.writeStartElement(propertiesElement);
    writeKindXml(writer);
    writer.writeEndElement();
    writer.writeEndElement();
}

bool SystemBase::readXml(QXmlStreamReader &reader)
{
    if (!Xml::isStartOf(reader, systemElement))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    // Set before the loop, since SystemMultibeam composes its head ids from the system id inside
    // readKindXml.
    setId(Xml::toInt(attributes.value(QStringLiteral("ID")).toString()));
    m_name = attributes.value(QStringLiteral("Name")).toString();
    m_state = attributes.hasAttribute(QStringLiteral("State"))
        ? Xml::toInt(attributes.value(QStringLiteral("State")).toString())
        : 1;
    m_deviceId = 0;
    m_flags = 0;
    // Stays false when no Properties element turns up; with several, the last one decides.
    bool kindRead = false;
    while (Xml::readNextWithin(reader, systemElement)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        // Flags text that is no unsigned number becomes 0, as toUInt returns 0 on failure.
        if (name == QLatin1String("Latency"))
            m_latency = Xml::toDouble(Xml::elementText(reader));
        else if (name == QLatin1String("DeviceID"))
            m_deviceId = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("SlotID"))
            m_slotId = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("Flags"))
            m_flags = Xml::elementText(reader).trimmed().toUInt();
        else if (name == propertiesElement)
            kindRead = readKindXml(reader);
    }
    return kindRead;
}

} // namespace Tvl::SurveyConfig
