/*
 * Maps a filter type id to a new settings page for that type. The ids come from the filter
 * classes' own typeId constants, so the mapping follows a changed id by itself, and two classes
 * sharing an id would fail to compile as duplicate case labels. WidgetFilterSetup calls this once
 * per id from 11 to 38 and keeps the pages for its lifetime, so a page is reused for different
 * filters of its type.
 */
#include "filterwidgets/FilterWidgetFactory.h"

#include "filter/filters/FilterAcceptAll.h"
#include "filter/filters/FilterAreaStatOutlierReject.h"
#include "filter/filters/FilterAreaVerticalPlanes.h"
#include "filter/filters/FilterClipBadPing.h"
#include "filter/filters/FilterClipHeight.h"
#include "filter/filters/FilterClipIntensity.h"
#include "filter/filters/FilterClipMeanHeight.h"
#include "filter/filters/FilterClipOuterBeams.h"
#include "filter/filters/FilterClipPing.h"
#include "filter/filters/FilterClipQuality.h"
#include "filter/filters/FilterClipReference.h"
#include "filter/filters/FilterClipTime.h"
#include "filter/filters/FilterEditClassification.h"
#include "filter/filters/FilterEuclidean.h"
#include "filter/filters/FilterInvertedCloth.h"
#include "filter/filters/FilterLonelyCells.h"
#include "filter/filters/FilterLowHitCount.h"
#include "filter/filters/FilterNearestNeighbor.h"
#include "filter/filters/FilterOverlapFix.h"
#include "filter/filters/FilterReducePing.h"
#include "filter/filters/FilterRefraction.h"
#include "filter/filters/FilterRejectAll.h"
#include "filter/filters/FilterRestoreRejections.h"
#include "filter/filters/FilterShiftHeight.h"
#include "filter/filters/FilterSmoothArea.h"
#include "filter/filters/FilterStandardDeviation.h"
#include "filter/filters/FilterSurfaceSpline.h"
#include "filter/filters/FilterVoxelReducer.h"
#include "filterwidgets/widgetAcceptAll.h"
#include "filterwidgets/widgetAreaStatOutlierReject.h"
#include "filterwidgets/widgetEditClassification.h"
#include "filterwidgets/widgetFilterAreaVerticalPlanes.h"
#include "filterwidgets/widgetFilterClipBadPing.h"
#include "filterwidgets/widgetFilterClipHeight.h"
#include "filterwidgets/widgetFilterClipIntensity.h"
#include "filterwidgets/widgetFilterClipMeanHeight.h"
#include "filterwidgets/widgetFilterClipOuterBeams.h"
#include "filterwidgets/widgetFilterClipPing.h"
#include "filterwidgets/widgetFilterClipQuality.h"
#include "filterwidgets/widgetFilterClipReference.h"
#include "filterwidgets/widgetFilterClipTime.h"
#include "filterwidgets/widgetFilterEuclidean.h"
#include "filterwidgets/widgetFilterInvertedCloth.h"
#include "filterwidgets/widgetFilterLonelyCells.h"
#include "filterwidgets/widgetFilterNearestNeighbor.h"
#include "filterwidgets/widgetFilterOverlapFix.h"
#include "filterwidgets/widgetFilterReducePing.h"
#include "filterwidgets/widgetFilterRefraction.h"
#include "filterwidgets/widgetFilterShiftHeight.h"
#include "filterwidgets/widgetFilterSmoothArea.h"
#include "filterwidgets/widgetFilterStDev.h"
#include "filterwidgets/widgetFilterSurfaceSpline.h"
#include "filterwidgets/widgetFilterVoxelReducer.h"
#include "filterwidgets/widgetLowHitCount.h"
#include "filterwidgets/widgetRejectAll.h"
#include "filterwidgets/widgetRestoreRejections.h"

namespace Tvl::Filter {

// Each call builds a fresh page. With a parent, Qt deletes the page along with it; with null, the
// caller has to adopt or delete it. WidgetFilterSetup passes null and lets a scroll area take the
// page over. A new filter type needs a case here, and an id inside the range that
// WidgetFilterSetup walks, before its settings can be edited there.
WidgetFilterBase *createFilterWidget(QWidget *parent, int typeId)
{
    switch (typeId) {
    case FilterLowHitCount::typeId:
        return new widgetLowHitCount(parent);
    case FilterStandardDeviation::typeId:
        return new widgetFilterStDev(parent);
    case FilterAcceptAll::typeId:
        // The editor's page: ping heights are reset from the main window's dialog only.
        return new widgetAcceptAll(false, parent);
    // This type and the next, ids 15 and 16, are left out of offeredFilterTypes, so the type combo
    // does not list them. Their pages are still needed for a group that already holds such a
    // filter.
    case FilterRejectAll::typeId:
        return new widgetRejectAll(parent);
    case FilterRestoreRejections::typeId:
        return new widgetRestoreRejections(parent);
    case FilterClipHeight::typeId:
        return new widgetFilterClipHeight(parent);
    case FilterNearestNeighbor::typeId:
        return new widgetFilterNearestNeighbor(parent);
    // The class and page names do not always match word for word, as with FilterStandardDeviation
    // and widgetFilterStDev, so pair them by the constant in the case label.
    case FilterVoxelReducer::typeId:
        return new widgetFilterVoxelReducer(parent);
    case FilterLonelyCells::typeId:
        return new widgetFilterLonelyCells(parent);
    case FilterClipTime::typeId:
        return new widgetFilterClipTime(parent);
    case FilterClipBadPing::typeId:
        return new widgetFilterClipBadPing(parent);
    case FilterShiftHeight::typeId:
        return new widgetFilterShiftHeight(parent);
    case FilterClipPing::typeId:
        return new widgetFilterClipPing(parent);
    case FilterClipMeanHeight::typeId:
        return new widgetFilterClipMeanHeight(parent);
    case FilterOverlapFix::typeId:
        return new widgetFilterOverlapFix(parent);
    case FilterAreaStatOutlierReject::typeId:
        return new widgetAreaStatOutlierReject(parent);
    case FilterAreaVerticalPlanes::typeId:
        return new widgetFilterAreaVerticalPlanes(parent);
    case FilterSurfaceSpline::typeId:
        return new widgetFilterSurfaceSpline(parent);
    case FilterEuclidean::typeId:
        return new widgetFilterEuclidean(parent);
    case FilterClipReference::typeId:
        return new widgetFilterClipReference(parent);
    case FilterRefraction::typeId:
        return new widgetFilterRefraction(parent);
    case FilterEditClassification::typeId:
        return new widgetEditClassification(parent);
    case FilterClipIntensity::typeId:
        return new widgetFilterClipIntensity(parent);
    case FilterSmoothArea::typeId:
        return new widgetFilterSmoothArea(parent);
    case FilterClipQuality::typeId:
        return new widgetFilterClipQuality(parent);
    case FilterInvertedCloth::typeId:
        return new widgetFilterInvertedCloth(parent);
    case FilterClipOuterBeams::typeId:
        return new widgetFilterClipOuterBeams(parent);
    case FilterReducePing::typeId:
        return new widgetFilterReducePing(parent);
    // An unknown id is an ordinary result, not an error: WidgetFilterSetup skips null while
    // building its pages and hides the page area for a filter without one.
    default:
        return nullptr;
    }
}

} // namespace Tvl::Filter
