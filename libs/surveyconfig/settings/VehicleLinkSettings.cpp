/*
 * Stores, compares and formats the start time, location ids and mounting angles of a vehicle link.
 * One field list drives writing, reading and comparison, so a member added to it is covered by all
 * three.
 */
#include "surveyconfig/settings/VehicleLinkSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const XmlFieldList<VehicleLinkSettings> &fields()
{
    // Built at the first call and shared from then on. The names are part of the stored XML, so
    // renaming one changes the file format.
    static const auto list
        = XmlFieldList<VehicleLinkSettings>()

              .fixed(QStringLiteral("StartTime"), &VehicleLinkSettings::StartTime, 3)
              .integer(QStringLiteral("FromLocationID"), &VehicleLinkSettings::FromLocationID)
              .integer(QStringLiteral("ToLocationID"), &VehicleLinkSettings::ToLocationID)
              .fixed(QStringLiteral("MountingPitch"), &VehicleLinkSettings::MountingPitch, 3)
              .fixed(QStringLiteral("MountingRoll"), &VehicleLinkSettings::MountingRoll, 3)
              .fixed(QStringLiteral("MountingHeading"), &VehicleLinkSettings::MountingHeading, 3);
    return list;
}

} // namespace

VehicleLinkSettings::VehicleLinkSettings()
    : ConfigBase(0, QStringLiteral("Vehicle Link"))
{ }

void VehicleLinkSettings::reset()
{
    *this = VehicleLinkSettings();
}

QString VehicleLinkSettings::getTypeName() const
{
    return QStringLiteral("VehicleLinkSettings");
}

QString VehicleLinkSettings::mountingText() const
{
    const QChar degree(0x00B0);
    return QStringLiteral("P:") + Xml::fixedText(MountingPitch, 2) + degree + QStringLiteral(" R:")
        + Xml::fixedText(MountingRoll, 2) + degree + QStringLiteral(" Hdg:")
        + Xml::fixedText(MountingHeading, 2) + degree;
}

void VehicleLinkSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    // Must precede the fields, since an attribute cannot follow a child element.
    writer.writeAttribute(QStringLiteral("State"), QString::number(m_state));
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool VehicleLinkSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    // Read before readChildren moves the reader past the start tag that holds the attribute.
    m_state = Xml::toInt(reader.attributes().value(QLatin1String("State")).toString());
    fields().readChildren(reader, getTypeName(), *this);
    return true;
}

bool VehicleLinkSettings::operator==(const VehicleLinkSettings &other) const
{
    // The state is not compared: two links that differ in m_state alone are equal.
    return m_id == other.m_id && m_name == other.m_name && fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig
