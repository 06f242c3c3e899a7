/*
 * Works with angles instead of distances: drag turns the mouse position into an angle through
 * angleOf, and placeItem turns a limit back into a far point on a ray. Both apply the same 180
 * degree offset and change of sign, so a ray runs through the mouse point that set it.
 */
#include "displays/pingresult/BLPSector.h"

#include "math/Point3D.h"
#include "math/ScalarMath.h"
#include "view/TvlPlot.h"

#include <qcustomplot.h>

#include <algorithm>

namespace Blocking {

BLPSector::BLPSector()
    : BlockLimitPair(-60.0, 60.0)
{
}

double BLPSector::angleOf(const QPointF &reference, const QPointF &point)
{
    const Tvl::Math::Point3D from(reference.x(), reference.y(), 0.0);
    const Tvl::Math::Point3D to(point.x(), point.y(), 0.0);
    // A bearing of 180 gives 0 and a bearing of 150 gives 30.
    return -Tvl::Math::normalizeAngle180(from.bearingTo(to) - 180.0);
}

void BLPSector::drag(const QPointF &reference, const QPointF &mouse, double savedMin,
    double savedMax, bool upper, bool shift, bool ctrl)
{
    // Shift mirrors the pair about straight down instead of moving it: the upper limit dragged to
    // 40 gives -40 to 40. Shift wins if Control is held too.
    const double a = angleOf(reference, mouse);
    if (shift) {
        (upper ? max : min) = a;
        (upper ? min : max) = -a;
    } else if (ctrl) {
        const double d = a - (upper ? savedMax : savedMin);
        min = savedMin + d;
        max = savedMax + d;
    } else {
        (upper ? max : min) = a;
    }
}

BlockLimitPair::Items BLPSector::createItems(QCustomPlot *plot, int penWidth)
{
    return createItemsOf<QCPItemLine>(plot, penWidth);
}

void BLPSector::placeItem(
    QCPAbstractItem *item, const QPointF &reference, double limit, Tvl::View::TvlPlot *plot)
{
    // Without a plot the ray is 100 units long; otherwise its length follows the view's larger
    // side, to reach past the edge.
    double extent = 1.0;
    if (plot) {
        const Tvl::Math::Rect2D view = plot->visibleRect();
        extent = std::max(view.right - view.left, view.top - view.bottom);
    }
    const Tvl::Math::Point3D from(reference.x(), reference.y(), 0.0);
    const Tvl::Math::Point3D to = Tvl::Math::Point3D::polarPoint(from, 100.0 * extent, -(limit + 180.0));
    auto *line = static_cast<QCPItemLine *>(item);
    line->start->setCoords(reference.x(), reference.y());
    line->end->setCoords(to.x, to.y);
}

} // namespace Blocking
