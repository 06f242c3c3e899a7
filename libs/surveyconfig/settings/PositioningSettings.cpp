/*
 * Keeps the choice of positioning, heading and attitude systems and passes it through XML by way
 * of one field table. The same table drives writing, reading and comparing, so an entry left out
 * would drop its member from all three.
 */
#include "surveyconfig/settings/PositioningSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

const XmlFieldList<PositioningSettings> &fields()
{
    // Created once on first use and shared by all objects; the entries name members, and the
    // object concerned is passed in with each call.
    static const auto list
        = XmlFieldList<PositioningSettings>()

              .integer(QStringLiteral("PositionSystemID"), &PositioningSettings::PositionSystemID)
              .integer(QStringLiteral("PositionType"), &PositioningSettings::PositionType)
              .text(QStringLiteral("PositionRefID"), &PositioningSettings::PositionRefID)
              .integer(QStringLiteral("PitchRollSystemID"), &PositioningSettings::PitchRollSystemID)
              .integer(QStringLiteral("HeadingSystemID"), &PositioningSettings::HeadingSystemID)
              .fixed(QStringLiteral("CMGBufferLength"), &PositioningSettings::CMGBufferLength, 3)
              .fixed(QStringLiteral("GpsTideBufferLength"),
                  &PositioningSettings::GpsTideBufferLength, 3);
    return list;
}

} // namespace

void PositioningSettings::reset()
{
    *this = PositioningSettings();
}

QString PositioningSettings::getTypeName() const
{
    // Differs from the class name on purpose of the XML: readXml looks for the children within an
    // element of this name, so a changed text would no longer match existing files.
    return QStringLiteral("PositionSettings");
}

void PositioningSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool PositioningSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    fields().readChildren(reader, getTypeName(), *this);
    return false;
}

bool PositioningSettings::operator==(const PositioningSettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig
