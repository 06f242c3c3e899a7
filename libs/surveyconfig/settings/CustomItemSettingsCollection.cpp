/*
 * Keeps custom items in a map ordered by id, stores them as XML and merges edited copies back. An
 * editor page can be a collection from collectionOfType(), which keeps the ids; applyEdits() later
 * uses id and type to match each record with the stored one. New records take their id from
 * maxId(), so the order of removing and adding decides which ids they get.
 */
#include "surveyconfig/settings/CustomItemSettingsCollection.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/SurveyConfigLog.h"
#include "util/VariantMapXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <iterator>
#include <set>

namespace Tvl::SurveyConfig {

namespace {

const QLatin1String rootName("CustomItemSettingsCollection");
const QLatin1String itemName("CustomItemSettings");
const QLatin1String detailsName("Details");
const QLatin1String translateName("TranslateTable");

int32_t intAttribute(const QXmlStreamReader &reader, const char *name)
{
    return Xml::toInt(reader.attributes().value(QLatin1String(name)).toString());
}

CustomItemOutput readOutput(const QXmlStreamReader &reader)
{
    CustomItemOutput output;
    output.id = intAttribute(reader, "ID");
    output.type = intAttribute(reader, "Type");
    output.name = reader.attributes().value(QLatin1String("Name")).toString();
    output.unit = intAttribute(reader, "Unit");
    // Any number other than 0 enables the output.
    output.enabled = intAttribute(reader, "Enabled") != 0;
    return output;
}

void writeItem(QXmlStreamWriter &writer, int32_t id, const CustomItemSettings &item)
{
    writer.writeStartElement(itemName);
    writer.writeAttribute(QStringLiteral("ID"), QString::number(id));
    writer.writeAttribute(QStringLiteral("Type"), QString::number(item.type));
    writer.writeAttribute(QStringLiteral("Name"), item.name);
    Util::writeVariantMapXml(detailsName, item.details, writer);
    Util::writeVariantMapXml(translateName, item.translateTable, writer);
    writer.writeStartElement(QStringLiteral("OutputItems"));
    for (const CustomItemOutput &o : item.outputs) {
        // Attributes can still be added after writeEmptyElement(), until the next element is
        // written.
        writer.writeEmptyElement(QStringLiteral("OutputItem"));
        writer.writeAttribute(QStringLiteral("ID"), QString::number(o.id));
        writer.writeAttribute(QStringLiteral("Type"), QString::number(o.type));
        writer.writeAttribute(QStringLiteral("Name"), o.name);
        writer.writeAttribute(QStringLiteral("Unit"), QString::number(o.unit));
        writer.writeAttribute(QStringLiteral("Enabled"), Xml::digitText(o.enabled));
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace

CustomItemSettingsCollection::~CustomItemSettingsCollection() = default;

void CustomItemSettingsCollection::reset()
{
    m_items.clear();
}

CustomItemSettings CustomItemSettingsCollection::getItemCopy(int32_t id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? CustomItemSettings() : it->second;
}

// The pointer stays valid while other items come and go, since map nodes do not move; it ends with
// the removal of its own item.
const CustomItemSettings *CustomItemSettingsCollection::findItemSettings(int32_t id) const
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

CustomItemSettings *CustomItemSettingsCollection::findItemSettings(int32_t id)
{
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

int32_t CustomItemSettingsCollection::maxId() const
{
    // The map is sorted, so its last key is the highest id; the 0 for an empty map makes the first
    // added item number 1.
    return m_items.empty() ? 0 : m_items.rbegin()->first;
}

void CustomItemSettingsCollection::addItem(const CustomItemSettings &item)
{
    // Gaps are not filled: with ids 1, 2 and 5 the new item gets 6.
    m_items[maxId() + 1] = item;
}

void CustomItemSettingsCollection::setItem(int32_t type, int32_t id, const QString &name,
    const QVariantMap &details, const QVariantMap &translateTable)
{
    CustomItemSettings item;
    item.type = type;
    item.name = name;
    item.details = details;
    item.translateTable = translateTable;
    m_items[id] = item;
}

bool CustomItemSettingsCollection::removeAt(int index)
{
    if (index < 0 || index >= count())
        return false;
    // The index counts items and is not an id: with ids 2, 5 and 9, index 1 removes 5. The other
    // items keep their ids.
    m_items.erase(std::next(m_items.begin(), index));
    return true;
}

CustomItemSettingsCollection CustomItemSettingsCollection::collectionOfType(int32_t type) const
{
    CustomItemSettingsCollection result;
    for (const auto &[id, item] : m_items) {
        if (item.type == type)
            result.m_items.emplace(id, item);
    }
    return result;
}

// Works in three passes: update the matching records, drop those that were not matched, then add
// the new ones. With no pages, or only empty ones, every stored record goes.
void CustomItemSettingsCollection::applyEdits(
    const std::vector<CustomItemSettingsCollection> &pages)
{
    std::set<int32_t> keptIds;
    // Kept per page because pages may number new records independently. If id 3 matches on one
    // page, an id 3 of another type on a second page must still be added as new.
    std::vector<std::set<int32_t>> usedPerPage(pages.size());
    for (size_t page = 0; page < pages.size(); ++page) {
        for (const auto &[id, edited] : pages[page].m_items) {
            const auto stored = m_items.find(id);
            // An equal id with a different type is a different record, so it is left for the last
            // pass.
            if (stored == m_items.end() || stored->second.type != edited.type)
                continue;
            stored->second.name = edited.name;
            stored->second.outputs = edited.outputs;
            stored->second.details = edited.details;
            stored->second.translateTable = edited.translateTable;
            keptIds.insert(id);
            usedPerPage[page].insert(id);
        }
    }
    // Runs before the adding pass, because added records are not in keptIds and would be erased
    // again.
    for (auto it = m_items.begin(); it != m_items.end();)
        it = keptIds.count(it->first) != 0 ? std::next(it) : m_items.erase(it);
    for (size_t page = 0; page < pages.size(); ++page) {
        for (const auto &[id, edited] : pages[page].m_items) {
            // The id from the page is discarded: if 1 and 4 were kept, a new record numbered 2 on
            // its page is stored as 5.
            if (usedPerPage[page].count(id) == 0)
                addItem(edited);
        }
    }
}

bool CustomItemSettingsCollection::operator==(const CustomItemSettingsCollection &other) const
{
    return m_items == other.m_items;
}

void CustomItemSettingsCollection::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(rootName);
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    for (const auto &[id, item] : m_items)
        writeItem(writer, id, item);
    writer.writeEndElement();
}

bool CustomItemSettingsCollection::readXml(QXmlStreamReader &reader)
{
    // Clearing comes first, so a wrong element or version leaves the collection empty rather than
    // unchanged.
    reset();
    if (!Xml::isStartOf(reader, rootName) || intAttribute(reader, "Version") != 1)
        return false;
    bool result = false;
    while (Xml::readNextWithin(reader, rootName)) {
        if (!Xml::isStartOf(reader, itemName))
            continue;
        // The item's attributes have to be fetched now, because the inner loop moves the reader on
        // to its children.
        const int32_t id = intAttribute(reader, "ID");
        const int32_t type = intAttribute(reader, "Type");
        const QString name = reader.attributes().value(QLatin1String("Name")).toString();
        QVariantMap details;
        QVariantMap translateTable;
        std::vector<CustomItemOutput> outputs;
        while (Xml::readNextWithin(reader, itemName)) {
            if (Xml::isStartOf(reader, detailsName))
                Util::readVariantMapXml(detailsName, details, reader);
            else if (Xml::isStartOf(reader, translateName))
                Util::readVariantMapXml(translateName, translateTable, reader);
            else if (Xml::isStartOf(reader, QStringLiteral("OutputItem")))
                outputs.push_back(readOutput(reader));
        }
        // Outputs belong to the item that encloses them; those of an item that
        // is not stored go with it rather than onto another item.
        if (id != 0 && type != 0 && !details.isEmpty()) {
            // setItem() stores a record without outputs, so they are assigned after it. A repeated
            // id replaces the earlier item along with its outputs.
            setItem(type, id, name, details, translateTable);
            m_items[id].outputs = outputs;
        }
        // Set for an item that was not stored as well, so true does not imply a filled collection.
        result = true;
    }
    // Items stored before the XML error remain in the collection although the result is false.
    if (reader.hasError()) {
        qCDebug(lcSurveyConfig) << "Custom item settings:" << reader.errorString();
        return false;
    }
    return result;
}

} // namespace Tvl::SurveyConfig
