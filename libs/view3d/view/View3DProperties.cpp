/*
 * Compares two settings objects field by field, which lets Widget3DView::SetProperties return
 * early when nothing changed.
 */
#include "view3d/view/View3DProperties.h"

namespace Tvl::VTKWidgets {

View3DProperties::View3DProperties() = default;

bool View3DProperties::operator==(const View3DProperties &other) const
{
    // Add new fields of the struct here too, or a change in that field alone will not reach the
    // view.
    return VerticalScale == other.VerticalScale && PointSize == other.PointSize
        && AutoscaleColors == other.AutoscaleColors
        && ShowPointSizeWidget == other.ShowPointSizeWidget
        && ShowZScaleWidget == other.ShowZScaleWidget
        && ShowDisabledPoints == other.ShowDisabledPoints
        && BackgroundColor == other.BackgroundColor && RejectionColor == other.RejectionColor
        && FilterSelectColor == other.FilterSelectColor
        && UsePointShading == other.UsePointShading && ShadingMode == other.ShadingMode
        && ColorMode == other.ColorMode;
}

} // namespace Tvl::VTKWidgets
