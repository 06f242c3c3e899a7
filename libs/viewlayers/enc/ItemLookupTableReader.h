#pragma once

#include "viewlayers/enc/LookupItem.h"
#include "viewlayers/enc/ObjectClassTableReader.h"

#include <map>
#include <vector>

class QXmlStreamReader;

namespace Tvl::Enc {

// Table number → class code → entries in file order.
using LookupItemTable = std::map<int, std::map<int, std::vector<LookupItem>>>;

// Reads "S52LookUpTables.xml"; class names are resolved through the object classes, and an
// entry whose class is unknown (or has code 0) is dropped.
class ItemLookupTableReader
{
public:
    explicit ItemLookupTableReader(const ObjectClassTable &classes);
    virtual ~ItemLookupTableReader() = default;

    bool read(LookupItemTable &table, const QString &path);

private:
    void readItem(QXmlStreamReader &xml);
    void readAttributes(QXmlStreamReader &xml, LookupItem &item);

    const ObjectClassTable &m_classes;
    bool m_rootSeen = false;
    LookupItemTable *m_table = nullptr;
    bool m_stored = false;
};

} // namespace Tvl::Enc
