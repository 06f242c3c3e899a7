#include "decode/files/TvlHeaderSystems.h"

namespace Tvl::Decode {

void TvlHeaderSystems::addSystemInfo(qint32 systemId, const QString &name, qint32 type)
{
    Entry &entry = m_entries[systemId];
    entry.systemId = systemId;
    entry.name = name;
    entry.type = type;
}

bool TvlHeaderSystems::operator==(const TvlHeaderSystems &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    auto a = m_entries.begin();
    auto b = other.m_entries.begin();
    for (; a != m_entries.end(); ++a, ++b) {
        if (a->first != b->first || a->second.name != b->second.name
            || a->second.type != b->second.type)
            return false;
    }
    return true;
}

} // namespace Tvl::Decode
