/*
 * Moves the minimum hit count between a low hit count filter and the page's spin box. Storing
 * writes more than loading reads: it also sets the two beam-angle fields.
 */
#include "filterwidgets/widgetLowHitCount.h"

#include "filter/filters/FilterLowHitCount.h"

#include "ui_widgetLowHitCount.h"

namespace Tvl::Filter {

widgetLowHitCount::widgetLowHitCount(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetLowHitCount>())
{
    m_ui->setupUi(this);
}

widgetLowHitCount::~widgetLowHitCount() = default;

void widgetLowHitCount::loadFromFilter(const FilterBase *filter)
{
    // The caller must pass a FilterLowHitCount, as the cast is unchecked.
    m_ui->spMinimum->setValue(static_cast<const FilterLowHitCount *>(filter)->minHitCount);
}

void widgetLowHitCount::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterLowHitCount *>(filter);
    f->minHitCount = m_ui->spMinimum->value();
    // The page does not show the beam-angle settings; it writes fixed ones.
    f->useBeamAngle = false;
    f->beamAngle = 20.0;
}

} // namespace Tvl::Filter
