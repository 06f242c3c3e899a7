/*
 * Saves, loads and compares one vehicle's computation set-up. One field list, built once in
 * fields(), drives writing, reading and comparing, while the vehicle id travels apart from it as
 * an attribute of the element.
 */
#include "surveyconfig/settings/ComputationSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const XmlFieldList<ComputationSettings> &fields()
{
    using C = ComputationSettings;
    // The auto type makes the list an object of its own, so nothing refers to the temporary it is
    // built from.
    static const auto list = XmlFieldList<C>()
                                 .fixed(QStringLiteral("StartTime"), &C::StartTime, 3)
                                 .part(&C::positioning)
                                 .part(&C::height)
                                 .part(&C::posQuality)
                                 .part(&C::vehicleLink);
    return list;
}

} // namespace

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
    // Only the name changes; VehicleID stays as it was.
    m_name = QStringLiteral("Computation - ") + vehicleName;
}

void ComputationSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeAttribute(QStringLiteral("VehicleID"), QString::number(VehicleID));
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool ComputationSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    // Must come before readChildren(), which moves the reader off the start element and its
    // attributes.
    VehicleID = Xml::toInt(reader.attributes().value(QLatin1String("VehicleID")).toString());
    fields().readChildren(reader, getTypeName(), *this);
    return true;
}

bool ComputationSettings::operator==(const ComputationSettings &other) const
{
    // VehicleID is not in the field list, so it needs its own comparison here.
    return m_id == other.m_id && m_name == other.m_name && VehicleID == other.VehicleID
        && fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig
