#include "project/MbeFileIterator.h"

#include "project/ProjectData.h"

MbeFileIterator::MbeFileIterator(
    const ProjectData &project, std::vector<int32_t> files, bool includeAll)
    : m_project(project)
    , m_files(std::move(files))
    , m_includeAll(includeAll)
{
    if (m_files.empty()) {
        for (int32_t i = 0; i < project.fileCount(); ++i)
            m_files.push_back(i);
    }
    m_fileCount = static_cast<int32_t>(m_files.size());
}

MbeFile *MbeFileIterator::next()
{
    do {
        if (m_filePosition < m_fileCount)
            ++m_filePosition;
        m_currentFile = m_filePosition < m_fileCount
            ? m_project.file(m_files[static_cast<std::size_t>(m_filePosition)])
            : nullptr;
    } while (m_filePosition < m_fileCount && (!m_currentFile || (m_currentFile->used == 0 && !m_includeAll)));
    return m_currentFile;
}
