/*
 * A page without settings: it builds its form, and both transfer methods have empty bodies.
 */
#include "filterwidgets/widgetFilterLonelyCells.h"

#include "ui_widgetFilterLonelyCells.h"

namespace Tvl::Filter {

widgetFilterLonelyCells::widgetFilterLonelyCells(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterLonelyCells>())
{
    m_ui->setupUi(this);
}

// Placed here because unique_ptr needs the complete Ui class to delete it.
widgetFilterLonelyCells::~widgetFilterLonelyCells() = default;

// The filter has no settings to show.
void widgetFilterLonelyCells::loadFromFilter(const FilterBase *)
{ }

// Leaves the filter as it was.
void widgetFilterLonelyCells::storeToFilter(FilterBase *)
{ }

} // namespace Tvl::Filter
