/*
 * Fills the class table from an XML file, one record at a time: the record helper calls back for
 * each class, and the callback stores it through a table pointer set just for the duration of the
 * read.
 */
#include "viewlayers/enc/ObjectClassTableReader.h"

#include "viewlayers/enc/EncXmlRecords.h"

#include <QXmlStreamReader>

namespace Tvl::Enc {

bool ObjectClassTableReader::read(ObjectClassTable &table, const QString &path)
{
    // Cleared first, so a failed read leaves no old classes behind.
    table.clear();
    m_table = &table;
    m_rootSeen = false;
    readXmlRecords(path, QStringLiteral("Classes"), QStringLiteral("Class"), m_rootSeen,
        [this](QXmlStreamReader &xml) { readClass(xml); });
    m_table = nullptr;
    return m_rootSeen && !table.empty();
}

void ObjectClassTableReader::readClass(QXmlStreamReader &xml)
{
    ObjectClass entry;
    readRecordChildren(xml, QStringLiteral("Class"), [&entry](QXmlStreamReader &x, const QString &name) {
        if (name == QLatin1String("Id"))
            entry.id = xmlInt(x.readElementText());
        else if (name == QLatin1String("Name"))
            entry.name = x.readElementText();
        else if (name == QLatin1String("Description"))
            entry.description = x.readElementText();
    });
    // A record without a name has no key and is dropped; a repeated name replaces the earlier
    // class.
    if (!entry.name.isEmpty())
        (*m_table)[entry.name] = entry;
}

} // namespace Tvl::Enc
