#include "project/CoverageOverlap.h"

#include <algorithm>

void CoverageOverlap::reset(int32_t fileCount)
{
    m_fileCount = std::max<int32_t>(0, fileCount);
    m_linesPerCell.clear();
    m_counted = false;
    m_cellsPerLine.clear();
    m_sharedCells.clear();
}

void CoverageOverlap::add(int32_t column, int32_t row, int32_t file)
{
    if (!known(file))
        return;
    std::vector<int32_t> &lines = m_linesPerCell[key(column, row)];
    // Footprints come line after line, so the line is mostly the last one noted.
    if (!lines.empty() && lines.back() == file)
        return;
    if (std::find(lines.begin(), lines.end(), file) == lines.end()) {
        lines.push_back(file);
        m_counted = false;
    }
}

void CoverageOverlap::count()
{
    m_cellsPerLine.assign(static_cast<std::size_t>(m_fileCount), 0);
    m_sharedCells.clear();
    for (auto &cell : m_linesPerCell) {
        std::vector<int32_t> &lines = cell.second;
        std::sort(lines.begin(), lines.end());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ++m_cellsPerLine[static_cast<std::size_t>(lines[i])];
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                ++m_sharedCells[key(lines[i], lines[j])];
        }
    }
    m_counted = true;
}

int CoverageOverlap::cells(int32_t file)
{
    if (!known(file))
        return 0;
    if (!m_counted)
        count();
    return m_cellsPerLine[static_cast<std::size_t>(file)];
}

int CoverageOverlap::sharedCells(int32_t fileA, int32_t fileB)
{
    if (!known(fileA) || !known(fileB))
        return 0;
    if (fileA == fileB)
        return cells(fileA);
    if (!m_counted)
        count();
    const auto it = m_sharedCells.find(key(std::min(fileA, fileB), std::max(fileA, fileB)));
    return it == m_sharedCells.end() ? 0 : it->second;
}
