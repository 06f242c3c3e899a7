/*
 * Moves the object detection parameters to and from XML and compares them, all through one field
 * table. Writing puts the table's fields between the start and end of the element, and reading
 * fills the members back from the children. A parameter added to the class must also get an entry
 * in the table, or it is neither stored nor compared.
 */
#include "surveyconfig/settings/ObjectDetectionSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const XmlFieldList<ObjectDetectionSettings> &fields()
{
    // MinimumHits needs its own converters because it is a double holding a whole number: 5.0 is
    // written as "5", read with toInt as 5 and widened to 5.0 again.
    static const auto list
        = XmlFieldList<ObjectDetectionSettings>()

              .fixed(QStringLiteral("StartTime"), &ObjectDetectionSettings::StartTime, 3)
              .integer(QStringLiteral("ShapeType"), &ObjectDetectionSettings::ShapeType)
              .integer(QStringLiteral("SystemID1"), &ObjectDetectionSettings::SystemID1)
              .integer(QStringLiteral("SystemID2"), &ObjectDetectionSettings::SystemID2)
              // A whole number: read as one.
              .member(
                  QStringLiteral("MinimumHits"), &ObjectDetectionSettings::MinimumHits,
                  [](double v) { return QString::number(v, 'g', 6); },
                  [](const QString &t) { return double(Xml::toInt(t)); })
              .fixed(QStringLiteral("Size"), &ObjectDetectionSettings::Size, 6)
              .integer(QStringLiteral("History"), &ObjectDetectionSettings::History)
              .integer(QStringLiteral("UsedPingCount"), &ObjectDetectionSettings::UsedPingCount)
              .fixed(QStringLiteral("MinimumRange"), &ObjectDetectionSettings::MinimumRange, 6);
    return list;
}

} // namespace

// reset assigns an object built here, so it restores this name and id 0 along with the parameter
// defaults.
ObjectDetectionSettings::ObjectDetectionSettings()
    : ConfigBase(0, QStringLiteral("Object Detection"))
{ }

void ObjectDetectionSettings::reset()
{
    *this = ObjectDetectionSettings();
}

QString ObjectDetectionSettings::getTypeName() const
{
    return QStringLiteral("ObjectDetectionSettings");
}

void ObjectDetectionSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool ObjectDetectionSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    fields().readChildren(reader, getTypeName(), *this);
    return true;
}

bool ObjectDetectionSettings::operator==(const ObjectDetectionSettings &other) const
{
    // The table covers only this class's own members; the id and name come from the base and are
    // compared separately.
    return m_id == other.m_id && m_name == other.m_name && fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig
