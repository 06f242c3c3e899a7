#include "surveyconfig/settings/VehicleLinkSettings.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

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
    writer.writeAttribute(QStringLiteral("State"), QString::number(m_state));
    writer.writeTextElement(QStringLiteral("StartTime"), Xml::fixedText(StartTime, 3));
    writer.writeTextElement(QStringLiteral("FromLocationID"), QString::number(FromLocationID));
    writer.writeTextElement(QStringLiteral("ToLocationID"), QString::number(ToLocationID));
    writer.writeTextElement(QStringLiteral("MountingPitch"), Xml::fixedText(MountingPitch, 3));
    writer.writeTextElement(QStringLiteral("MountingRoll"), Xml::fixedText(MountingRoll, 3));
    writer.writeTextElement(QStringLiteral("MountingHeading"), Xml::fixedText(MountingHeading, 3));
    writer.writeEndElement();
}

bool VehicleLinkSettings::readXml(QXmlStreamReader &reader)
{
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    m_id = Xml::toInt(attributes.value(QLatin1String("ID")).toString());
    m_name = attributes.value(QLatin1String("Name")).toString();
    m_state = Xml::toInt(attributes.value(QLatin1String("State")).toString());
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("StartTime"))
            StartTime = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("FromLocationID"))
            FromLocationID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("ToLocationID"))
            ToLocationID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("MountingPitch"))
            MountingPitch = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("MountingRoll"))
            MountingRoll = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("MountingHeading"))
            MountingHeading = Xml::toDouble(Xml::elementText(reader));
        else
            reader.skipCurrentElement();
    }
    return true;
}

bool VehicleLinkSettings::operator==(const VehicleLinkSettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && StartTime == other.StartTime
        && MountingPitch == other.MountingPitch && MountingRoll == other.MountingRoll
        && MountingHeading == other.MountingHeading && FromLocationID == other.FromLocationID
        && ToLocationID == other.ToLocationID;
}

} // namespace Tvl::SurveyConfig
