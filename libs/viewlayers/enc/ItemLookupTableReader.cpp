/*
 * Reads lookup entries from XML into a table ordered by table number and class code. Each item is
 * collected in full from its child elements, then resolved against the object classes and stored
 * or dropped. Attribute conditions sit one level deeper and are read by a nested walk on the same
 * reader.
 */
#include "viewlayers/enc/ItemLookupTableReader.h"

#include "viewlayers/enc/EncXmlRecords.h"

#include <QXmlStreamReader>

namespace Tvl::Enc {

// Only a reference is kept, so the class table must outlive the reader.
ItemLookupTableReader::ItemLookupTableReader(const ObjectClassTable &classes)
    : m_classes(classes)
{ }

bool ItemLookupTableReader::read(LookupItemTable &table, const QString &path)
{
    table.clear();
    m_table = &table;
    m_rootSeen = false;
    m_stored = false;
    readXmlRecords(path, QStringLiteral("Items"), QStringLiteral("Item"), m_rootSeen,
        [this](QXmlStreamReader &xml) { readItem(xml); });
    m_table = nullptr;
    // True only when at least one item was stored; a well-formed file whose classes are all
    // unknown gives false.
    return m_rootSeen && m_stored;
}

void ItemLookupTableReader::readItem(QXmlStreamReader &xml)
{
    LookupItem item;
    // The children may come in any order, since nothing is resolved until the walk ends.
    // Instructions are split at semicolons without empty parts: "A;;B;" gives "A" and "B".
    readRecordChildren(xml, QStringLiteral("Item"), [&](QXmlStreamReader &x, const QString &name) {
        if (name == QLatin1String("Class"))
            item.className = x.readElementText();
        else if (name == QLatin1String("Category"))
            item.category = LookupItem::categoryNumber(x.readElementText());
        else if (name == QLatin1String("Table"))
            item.table = LookupItem::tableNumber(x.readElementText());
        else if (name == QLatin1String("ViewingGroup"))
            item.viewingGroup = xmlInt(x.readElementText());
        else if (name == QLatin1String("DisplayPrio"))
            item.displayPriority = xmlInt(x.readElementText());
        else if (name == QLatin1String("RadarPrio"))
            item.radarPriority = xmlInt(x.readElementText());
        else if (name == QLatin1String("Instructions"))
            item.instructions = x.readElementText().split(';', Qt::SkipEmptyParts);
        else if (name == QLatin1String("Attributes"))
            readAttributes(x, item);
    });
    // The lookup uses find, so an unknown class name does not add an entry.
    const auto found = m_classes.find(item.className);
    if (item.className.isEmpty() || found == m_classes.end() || found->second.id == 0)
        return;
    item.classCode = found->second.id;
    (*m_table)[item.table][item.classCode].push_back(item);
    m_stored = true;
}

// Consumes everything up to the end of "Attributes", so the walk in readItem goes on with the next
// child of the item.
void ItemLookupTableReader::readAttributes(QXmlStreamReader &xml, LookupItem &item)
{
    readRecordChildren(xml, QStringLiteral("Attributes"), [&item](QXmlStreamReader &x, const QString &name) {
        if (name != QLatin1String("Attribute"))
            return;
        QString acronym;
        QString value;
        LookupItem::splitCondition(x.readElementText(), acronym, value);
        // A repeated acronym keeps its last value.
        item.conditions[acronym] = value;
    });
}

} // namespace Tvl::Enc
