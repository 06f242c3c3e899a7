/*
 * Builds, compares, resets and stores one observation definition. writeXml and readXml are a pair
 * that must agree on the element name and on the child names: a name changed in one of them alone
 * makes its value fall out of the round trip. Type and unit travel as text through the conversion
 * functions for observation types and unit codes, while ids, flags and measures travel as numbers.
 */
#include "surveyconfig/ObservationDef.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const QString elementName = QStringLiteral("Observation");

} // namespace

ObservationDef::ObservationDef(bool enabled, int32_t obsType, int32_t unitCode, int32_t offsetId)
    : m_enabled(enabled)
    , m_obsType(obsType)
    , m_unitCode(unitCode)
    , m_offsetId(offsetId)
{ }

// The base gets id 0 with the name, so a caller that needs an id to look the definition up by has
// to set it afterwards.
ObservationDef::ObservationDef(
    bool enabled, int32_t obsType, const QString &name, int32_t unitCode, int32_t offsetId)
    : ConfigBase(0, name)
    , m_enabled(enabled)
    , m_obsType(obsType)
    , m_unitCode(unitCode)
    , m_offsetId(offsetId)
{ }

ObservationDef::~ObservationDef() = default;

bool ObservationDef::isDepthType() const
{
    // The namespace qualifier is needed: inside the class the plain name finds this member, which
    // takes no argument, and hides the free function.
    return SurveyConfig::isDepthType(m_obsType);
}

bool ObservationDef::isGeneric() const
{
    return SurveyConfig::isGeneric(m_obsType);
}

bool ObservationDef::operator==(const ObservationDef &other) const
{
    // Ids count as well as content, so two definitions with the same type, unit and correction but
    // different ids are unequal.
    return m_name == other.m_name && m_id == other.m_id && m_enabled == other.m_enabled
        && m_systemId == other.m_systemId && m_slotId == other.m_slotId
        && m_obsType == other.m_obsType && m_unitCode == other.m_unitCode
        && m_offsetId == other.m_offsetId && m_offsetId2 == other.m_offsetId2
        && m_cMinusO == other.m_cMinusO && m_scaleFactor == other.m_scaleFactor
        && m_delay == other.m_delay;
}

// Assigning a fresh object brings back the member initialisers, among them enabled true, scale
// factor 1.0 and flags 0, so a field added later is reset without a change here.
void ObservationDef::reset()
{
    *this = ObservationDef();
}

int32_t ObservationDef::getItemType() const
{
    return ItemTypeObservationDef;
}

QString ObservationDef::getTypeName() const
{
    return QStringLiteral("ObservationDef");
}

void ObservationDef::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName);
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    writer.writeAttribute(QStringLiteral("Name"), m_name);
    writer.writeTextElement(QStringLiteral("Enabled"), Xml::digitText(m_enabled));
    writer.writeTextElement(QStringLiteral("SystemID"), QString::number(m_systemId));
    writer.writeTextElement(QStringLiteral("SlotID"), QString::number(m_slotId));
    writer.writeTextElement(QStringLiteral("ObsType"), obsTypeToString(m_obsType));
    writer.writeTextElement(QStringLiteral("UnitCode"), unitCodeToString(m_unitCode));
    writer.writeTextElement(QStringLiteral("OffsetID"), QString::number(m_offsetId));
    writer.writeTextElement(QStringLiteral("OffsetID2"), QString::number(m_offsetId2));
    writer.writeTextElement(QStringLiteral("Flags"), QString::number(flags));
    // Ten decimals are kept, so a factor of 1.00000000004 is stored as 1.0000000000 and satisfies
    // isScaleFactorOne once it is read back.
    writer.writeTextElement(QStringLiteral("CMinusO"), Xml::fixedText(m_cMinusO, 10));
    writer.writeTextElement(QStringLiteral("ScaleFactor"), Xml::fixedText(m_scaleFactor, 10));
    writer.writeTextElement(QStringLiteral("Delay"), Xml::fixedText(m_delay, 4));
    writer.writeEndElement();
}

bool ObservationDef::readXml(QXmlStreamReader &reader)
{
    // The reader must already stand on the start tag; otherwise the object is left untouched.
    if (!Xml::isStartOf(reader, elementName))
        return false;
    // Taken before the loop moves the reader on, because attributes belong to the current start
    // tag. Unlike a missing child element, a missing Name attribute does not keep the old value
    // but empties the name.
    const QXmlStreamAttributes attributes = reader.attributes();
    setId(Xml::toInt(attributes.value(QStringLiteral("ID")).toString()));
    m_name = attributes.value(QStringLiteral("Name")).toString();
    while (Xml::readNextWithin(reader, elementName)) {
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        // Children may come in any order, an unknown name matches no branch, and a repeated
        // element overwrites the earlier value. Any number other than 0 enables the observation,
        // and flags keep just the low byte, so 257 becomes 1.
        if (name == QLatin1String("Enabled"))
            m_enabled = Xml::toInt(Xml::elementText(reader)) != 0;
        else if (name == QLatin1String("SystemID"))
            m_systemId = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("SlotID"))
            m_slotId = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("OffsetID"))
            m_offsetId = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("OffsetID2"))
            m_offsetId2 = Xml::toInt(Xml::elementText(reader));
        else if (name == QLatin1String("Flags"))
            flags = static_cast<uint8_t>(Xml::toInt(Xml::elementText(reader)) & 0xFF);
        else if (name == QLatin1String("ObsType"))
            m_obsType = obsTypeFromString(Xml::elementText(reader));
        else if (name == QLatin1String("UnitCode"))
            m_unitCode = unitCodeFromString(Xml::elementText(reader));
        else if (name == QLatin1String("CMinusO"))
            m_cMinusO = Xml::toDouble(Xml::elementText(reader));
        else if (name == QLatin1String("ScaleFactor"))
            m_scaleFactor = Xml::toDouble(Xml::elementText(reader));
        else if (name == QLatin1String("Delay"))
            m_delay = Xml::toDouble(Xml::elementText(reader));
    }
    // True tells that an Observation element was found, not that each child was present.
    return true;
}

} // namespace Tvl::SurveyConfig
