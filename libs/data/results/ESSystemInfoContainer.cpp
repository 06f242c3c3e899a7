#include "data/results/ESSystemInfoContainer.h"

namespace Tvl::Data {

void ESSystemInfoContainer::addSystemInfo(int systemId, const std::wstring &name, int value)
{
    ESSystemInfo &info = m_systems[systemId];
    info.systemId = systemId;
    info.name = name;
    info.value = value;
    info.flags = 0;
}

void ESSystemInfoContainer::addSystemInfo(const ESSystemInfo &info)
{
    m_systems[info.systemId] = info;
}

bool ESSystemInfoContainer::setFlags(int systemId, qint32 flags)
{
    const auto it = m_systems.find(systemId);
    if (it == m_systems.end())
        return false;
    it->second.flags = flags;
    return true;
}

} // namespace Tvl::Data
