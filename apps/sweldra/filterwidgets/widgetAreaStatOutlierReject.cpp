/*
 * Moves the point count and multiplier of an area outlier filter into two spin boxes and back.
 */
#include "filterwidgets/widgetAreaStatOutlierReject.h"

#include "filter/filters/FilterAreaStatOutlierReject.h"

#include "ui_widgetAreaStatOutlierReject.h"

namespace Tvl::Filter {

widgetAreaStatOutlierReject::widgetAreaStatOutlierReject(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetAreaStatOutlierReject>())
{
    m_ui->setupUi(this);
}

widgetAreaStatOutlierReject::~widgetAreaStatOutlierReject() = default;

void widgetAreaStatOutlierReject::loadFromFilter(const FilterBase *filter)
{
    // Nothing checks the type at run time; the filter must be a FilterAreaStatOutlierReject. The
    // spin boxes limit what they take to their own range, so an outside value is stored back
    // clamped.
    const auto *f = static_cast<const FilterAreaStatOutlierReject *>(filter);
    m_ui->spNumPoints->setValue(f->numPoints);
    m_ui->spMultiplier->setValue(f->multiplier);
}

void widgetAreaStatOutlierReject::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterAreaStatOutlierReject *>(filter);
    f->numPoints = m_ui->spNumPoints->value();
    f->multiplier = m_ui->spMultiplier->value();
}

} // namespace Tvl::Filter
