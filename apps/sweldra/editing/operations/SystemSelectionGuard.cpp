#include "editing/operations/SystemSelectionGuard.h"

#include "store/Index.h"

SystemSelectionGuard::SystemSelectionGuard(Tvl::Sp::Index &index)
    : m_index(index)
    , m_excluded(index.disabledSystems())
{
    index.setAllSystemsEnabled(true);
}

SystemSelectionGuard::SystemSelectionGuard(
    Tvl::Sp::Index &index, const std::set<std::pair<int32_t, std::wstring>> &excluded)
    : m_index(index)
    , m_excluded(index.disabledSystems())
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
