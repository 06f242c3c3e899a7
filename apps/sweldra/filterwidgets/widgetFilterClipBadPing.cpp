/*
 * Shows and stores the single setting of a bad ping filter, its minimum reject count.
 */
#include "filterwidgets/widgetFilterClipBadPing.h"

#include "filter/filters/FilterClipBadPing.h"

#include "ui_widgetFilterClipBadPing.h"

namespace Tvl::Filter {

widgetFilterClipBadPing::widgetFilterClipBadPing(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipBadPing>())
{
    m_ui->setupUi(this);
}

widgetFilterClipBadPing::~widgetFilterClipBadPing() = default;

// The filter must really be a FilterClipBadPing, here and in storeToFilter, since static_cast does
// not check it.
void widgetFilterClipBadPing::loadFromFilter(const FilterBase *filter)
{
    m_ui->sbMinimumRejections->setValue(
        static_cast<const FilterClipBadPing *>(filter)->minimumRejectCount);
}

void widgetFilterClipBadPing::storeToFilter(FilterBase *filter)
{
    static_cast<FilterClipBadPing *>(filter)->minimumRejectCount = m_ui->sbMinimumRejections->value();
}

} // namespace Tvl::Filter
