/*
 * Saves, loads and compares the dredging set-up of one vehicle and tells whether its dump
 * observations are complete. The list in fields() serves all three jobs, so a member missing from
 * it is neither stored nor compared through it. The state is kept outside the list, as an
 * attribute of the element.
 */
#include "surveyconfig/settings/DredgeSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const XmlFieldList<DredgeSettings> &fields()
{
    using D = DredgeSettings;
    static const auto list
        = XmlFieldList<D>()
              .integer(QStringLiteral("VehicleID"), &D::VehicleID)
              .integer(QStringLiteral("ModelMode"), &D::ModelMode)
              .text(QStringLiteral("ModelShapeGroup"), &D::ModelShapeGroup)
              .integer(QStringLiteral("MaxUpdateRate"), &D::MaxUpdateRate)
              .integer(QStringLiteral("DigPoint"), &D::DigPoint)
              .integer(QStringLiteral("BackFillObservationID"), &D::BackFillObservationID)
              .fixed(QStringLiteral("BackFillLength"), &D::BackFillLength, 6)
              .fixed(QStringLiteral("BackFillWidth"), &D::BackFillWidth, 6)
              .integer(QStringLiteral("ShapeSelectObservationID"), &D::ShapeSelectObservationID)
              .integer(QStringLiteral("StatusObservationID"), &D::StatusObservationID)
              .integer(QStringLiteral("DumpSpeedObservationID"), &D::DumpSpeedObservationID)
              .integer(QStringLiteral("DumpSwitchObservationID"), &D::DumpSwitchObservationID)
              .integer(QStringLiteral("DumpVolumeObservationID"), &D::DumpVolumeObservationID)
              .part(&D::statusTranslation);
    return list;
}

} // namespace

void DredgeSettings::reset()
{
    *this = DredgeSettings();
}

QString DredgeSettings::getTypeName() const
{
    return QStringLiteral("DredgeSettings");
}

void DredgeSettings::setVehicleName(const QString &vehicleName)
{
    m_name = QStringLiteral("Dredging - ") + vehicleName;
}

bool DredgeSettings::usesDumpObservations() const
{
    // Both ids are needed: mode 2 with volume id 7 and switch id 0 gives false here and true in
    // lacksDumpObservations().
    return ModelMode >= 2 && DumpVolumeObservationID != 0 && DumpSwitchObservationID != 0;
}

bool DredgeSettings::lacksDumpObservations() const
{
    // The mode test is repeated rather than negating usesDumpObservations(), which would report
    // missing observations while digging.
    return ModelMode >= 2 && !(DumpVolumeObservationID != 0 && DumpSwitchObservationID != 0);
}

void DredgeSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    // Attributes must be written before the first child element, hence before the field list.
    writer.writeAttribute(QStringLiteral("State"), QString::number(m_state));
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool DredgeSettings::readXml(QXmlStreamReader &reader)
{
    const bool atStart = readXmlStart(reader);
    // Runs even when the start element does not match, and before the children are read, so that
    // values from the file are not overwritten by the defaults.
    statusTranslation.resetToDefaults();
    if (!atStart)
        return false;
    m_state = Xml::toInt(reader.attributes().value(QLatin1String("State")).toString());
    fields().readChildren(reader, getTypeName(), *this);
    return true;
}

bool DredgeSettings::operator==(const DredgeSettings &other) const
{
    return baseEquals(other) && fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig
