#include "filterwidgets/FilterWidgetFactory.h"

#include "filter/filters/FilterAcceptAll.h"
#include "filter/filters/FilterClipBadPing.h"
#include "filter/filters/FilterClipHeight.h"
#include "filter/filters/FilterClipTime.h"
#include "filter/filters/FilterLonelyCells.h"
#include "filter/filters/FilterLowHitCount.h"
#include "filter/filters/FilterNearestNeighbor.h"
#include "filter/filters/FilterRejectAll.h"
#include "filter/filters/FilterRestoreRejections.h"
#include "filter/filters/FilterShiftHeight.h"
#include "filter/filters/FilterStandardDeviation.h"
#include "filter/filters/FilterVoxelReducer.h"
#include "filterwidgets/widgetAcceptAll.h"
#include "filterwidgets/widgetFilterClipBadPing.h"
#include "filterwidgets/widgetFilterClipHeight.h"
#include "filterwidgets/widgetFilterClipTime.h"
#include "filterwidgets/widgetFilterLonelyCells.h"
#include "filterwidgets/widgetFilterNearestNeighbor.h"
#include "filterwidgets/widgetFilterShiftHeight.h"
#include "filterwidgets/widgetFilterStDev.h"
#include "filterwidgets/widgetFilterVoxelReducer.h"
#include "filterwidgets/widgetLowHitCount.h"
#include "filterwidgets/widgetRejectAll.h"
#include "filterwidgets/widgetRestoreRejections.h"

namespace Tvl::Filter {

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
    case FilterRejectAll::typeId:
        return new widgetRejectAll(parent);
    case FilterRestoreRejections::typeId:
        return new widgetRestoreRejections(parent);
    case FilterClipHeight::typeId:
        return new widgetFilterClipHeight(parent);
    case FilterNearestNeighbor::typeId:
        return new widgetFilterNearestNeighbor(parent);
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
    default:
        return nullptr;
    }
}

} // namespace Tvl::Filter
