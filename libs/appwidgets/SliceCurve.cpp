#include "appwidgets/SliceCurve.h"

namespace Tvl::AppWidgets {

void SliceCurve::clearPoints()
{
    keys.clear();
    values.clear();
    indices.clear();
}

void SliceCurve::addPoint(double key, double value, int index)
{
    keys.append(key);
    values.append(value);
    indices.push_back(index);
}

} // namespace Tvl::AppWidgets
