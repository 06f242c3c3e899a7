/*
 * Stores height settings as XML and compares them through one shared field table. An entry ties an
 * element name to a member and, for the modes and flags, to a pair of converters; writing, reading
 * and equality all pass through it, so a new member needs an entry to take part in them. After the
 * table has filled the object, readXml settles the draft mode from the draft observation.
 */
#include "surveyconfig/settings/HeightSettings.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/XmlFieldList.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

namespace {

// Numbers outside 1 to 3 give a null string, and heightModeFromXml turns empty text into 1.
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

// Any other text, including "PositioningOnly" itself, ends at 1, so an unknown word falls back to
// positioning alone.
int32_t heightModeFromXml(const QString &text)
{
    if (text == QLatin1String("PositioningHeaveInterFill"))
        return 2;
    if (text == QLatin1String("HeightSensors"))
        return 3;
    return 1;
}

// The way back is the lambda in fields(): "Manual" gives 1 and any other text gives 2.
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
    // An empty text therefore reads as set, too.
    return text != QLatin1String("0");
}

const XmlFieldList<HeightSettings> &fields()
{
    // Built on the first call and then shared by all HeightSettings objects; it holds member
    // pointers, not values, so one list serves them all.
    static const auto list
        = XmlFieldList<HeightSettings>()
              .member(QStringLiteral("HeightMode"), &HeightSettings::HeightMode, &heightModeXml,
                  &heightModeFromXml)
              .integer(QStringLiteral("HeaveObsID"), &HeightSettings::HeaveObsID)
              .integer(QStringLiteral("TideObsID"), &HeightSettings::TideObsID)
              .integer(QStringLiteral("DraftObsID"), &HeightSettings::DraftObsID)
              .member(QStringLiteral("DraftMode"), &HeightSettings::DraftMode, &draftModeXml,
                  [](const QString &text) { return text == QLatin1String("Manual") ? 1 : 2; })
              .fixed(QStringLiteral("ManualDraft"), &HeightSettings::ManualDraft, 6)
              .member(QStringLiteral("TideFilterEnabled"), &HeightSettings::TideFilterEnabled,
                  &Xml::digitText, &digitFlag)
              .fixed(QStringLiteral("TideFilterPeriod"), &HeightSettings::TideFilterPeriod, 6)
              .member(QStringLiteral("DraftFilterEnabled"), &HeightSettings::DraftFilterEnabled,
                  &Xml::digitText, &digitFlag)
              .fixed(QStringLiteral("DraftFilterPeriod"), &HeightSettings::DraftFilterPeriod, 6);
    return list;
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

// These wordings differ from the XML words and heightModeFromXml does not know them. An unknown
// mode gives a visible placeholder instead of an empty text.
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
    fields().write(writer, *this);
    writer.writeEndElement();
}

bool HeightSettings::readXml(QXmlStreamReader &reader)
{
    if (!readXmlStart(reader))
        return false;
    // Stays 0 when the file names no draft mode.
    DraftMode = 0;
    // The DraftMode converter yields 1 or 2 but not 0, so a 0 left after this call means that no
    // DraftMode element was read.
    fields().readChildren(reader, getTypeName(), *this);
    // Without a draft observation only the manual draft can work; older files
    // had no draft mode and used the sensor whenever one was named.
    if (DraftObsID == 0)
        DraftMode = 1;
    else if (DraftMode == 0)
        DraftMode = 2;
    // For example, DraftObsID 7 without a DraftMode ends at 2, DraftObsID 7 with "Manual" stays at
    // 1, and DraftObsID 0 with "FromSensor" is turned to 1.
    return true;
}

bool HeightSettings::operator==(const HeightSettings &other) const
{
    // Id and name count here as well, so two objects with equal height values but different names
    // are unequal.
    return m_id == other.m_id && m_name == other.m_name && fields().equal(*this, other);
}

} // namespace Tvl::SurveyConfig
