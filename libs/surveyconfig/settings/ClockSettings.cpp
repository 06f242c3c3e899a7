/*
 * Maps the clock settings to XML through one table of fields, which writing, reading and comparing
 * all use, so a field added to the table takes part in all three. Id and name lie outside the
 * table and are compared separately.
 */
#include "surveyconfig/settings/ClockSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

// Built once on the first call and shared from then on.
const XmlFieldList<ClockSettings> &fields()
{
    static const auto list
        = XmlFieldList<ClockSettings>()
              .integer(QStringLiteral("SyncMode"), &ClockSettings::syncMode)
              .fixed(QStringLiteral("StartTime"), &ClockSettings::startTime, 3)
              .integer(QStringLiteral("SyncSystemID"), &ClockSettings::syncSystemId)
              .text(QStringLiteral("NTPServerName"), &ClockSettings::ntpServerName)
              .integer(QStringLiteral("AdjustInterval"), &ClockSettings::adjustInterval)
              .integer(
                  QStringLiteral("AdjustWindowsInterval"), &ClockSettings::adjustWindowsInterval);
    return list;
}

} // namespace

ClockSettings::ClockSettings()
    : ConfigBase(0, QStringLiteral("Clock Settings"))
{ }

void ClockSettings::reset()
{
    *this = ClockSettings();
}

QString ClockSettings::getTypeName() const
{
    return QStringLiteral("ClockSettings");
}

bool ClockSettings::operator==(const ClockSettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && fields().equal(*this, other);
}

void ClockSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool ClockSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    fields().readChildren(reader, getTypeName(), *this);
    // Runs after the children are read, because it needs the final id. With SyncSystemID 4 the
    // mode becomes SyncToSystem whatever SyncMode said; with 0 the mode stays as read.
    if (syncSystemId != 0)
        syncMode = SyncToSystem;
    return true;
}

} // namespace Tvl::SurveyConfig
