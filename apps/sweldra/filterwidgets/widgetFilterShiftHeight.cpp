/*
 * Moves a single number, the height shift, between the filter and a spin box.
 */
#include "filterwidgets/widgetFilterShiftHeight.h"

#include "filter/filters/FilterShiftHeight.h"

#include "ui_widgetFilterShiftHeight.h"

namespace Tvl::Filter {

widgetFilterShiftHeight::widgetFilterShiftHeight(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterShiftHeight>())
{
    m_ui->setupUi(this);
}

// The Ui class is complete at this point, as unique_ptr requires for deleting it.
widgetFilterShiftHeight::~widgetFilterShiftHeight() = default;

void widgetFilterShiftHeight::loadFromFilter(const FilterBase *filter)
{
    m_ui->spinShift->setValue(static_cast<const FilterShiftHeight *>(filter)->shift);
}

void widgetFilterShiftHeight::storeToFilter(FilterBase *filter)
{
    // The filter must be a FilterShiftHeight; static_cast does not check.
    static_cast<FilterShiftHeight *>(filter)->shift = m_ui->spinShift->value();
}

} // namespace Tvl::Filter
