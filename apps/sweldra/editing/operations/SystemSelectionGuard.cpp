#include "editing/operations/SystemSelectionGuard.h"

#include "store/Index.h"

SystemSelectionGuard::SystemSelectionGuard(Tvl::Sp::Index &index)
    : m_index(index)
{
    for (const auto &[id, entry] : index.entries())
        for (const auto &[systemId, info] : entry.systems.systems())
            if (info.flags & 1)
                m_excluded.insert({ systemId, info.name });
    index.setAllSystemsEnabled(true);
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
