#pragma once

#include "viewlayers/enc/ObjectClass.h"

#include <map>

class QXmlStreamReader;

namespace Tvl::Enc {

using ObjectClassTable = std::map<QString, ObjectClass>;

// Reads "S57ObjectClasses.xml" into the class table, keyed by acronym.
class ObjectClassTableReader
{
public:
    virtual ~ObjectClassTableReader() = default;

    // True when the root was seen and classes were stored.
    bool read(ObjectClassTable &table, const QString &path);

private:
    void readClass(QXmlStreamReader &xml);

    bool m_rootSeen = false;
    ObjectClassTable *m_table = nullptr;
};

} // namespace Tvl::Enc
