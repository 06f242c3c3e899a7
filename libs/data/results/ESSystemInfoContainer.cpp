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

} // namespace Tvl::Data
