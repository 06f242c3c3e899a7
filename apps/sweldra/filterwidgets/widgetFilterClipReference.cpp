/*
 * Copies a lower and an upper limit between the filter and two spin boxes, each limit on its own.
 */
#include "filterwidgets/widgetFilterClipReference.h"

#include "filter/filters/FilterClipReference.h"

#include "ui_widgetFilterClipReference.h"

namespace Tvl::Filter {

widgetFilterClipReference::widgetFilterClipReference(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipReference>())
{
    m_ui->setupUi(this);
}

// Defaulted here, where the Ui class is complete; in the header unique_ptr could not delete it.
widgetFilterClipReference::~widgetFilterClipReference() = default;

void widgetFilterClipReference::loadFromFilter(const FilterBase *filter)
{
    // Nothing checks the type at run time, so the caller must pass a FilterClipReference.
    const auto *f = static_cast<const FilterClipReference *>(filter);
    m_ui->spLowerLimit->setValue(f->lowerLimit);
    m_ui->spUpperLimit->setValue(f->upperLimit);
}

void widgetFilterClipReference::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterClipReference *>(filter);
    f->lowerLimit = m_ui->spLowerLimit->value();
    f->upperLimit = m_ui->spUpperLimit->value();
}

} // namespace Tvl::Filter
