#include "surveyconfig/settings/HeightSettings.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

QString heightModeXml(int32_t mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("PositioningOnly");
    case 2:
        return QStringLiteral("PositioningHeaveInterFill");
    case 3:
        return QStringLiteral("HeightSensors");
    default:
        return QString();
    }
}

int32_t heightModeFromXml(const QString &text)
{
    if (text == QLatin1String("PositioningHeaveInterFill"))
        return 2;
    if (text == QLatin1String("HeightSensors"))
        return 3;
    return 1;
}

QString draftModeXml(int32_t mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("Manual");
    case 2:
        return QStringLiteral("FromSensor");
    default:
        return QString();
    }
}

// These flags are written as digits; anything but "0" reads as set.
bool digitFlag(const QString &text)
{
    return text != QLatin1String("0");
}

} // namespace

void HeightSettings::reset()
{
    *this = HeightSettings();
}

QString HeightSettings::getTypeName() const
{
    return QStringLiteral("HeightSettings");
}

QString HeightSettings::heightModeText(int32_t mode, bool shortForm)
{
    switch (mode) {
    case 1:
        return shortForm ? QStringLiteral("Use Only Position")
                         : QStringLiteral("Use Only Position (RTK)");
    case 2:
        return shortForm ? QStringLiteral("Use Position and Heave")
                         : QStringLiteral("Use Position and Heave (RTK)");
    case 3:
        return shortForm ? QStringLiteral("Use Height Sensors")
                         : QStringLiteral("Use Height Sensors (Heave/Tide)");
    default:
        return QStringLiteral("????");
    }
}

void HeightSettings::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeTextElement(QStringLiteral("HeightMode"), heightModeXml(HeightMode));
    writer.writeTextElement(QStringLiteral("HeaveObsID"), QString::number(HeaveObsID));
    writer.writeTextElement(QStringLiteral("TideObsID"), QString::number(TideObsID));
    writer.writeTextElement(QStringLiteral("DraftObsID"), QString::number(DraftObsID));
    writer.writeTextElement(QStringLiteral("DraftMode"), draftModeXml(DraftMode));
    writer.writeTextElement(QStringLiteral("ManualDraft"), Xml::fixedText(ManualDraft, 6));
    writer.writeTextElement(QStringLiteral("TideFilterEnabled"), Xml::digitText(TideFilterEnabled));
    writer.writeTextElement(
        QStringLiteral("TideFilterPeriod"), Xml::fixedText(TideFilterPeriod, 6));
    writer.writeTextElement(
        QStringLiteral("DraftFilterEnabled"), Xml::digitText(DraftFilterEnabled));
    writer.writeTextElement(
        QStringLiteral("DraftFilterPeriod"), Xml::fixedText(DraftFilterPeriod, 6));
    writer.writeEndElement();
}

bool HeightSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    const QString ownName = getTypeName();
    bool draftModeRead = false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const QString child = reader.name().toString();
        if (child == QLatin1String("HeightMode"))
            HeightMode = heightModeFromXml(Xml::elementText(reader));
        else if (child == QLatin1String("HeaveObsID"))
            HeaveObsID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("TideObsID"))
            TideObsID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("DraftObsID"))
            DraftObsID = Xml::toInt(Xml::elementText(reader));
        else if (child == QLatin1String("DraftMode")) {
            DraftMode = Xml::elementText(reader) == QLatin1String("Manual") ? 1 : 2;
            draftModeRead = true;
        } else if (child == QLatin1String("ManualDraft"))
            ManualDraft = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("TideFilterEnabled"))
            TideFilterEnabled = digitFlag(Xml::elementText(reader));
        else if (child == QLatin1String("TideFilterPeriod"))
            TideFilterPeriod = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("DraftFilterEnabled"))
            DraftFilterEnabled = digitFlag(Xml::elementText(reader));
        else if (child == QLatin1String("DraftFilterPeriod"))
            DraftFilterPeriod = Xml::toDouble(Xml::elementText(reader));
        else
            reader.skipCurrentElement();
    }
    // Without a draft observation only the manual draft can work; older files
    // had no draft mode and used the sensor whenever one was named.
    if (DraftObsID == 0)
        DraftMode = 1;
    else if (!draftModeRead)
        DraftMode = 2;
    return true;
}

bool HeightSettings::operator==(const HeightSettings &other) const
{
    return m_id == other.m_id && m_name == other.m_name && HeightMode == other.HeightMode
        && HeaveObsID == other.HeaveObsID && TideObsID == other.TideObsID
        && DraftObsID == other.DraftObsID && TideFilterEnabled == other.TideFilterEnabled
        && TideFilterPeriod == other.TideFilterPeriod && DraftMode == other.DraftMode
        && ManualDraft == other.ManualDraft && DraftFilterEnabled == other.DraftFilterEnabled
        && DraftFilterPeriod == other.DraftFilterPeriod;
}

} // namespace Tvl::SurveyConfig
