#include "filterwidgets/widgetRejectAll.h"

#include "ui_widgetRejectAll.h"

namespace Tvl::Filter {

widgetRejectAll::widgetRejectAll(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetRejectAll>())
{
    m_ui->setupUi(this);
}

widgetRejectAll::~widgetRejectAll() = default;

// The area and files come from the command that makes the filter, not from this page.
void widgetRejectAll::loadFromFilter(const FilterBase *)
{ }

void widgetRejectAll::storeToFilter(FilterBase *)
{ }

} // namespace Tvl::Filter
