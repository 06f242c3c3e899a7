#pragma once

#include "math/Point3D.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <vector>

namespace Tvl::VTKWidgets {

// The user's display settings of a 3-D point view.
struct View3DProperties
{
    View3DProperties();

    bool operator==(const View3DProperties &other) const;
    bool operator!=(const View3DProperties &other) const { return !(*this == other); }

    double VerticalScale = 3.0;
    int PointSize = 3;
    bool AutoscaleColors = true;
    bool ShowPointSizeWidget = true;
    bool ShowZScaleWidget = true;
    bool ShowDisabledPoints = false;
    QColor BackgroundColor = Qt::black;
    QColor RejectionColor = Qt::red;
    QColor FilterSelectColor = Qt::yellow;
    bool UsePointShading = true;
    // 0 eye-dome point shading, 1 triangulated mesh, 2 mesh lit by a fixed sun.
    int ShadingMode = 0;
    // 0 height, 1 horizontal distance, 2 file id, 3 intensity, 4 quality, 5 own colour,
    // 6 classification, 7 system id.
    int ColorMode = 0;
};

// Camera of a 3-D view in world coordinates.
struct View3DCamera
{
    Math::Point3D position {0.0, 0.0, 0.0};
    Math::Point3D focalPoint {0.0, 0.0, 0.0};
    Math::Point3D viewUp {0.0, 1.0, 0.0};
};

struct View3DLabel
{
    QString text;
    Math::Point3D position; // world
    QColor color;
};
using label_vector_t = std::vector<View3DLabel>;

} // namespace Tvl::VTKWidgets

Q_DECLARE_METATYPE(Tvl::VTKWidgets::View3DProperties)
