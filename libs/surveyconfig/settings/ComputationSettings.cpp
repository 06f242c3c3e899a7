#include "surveyconfig/settings/ComputationSettings.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

ComputationSettings::ComputationSettings()
    : ConfigBase(0, QStringLiteral("Computation"))
{ }

void ComputationSettings::reset()
{
    *this = ComputationSettings();
}

QString ComputationSettings::getTypeName() const
{
    return QStringLiteral("ComputationSettings");
}

void ComputationSettings::setVehicleName(const QString &vehicleName)
{
    m_name = QStringLiteral("Computation - ") + vehicleName;
}

void ComputationSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeAttribute(QStringLiteral("VehicleID"), QString::number(VehicleID));
    writer.writeTextElement(QStringLiteral("StartTime"), Xml::fixedText(StartTime, 3));
    positioning.writeXml(writer);
    height.writeXml(writer);
    posQuality.writeXml(writer);
    vehicleLink.writeXml(writer);
    writer.writeEndElement();
}

bool ComputationSettings::readXml(QXmlStreamReader &reader)
{
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    m_id = Xml::toInt(attributes.value(QLatin1String("ID")).toString());
    m_name = attributes.value(QLatin1String("Name")).toString();
    VehicleID = Xml::toInt(attributes.value(QLatin1String("VehicleID")).toString());
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        // The parts report their own success, which does not matter here.
        if (child == QLatin1String("StartTime"))
            StartTime = Xml::toDouble(Xml::elementText(reader));
        else if (child == positioning.getTypeName())
            positioning.readXml(reader);
        else if (child == height.getTypeName())
            height.readXml(reader);
        else if (child == posQuality.getTypeName())
            posQuality.readXml(reader);
        else if (child == vehicleLink.getTypeName())
            vehicleLink.readXml(reader);
        else
            reader.skipCurrentElement();
    }
    return true;
}

bool ComputationSettings::operator==(const ComputationSettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && VehicleID == other.VehicleID
        && StartTime == other.StartTime && height == other.height
        && positioning == other.positioning && posQuality == other.posQuality
        && vehicleLink == other.vehicleLink;
}

} // namespace Tvl::SurveyConfig
