#include "editing/operations/SystemSelectionGuard.h"

#include "store/Index.h"

namespace {

std::set<std::pair<int32_t, std::wstring>> excludedOf(const Tvl::Sp::Index &index)
{
    std::set<std::pair<int32_t, std::wstring>> excluded;
    for (const auto &[id, entry] : index.entries())
        for (const auto &[systemId, info] : entry.systems.systems())
            if (info.flags & 1)
                excluded.insert({ systemId, info.name });
    return excluded;
}

} // namespace

SystemSelectionGuard::SystemSelectionGuard(Tvl::Sp::Index &index)
    : m_index(index)
    , m_excluded(excludedOf(index))
{
    index.setAllSystemsEnabled(true);
}

SystemSelectionGuard::SystemSelectionGuard(
    Tvl::Sp::Index &index, const std::set<std::pair<int32_t, std::wstring>> &excluded)
    : m_index(index)
    , m_excluded(excludedOf(index))
{
    index.updateSystemFlags(excluded);
}

SystemSelectionGuard::~SystemSelectionGuard()
{
    m_index.updateSystemFlags(m_excluded);
}

FileEnableGuard::FileEnableGuard(Tvl::Sp::Index &index, int32_t fileId)
    : m_index(index)
    , m_fileId(fileId)
    , m_wasDisabled(!index.isFileEnabled(fileId))
{
    if (m_wasDisabled)
        index.setFileEnabled(fileId, true);
}

FileEnableGuard::~FileEnableGuard()
{
    if (m_wasDisabled)
        m_index.setFileEnabled(m_fileId, false);
}
