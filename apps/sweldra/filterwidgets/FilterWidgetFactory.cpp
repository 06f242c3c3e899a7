#include "filterwidgets/FilterWidgetFactory.h"

#include "filter/filters/FilterAcceptAll.h"
#include "filter/filters/FilterLowHitCount.h"
#include "filter/filters/FilterNearestNeighbor.h"
#include "filter/filters/FilterRejectAll.h"
#include "filter/filters/FilterRestoreRejections.h"
#include "filterwidgets/widgetAcceptAll.h"
#include "filterwidgets/widgetFilterNearestNeighbor.h"
#include "filterwidgets/widgetLowHitCount.h"
#include "filterwidgets/widgetRejectAll.h"
#include "filterwidgets/widgetRestoreRejections.h"

namespace Tvl::Filter {

WidgetFilterBase *createFilterWidget(QWidget *parent, int typeId)
{
    switch (typeId) {
    case FilterLowHitCount::typeId:
        return new widgetLowHitCount(parent);
    case FilterAcceptAll::typeId:
        // The editor's page: ping heights are reset from the main window's dialog only.
        return new widgetAcceptAll(false, parent);
    case FilterRejectAll::typeId:
        return new widgetRejectAll(parent);
    case FilterRestoreRejections::typeId:
        return new widgetRestoreRejections(parent);
    case FilterNearestNeighbor::typeId:
        return new widgetFilterNearestNeighbor(parent);
    default:
        return nullptr;
    }
}

} // namespace Tvl::Filter
