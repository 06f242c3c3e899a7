/*
 * Cuts the position list into sections in one pass: neighbours with the same file number form a
 * block, and each block is split at time gaps, if enabled, and at the vertex limit. Sections are
 * inclusive index ranges that cover all positions without overlap.
 */
#include "editor/SectionBuilder.h"

#include "data/traject/Trajectory.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Falls back to a label with the number, such as ?File7, when the file has no recorded name.
QString fileName(const Tvl::Traject::Trajectory &t, int fileNumber)
{
    const auto it = t.fileNames.find(fileNumber);
    if (it != t.fileNames.end())
        return it->second;
    return QCoreApplication::translate("TrajectManager", "?File") + QString::number(fileNumber);
}

} // namespace

std::vector<SectionInfo> SectionBuilder::build(
    const Tvl::Traject::Trajectory &t, const SectionSettings &settings)
{
    std::vector<SectionInfo> sections;
    const uint64_t n = t.positions.size();
    // A hand-edited count of 0 would give empty sections: treat it as no limit.
    const uint64_t maxCount = settings.maxVertexCount > 0 ? settings.maxVertexCount : n + 1;
    int32_t block = 0;
    uint64_t blockStart = 0;
    while (blockStart < n) {
        const auto fileNumber = t.positions[blockStart].fileNumber;
        uint64_t blockEnd = blockStart;
        while (blockEnd + 1 < n && t.positions[blockEnd + 1].fileNumber == fileNumber)
            ++blockEnd;
        const QString name = fileName(t, fileNumber);
        int32_t number = 0;
        uint64_t h = blockStart;
        // Ends the current section at the given index and starts the next one right behind it.
        const auto close = [&](uint64_t last) {
            SectionInfo s;
            s.fileBlock = block;
            s.numberInBlock = number;
            s.first = h;
            s.last = last;
            s.name = name + QLatin1Char('-') + QString::number(number + 1);
            sections.push_back(s);
            ++number;
            h = last + 1;
        };
        for (uint64_t j = blockStart; j <= blockEnd; ++j) {
            // The absolute difference makes a jump back in time count as a gap too.
            const bool gap = settings.splitOnTimeGap && j > blockStart
                && std::fabs(t.positions[j].time - t.positions[j - 1].time) > settings.maxTimeGap;
            if (gap && j > h) {
                // A gap and a full section at the same position must close only once; a second
                // close would add an empty section.
                close(j - 1);
            } else if (j - h >= maxCount) {
                // With a limit of 3, a block from 0 to 6 becomes 0-2, 3-5 and 6-6.
                close(j - 1);
            }
            if (j == blockEnd)
                close(j);
        }
        ++block;
        blockStart = blockEnd + 1;
    }
    if (!sections.empty())
        sections.front().visible = true;
    return sections;
}
