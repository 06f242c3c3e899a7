/*
 * Keeps the list of alerts and turns it into XML and back. Reading resets the object, takes the
 * attributes of the set-up element and then turns each Alert child into a definition, which joins
 * the list through addOrReplaceAlert, where ids are made unique. Writing puts the alerts out in
 * list order, so their priority survives a round trip.
 */
#include "surveyconfig/settings/AlertSetup.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/SurveyConfigLog.h"
#include "util/VariantMapXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Tvl::SurveyConfig {

namespace {

// Writing and reading share this name, so the two cannot drift apart.
const QString detailsElement = QStringLiteral("Details");

// Any number other than 0 counts as true, so 2 switches a flag on just as 1 does.
bool intFlag(const QString &text)
{
    return Xml::toInt(text) != 0;
}

// Expects the reader on the start of an Alert element. The attributes are taken before the loop
// because moving the reader on discards them; the loop then looks only for the Details child.
AlertDef readAlert(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    AlertDef def;
    def.id = Xml::toInt(a.value(QLatin1String("ID")).toString());
    def.itemText = a.value(QLatin1String("Name")).toString();
    def.type = Xml::toInt(a.value(QLatin1String("Type")).toString());
    def.dataId = a.value(QLatin1String("DataID")).toString();
    def.active = intFlag(a.value(QLatin1String("Active")).toString());
    def.useLowerLimit = intFlag(a.value(QLatin1String("UseLowerLimit")).toString());
    def.useUpperLimit = intFlag(a.value(QLatin1String("UseUpperLimit")).toString());
    def.lowerLimit = Xml::toDouble(a.value(QLatin1String("LowerLimit")).toString());
    def.upperLimit = Xml::toDouble(a.value(QLatin1String("UpperLimit")).toString());
    const QString alertElement = QStringLiteral("Alert");
    while (Xml::readNextWithin(reader, alertElement)) {
        if (Xml::isStartOf(reader, detailsElement))
            Util::readVariantMapXml(detailsElement, def.details, reader);
    }
    return def;
}

} // namespace

AlertSetup::AlertSetup()
    : ConfigBase(0, QStringLiteral("AlertSetup"))
{ }

void AlertSetup::reset()
{
    *this = AlertSetup();
}

QString AlertSetup::getTypeName() const
{
    return QStringLiteral("AlertSetup");
}

void AlertSetup::addOrReplaceAlert(const AlertDef &definition)
{
    AlertDef copy = definition;
    const auto sameId = [&copy](const AlertDef &d) { return d.id == copy.id; };
    // An id of 0 counts as not assigned. With ids 3 and 7 in the list, a new 5 stays 5, while 0 or
    // 3 becomes 8.
    if (copy.id == 0 || std::any_of(alerts.begin(), alerts.end(), sameId)) {
        int32_t highest = 0;
        for (const AlertDef &d : alerts)
            highest = std::max(highest, d.id);
        copy.id = highest + 1;
    }
    alerts.push_back(copy);
}

void AlertSetup::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(getTypeName());
    // Only format version 1 is ever written, whatever was read.
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("ID"), QString::number(m_id));
    writer.writeAttribute(QStringLiteral("Name"), m_name);
    writer.writeAttribute(QStringLiteral("BeepOnAlert"), Xml::digitText(beepOnAlert));
    writer.writeStartElement(QStringLiteral("Alerts"));
    for (const AlertDef &def : alerts) {
        writer.writeStartElement(QStringLiteral("Alert"));
        writer.writeAttribute(QStringLiteral("ID"), QString::number(def.id));
        writer.writeAttribute(QStringLiteral("Name"), def.itemText);
        writer.writeAttribute(QStringLiteral("Type"), QString::number(def.type));
        writer.writeAttribute(QStringLiteral("DataID"), def.dataId);
        writer.writeAttribute(QStringLiteral("Active"), Xml::digitText(def.active));
        writer.writeAttribute(QStringLiteral("UseLowerLimit"), Xml::digitText(def.useLowerLimit));
        writer.writeAttribute(QStringLiteral("LowerLimit"), Xml::fixedText(def.lowerLimit, 6));
        writer.writeAttribute(QStringLiteral("UpperLimit"), Xml::fixedText(def.upperLimit, 6));
        writer.writeAttribute(QStringLiteral("UseUpperLimit"), Xml::digitText(def.useUpperLimit));
        Util::writeVariantMapXml(detailsElement, def.details, writer);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

bool AlertSetup::readXml(QXmlStreamReader &reader)
{
    // Resetting before the element check means that a reader standing on another element also
    // leaves the defaults behind.
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    const QXmlStreamAttributes attributes = reader.attributes();
    version = Xml::toInt(attributes.value(QLatin1String("Version")).toString());
    m_id = Xml::toInt(attributes.value(QLatin1String("ID")).toString());
    m_name = attributes.value(QLatin1String("Name")).toString();
    beepOnAlert = intFlag(attributes.value(QLatin1String("BeepOnAlert")).toString());
    // Version 0 alone does not reject the element: one Alert inside it is enough for success.
    bool result = version != 0;
    while (Xml::readNextWithin(reader, ownName)) {
        if (Xml::isStartOf(reader, QStringLiteral("Alert"))) {
            // Ids repeated in the XML are renumbered here: 4 and 4 load as 4 and 5.
            addOrReplaceAlert(readAlert(reader));
            result = true;
        }
    }
    // On an XML error the result is false, but the alerts read so far stay in the list.
    if (reader.hasError()) {
        qCDebug(lcSurveyConfig) << "Alert set-up:" << reader.errorString();
        return false;
    }
    return result;
}

// The order of the alerts counts, and so does the version read; the set-up's own id and name do
// not.
bool AlertSetup::operator==(const AlertSetup &other) const
{
    return beepOnAlert == other.beepOnAlert && alerts == other.alerts && version == other.version;
}

} // namespace Tvl::SurveyConfig
