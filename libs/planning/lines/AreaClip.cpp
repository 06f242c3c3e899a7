#include "planning/lines/AreaClip.h"

#include "math/ScalarMath.h"

#include <cmath>
#include <vector>

namespace Tvl::Planning {

double clipPlannedLines(PlannedLineList &lines, const ClipParameters &p)
{
    if (p.area.count() < 3)
        return 0.0;
    const bool keepInside = p.mode != ClipParameters::KeepOutside;
    PlannedLineList added;
    std::vector<int32_t> removed;
    double processed = 0.0;
    double kept = 0.0;

    for (int32_t index = 0; index < lines.count(); ++index) {
        PlannedLine &line = *lines.lineAt(index);
        const Math::PolyLine3D vertices = line.geometry().toPolyLine(false);
        if (p.selectedIds.isEmpty() ? vertices.fuzzyEquals(p.area, 0.0)
                                    : !p.selectedIds.contains(line.id()))
            continue;
        std::vector<Math::PolyLine3D> parts
            = keepInside ? p.area.clipLineInside(vertices) : p.area.clipLineOutside(vertices);
        if (parts.empty()) {
            if (p.mode == ClipParameters::KeepInsideRemoveRest && !p.makeCopy) {
                removed.push_back(line.id());
                processed += vertices.length2D();
            }
            continue;
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            Math::PolyLine3D &part = parts[i];
            // The line as it is now: after its first part, the later ones follow that.
            const double lineBearing = line.geometry().toPolyLine(false).overallBearing();
            if (std::fabs(Math::normalizeAngle180(part.overallBearing() - lineBearing)) >= 100.0)
                part.reverse();
            if (i == 0 && !p.makeCopy) {
                line.setVertices(part, line.startChainage());
            } else {
                PlannedLine copy = line;
                copy.setVertices(part, 0.0);
                QString name = line.name();
                if (p.makeCopy)
                    name += p.nameSuffix;
                if (i > 0)
                    name += QStringLiteral("_") + QString::number(i);
                copy.setName(name);
                added.addLine(copy, true);
            }
            kept += part.length2D();
        }
        processed += vertices.length2D();
    }

    for (const int32_t id : removed)
        lines.removeLine(id);
    lines.appendLines(added);
    return processed == 0.0 ? 0.0 : (processed - kept) * 100.0 / processed;
}

} // namespace Tvl::Planning
