#include "surveyconfig/settings/PositioningSettings.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

void PositioningSettings::reset()
{
    *this = PositioningSettings();
}

QString PositioningSettings::getTypeName() const
{
    return QStringLiteral("PositionSettings");
}

void PositioningSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeTextElement(QStringLiteral("PositionSystemID"), QString::number(PositionSystemID));
    writer.writeTextElement(QStringLiteral("PositionType"), QString::number(PositionType));
    writer.writeTextElement(QStringLiteral("PositionRefID"), PositionRefID);
    writer.writeTextElement(
        QStringLiteral("PitchRollSystemID"), QString::number(PitchRollSystemID));
    writer.writeTextElement(QStringLiteral("HeadingSystemID"), QString::number(HeadingSystemID));
    writer.writeTextElement(QStringLiteral("CMGBufferLength"), Xml::fixedText(CMGBufferLength, 3));
    writer.writeTextElement(
        QStringLiteral("GpsTideBufferLength"), Xml::fixedText(GpsTideBufferLength, 3));
    writer.writeEndElement();
}

bool PositioningSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    const QString ownName = getTypeName();
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("PositionSystemID"))
            PositionSystemID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("PositionType"))
            PositionType = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("PositionRefID"))
            PositionRefID = Xml::elementText(reader);
        else if (child == QLatin1String("PitchRollSystemID"))
            PitchRollSystemID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("HeadingSystemID"))
            HeadingSystemID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("CMGBufferLength"))
            CMGBufferLength = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("GpsTideBufferLength"))
            GpsTideBufferLength = Xml::toDouble(Xml::elementText(reader));
        else
            reader.skipCurrentElement();
    }
    return false;
}

bool PositioningSettings::operator==(const PositioningSettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name
        && PositionSystemID == other.PositionSystemID && PositionType == other.PositionType
        && PositionRefID == other.PositionRefID && PitchRollSystemID == other.PitchRollSystemID
        && HeadingSystemID == other.HeadingSystemID && CMGBufferLength == other.CMGBufferLength
        && GpsTideBufferLength == other.GpsTideBufferLength;
}

} // namespace Tvl::SurveyConfig
