#pragma once

#include <QImage>
#include <QString>

// True when an X display is there to render on.
bool renderTestsHaveDisplay();

#define SKIP_WITHOUT_DISPLAY()                                                                    \
    do {                                                                                          \
        if (!renderTestsHaveDisplay())                                                            \
            GTEST_SKIP() << "no X display (run under xvfb-run)";                                  \
    } while (false)

#include "math/Point3D.h"

#include <QPointF>
#include <QPolygonF>
#include <QVector>

#include <vtkCamera.h>
#include <vtkMatrix4x4.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Where a scene point is drawn, in widget pixels (y down): the active camera's view and
// projection matrices applied by hand to the point with its height exaggerated.
inline QPointF drawnPosition(
    vtkRenderer *renderer, const Tvl::Math::Point3D &scene, double verticalScale)
{
    const int *size = renderer->GetSize();
    vtkMatrix4x4 *m = renderer->GetActiveCamera()->GetCompositeProjectionTransformMatrix(
        double(size[0]) / size[1], -1.0, 1.0);
    const double in[4] = { scene.x, scene.y, scene.z * verticalScale, 1.0 };
    double out[4];
    m->MultiplyPoint(in, out);
    const double x = (out[0] / out[3] + 1.0) * size[0] / 2.0;
    const double y = (out[1] / out[3] + 1.0) * size[1] / 2.0;
    // Display rows count from the bottom.
    return QPointF(x, size[1] - 1 - y);
}

// Distance from a point to the nearest edge of a closed outline.
inline double distanceToOutline(const QPolygonF &outline, const QPointF &p)
{
    double best = std::numeric_limits<double>::max();
    for (int k = 0; k < outline.size(); ++k) {
        const QPointF a = outline[k];
        const QPointF b = outline[(k + 1) % outline.size()];
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        const double t = length2 > 0.0
            ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0)
            : 0.0;
        const QPointF d = p - (a + ab * t);
        best = std::min(best, std::hypot(d.x(), d.y()));
    }
    return best;
}
