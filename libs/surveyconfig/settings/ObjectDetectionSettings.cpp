#include "surveyconfig/settings/ObjectDetectionSettings.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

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
    writer.writeTextElement(QStringLiteral("StartTime"), Xml::fixedText(StartTime, 3));
    writer.writeTextElement(QStringLiteral("ShapeType"), QString::number(ShapeType));
    writer.writeTextElement(QStringLiteral("SystemID1"), QString::number(SystemID1));
    writer.writeTextElement(QStringLiteral("SystemID2"), QString::number(SystemID2));
    writer.writeTextElement(QStringLiteral("MinimumHits"), QString::number(MinimumHits, 'g', 6));
    writer.writeTextElement(QStringLiteral("Size"), Xml::fixedText(Size, 6));
    writer.writeTextElement(QStringLiteral("History"), QString::number(History));
    writer.writeTextElement(QStringLiteral("UsedPingCount"), QString::number(UsedPingCount));
    writer.writeTextElement(QStringLiteral("MinimumRange"), Xml::fixedText(MinimumRange, 6));
    writer.writeEndElement();
}

bool ObjectDetectionSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    const QString ownName = getTypeName();
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("StartTime"))
            StartTime = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("ShapeType"))
            ShapeType = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("SystemID1"))
            SystemID1 = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("SystemID2"))
            SystemID2 = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("MinimumHits"))
            MinimumHits = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("Size"))
            Size = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("History"))
            History = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("UsedPingCount"))
            UsedPingCount = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("MinimumRange"))
            MinimumRange = Xml::toDouble(Xml::elementText(reader));
        else
            reader.skipCurrentElement();
    }
    return true;
}

bool ObjectDetectionSettings::operator==(const ObjectDetectionSettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && StartTime == other.StartTime
        && ShapeType == other.ShapeType && SystemID1 == other.SystemID1
        && SystemID2 == other.SystemID2 && UsedPingCount == other.UsedPingCount
        && MinimumHits == other.MinimumHits && Size == other.Size && History == other.History
        && MinimumRange == other.MinimumRange;
}

} // namespace Tvl::SurveyConfig
