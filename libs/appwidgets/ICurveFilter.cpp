#include "appwidgets/ICurveFilter.h"

namespace Tvl::AppWidgets {

ICurveFilter::~ICurveFilter() = default;

} // namespace Tvl::AppWidgets
