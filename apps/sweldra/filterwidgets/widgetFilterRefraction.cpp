/*
 * Edits a depth and a sound velocity change, and carries a third setting through a hidden check
 * box from load to store.
 */
#include "filterwidgets/widgetFilterRefraction.h"

#include "filter/filters/FilterRefraction.h"

#include "ui_widgetFilterRefraction.h"

namespace Tvl::Filter {

widgetFilterRefraction::widgetFilterRefraction(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterRefraction>())
{
    m_ui->setupUi(this);
    // The correction does not read this setting; it only travels with the filter.
    m_ui->cbHorizontalCorrection->hide();
}

widgetFilterRefraction::~widgetFilterRefraction() = default;

void widgetFilterRefraction::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterRefraction *>(filter);
    m_ui->spDepth->setValue(f->refractorDepth);
    m_ui->spSoundVelocity->setValue(f->soundVelocityChange);
    // Needed although the box is hidden: storeToFilter writes its state, so without this line a
    // load and store would replace the filter's setting with whatever the box held.
    m_ui->cbHorizontalCorrection->setChecked(f->horizontalCorrection);
}

void widgetFilterRefraction::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterRefraction *>(filter);
    f->refractorDepth = m_ui->spDepth->value();
    f->soundVelocityChange = m_ui->spSoundVelocity->value();
    f->horizontalCorrection = m_ui->cbHorizontalCorrection->isChecked();
}

} // namespace Tvl::Filter
