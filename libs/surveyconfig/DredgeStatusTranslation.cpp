/*
 * Maps raw input values to dredging statuses and labels, and stores that table as XML. Lookups by
 * input value go straight to the map, while lookups by status scan it in key order; both fall back
 * to the unknown label when nothing matches. Reading from a reader replaces the table in place,
 * whereas reading from a string fills a temporary table first and takes it over only on success.
 */
#include "surveyconfig/DredgeStatusTranslation.h"

#include "surveyconfig/ConfigXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Tvl::SurveyConfig {

QString dredgeStatusToString(int32_t status)
{
    switch (status) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Transit Empty");
    case 2:
        return QStringLiteral("Dredging");
    case 3:
        return QStringLiteral("Transit Full");
    case 4:
        return QStringLiteral("Dumping");
    case 5:
        return QStringLiteral("Pumping Ashore");
    case 6:
        return QStringLiteral("Rainbowing");
    case 7:
        return QStringLiteral("Sidecast Rainbowing");
    default:
        return QStringLiteral("????");
    }
}

bool isDischargeStatus(int32_t status)
{
    // Pumping ashore, status 5, is not counted as a discharge here.
    return status == 4 || status == 6 || status == 7;
}

void DredgeStatusTranslation::resetToDefaults()
{
    unknownLabel = dredgeStatusToString(0);
    entries.clear();
    // Codes 1 to 7 map to themselves. Code 0 gets no entry: input 0 still gives status 0 through
    // the fallback, but hasStatus(0) is false.
    for (int32_t code = 1; code <= 7; ++code)
        setEntry(code, code, dredgeStatusToString(code));
}

void DredgeStatusTranslation::clear()
{
    unknownLabel.clear();
    entries.clear();
}

void DredgeStatusTranslation::setEntry(int32_t inputValue, int32_t status, const QString &label)
{
    // The map key and the entry's inputValue are kept equal here; a second call for the same input
    // value replaces the first. Code that fills the public map directly has to keep them equal
    // too, since writeXml stores the entry's value and not the key.
    entries[inputValue] = DredgeStatusEntry { inputValue, status, label };
}

bool DredgeStatusTranslation::hasStatus(int32_t status) const
{
    return findEntryByStatus(status) != nullptr;
}

const DredgeStatusEntry *DredgeStatusTranslation::findEntry(int32_t inputValue) const
{
    const auto found = entries.find(inputValue);
    return found == entries.end() ? nullptr : &found->second;
}

const DredgeStatusEntry *DredgeStatusTranslation::findEntryByStatus(int32_t status) const
{
    // Several input values may share a status. With 3 and 9 both mapped to status 2, the entry of
    // 3 is returned, as the map is in ascending order.
    for (const auto &entry : entries) {
        if (entry.second.status == status)
            return &entry.second;
    }
    return nullptr;
}

int32_t DredgeStatusTranslation::getStatusForInput(int32_t inputValue) const
{
    const DredgeStatusEntry *entry = findEntry(inputValue);
    // A result of 0 does not tell a missing entry from one mapped to status 0; findEntry does.
    return entry ? entry->status : 0;
}

bool DredgeStatusTranslation::isDredging(int32_t inputValue) const
{
    const DredgeStatusEntry *entry = findEntry(inputValue);
    return entry && entry->status == 2;
}

QString DredgeStatusTranslation::getLabelForInput(int32_t inputValue) const
{
    const DredgeStatusEntry *entry = findEntry(inputValue);
    return entry ? entry->label : unknownLabel;
}

QString DredgeStatusTranslation::getLabelForStatus(int32_t status) const
{
    const DredgeStatusEntry *entry = findEntryByStatus(status);
    return entry ? entry->label : unknownLabel;
}

QString DredgeStatusTranslation::getTypeName() const
{
    return QStringLiteral("DredgeStatusTranslation");
}

void DredgeStatusTranslation::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(getTypeName());
    writer.writeTextElement(QStringLiteral("UnknownLabel"), unknownLabel);
    for (const auto &item : entries) {
        // The attributes must follow their empty element directly, before the next element is
        // written.
        writer.writeEmptyElement(QStringLiteral("DredgeStatusEntry"));
        writer.writeAttribute(
            QStringLiteral("InputValue"), QString::number(item.second.inputValue));
        writer.writeAttribute(QStringLiteral("Status"), QString::number(item.second.status));
        writer.writeAttribute(QStringLiteral("Label"), item.second.label);
    }
    writer.writeEndElement();
}

bool DredgeStatusTranslation::readXml(QXmlStreamReader &reader)
{
    // Clearing comes before the check, so a failed read does not keep the old table; fromXmlString
    // relies on a temporary for that reason.
    clear();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("UnknownLabel")) {
            unknownLabel = Xml::elementText(reader);
        } else if (reader.name() == QLatin1String("DredgeStatusEntry")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // When an input value occurs twice, the later element wins.
            setEntry(Xml::toInt(attributes.value(QLatin1String("InputValue")).toString()),
                Xml::toInt(attributes.value(QLatin1String("Status")).toString()),
                attributes.value(QLatin1String("Label")).toString());
        }
    }
    // A table with only an unknown label counts as not read, though the label has been set by
    // then.
    return !entries.empty();
}

QString DredgeStatusTranslation::toXmlString() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writeXml(writer);
    return text;
}

bool DredgeStatusTranslation::fromXmlString(const QString &text)
{
    QXmlStreamReader reader(text);
    // Moves past a declaration or comments to the first element, where readXml has to start.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    DredgeStatusTranslation read;
    if (!read.readXml(reader))
        return false;
    unknownLabel = read.unknownLabel;
    entries = read.entries;
    return true;
}

bool DredgeStatusTranslation::operator==(const DredgeStatusTranslation &other) const
{
    return unknownLabel == other.unknownLabel && entries == other.entries;
}

bool hasDredgeStatus(const DredgeStatusTranslation &translation, int32_t status)
{
    return translation.hasStatus(status);
}

} // namespace Tvl::SurveyConfig
