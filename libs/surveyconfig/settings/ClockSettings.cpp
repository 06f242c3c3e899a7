#include "surveyconfig/settings/ClockSettings.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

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
    return m_id == other.m_id && m_name == other.m_name && startTime == other.startTime
        && syncMode == other.syncMode && ntpServerName == other.ntpServerName
        && syncSystemId == other.syncSystemId && adjustInterval == other.adjustInterval
        && adjustWindowsInterval == other.adjustWindowsInterval;
}

void ClockSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeTextElement(QStringLiteral("SyncMode"), QString::number(syncMode));
    writer.writeTextElement(QStringLiteral("StartTime"), Xml::fixedText(startTime, 3));
    writer.writeTextElement(QStringLiteral("SyncSystemID"), QString::number(syncSystemId));
    writer.writeTextElement(QStringLiteral("NTPServerName"), ntpServerName);
    writer.writeTextElement(QStringLiteral("AdjustInterval"), QString::number(adjustInterval));
    writer.writeTextElement(
        QStringLiteral("AdjustWindowsInterval"), QString::number(adjustWindowsInterval));
    writer.writeEndElement();
}

bool ClockSettings::readXml(QXmlStreamReader &reader)
{
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    setId(Xml::toInt(reader.attributes().value(QLatin1String("ID")).toString()));
    m_name = reader.attributes().value(QLatin1String("Name")).toString();
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("SyncMode"))
            syncMode = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("StartTime"))
            startTime = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("SyncSystemID"))
            syncSystemId = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("NTPServerName"))
            ntpServerName = Xml::elementText(reader);
        else if (child == QLatin1String("AdjustInterval"))
            adjustInterval = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("AdjustWindowsInterval"))
            adjustWindowsInterval = Xml::toInt(Xml::elementText(reader));
        else
            reader.skipCurrentElement();
    }
    if (syncSystemId != 0)
        syncMode = SyncToSystem;
    return true;
}

} // namespace Tvl::SurveyConfig
