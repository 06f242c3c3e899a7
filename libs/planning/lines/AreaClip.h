#pragma once

#include "math/PolyLine3D.h"
#include "planning/lines/PlannedLineList.h"

#include <QSet>
#include <QString>

namespace Tvl::Planning {

// What an area clip does: which lines, which side stays, and whether the kept
// parts go to new lines.
struct ClipParameters
{
    enum Mode
    {
        KeepOutside = 0,
        KeepInside = 1,
        // As KeepInside; lines with nothing inside are removed.
        KeepInsideRemoveRest = 2
    };

    int mode = KeepInside;
    // Empty: every line except one whose vertices are the area itself.
    QSet<int32_t> selectedIds;
    bool makeCopy = false;
    QString nameSuffix;
    Math::PolyLine3D area;
};

// Cuts the lines at the area; a line's first part stays in the line (keeping its
// chainage), further parts become new lines "_1", "_2" ... at the end of the list.
// Returns the percentage of the processed length cut off, 0 when nothing was.
double clipPlannedLines(PlannedLineList &lines, const ClipParameters &parameters);

} // namespace Tvl::Planning
