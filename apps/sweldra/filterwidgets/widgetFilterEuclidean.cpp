/*
 * Moves a point interval, a z scale and the switch for that scale between the filter and the form.
 * The scale's box is enabled only while the switch is on, yet its value is loaded and stored
 * either way, so turning the switch off keeps the number.
 */
#include "filterwidgets/widgetFilterEuclidean.h"

#include "filter/filters/FilterEuclidean.h"

#include "ui_widgetFilterEuclidean.h"

namespace Tvl::Filter {

widgetFilterEuclidean::widgetFilterEuclidean(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterEuclidean>())
{
    m_ui->setupUi(this);
    connect(m_ui->cbUseZScale, &QCheckBox::toggled, this, &widgetFilterEuclidean::OnCheckUseZScale);
    // The toggled signal reports changes only, so the starting state is applied by hand.
    OnCheckUseZScale();
}

widgetFilterEuclidean::~widgetFilterEuclidean() = default;

void widgetFilterEuclidean::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterEuclidean *>(filter);
    m_ui->spDistance->setValue(f->pointInterval);
    m_ui->spZScale->setValue(f->zScale);
    m_ui->cbUseZScale->setChecked(f->useZScale);
    OnCheckUseZScale();
}

void widgetFilterEuclidean::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterEuclidean *>(filter);
    f->pointInterval = m_ui->spDistance->value();
    f->zScale = m_ui->spZScale->value();
    f->useZScale = m_ui->cbUseZScale->isChecked();
}

void widgetFilterEuclidean::OnCheckUseZScale()
{
    m_ui->spZScale->setEnabled(m_ui->cbUseZScale->isChecked());
}

} // namespace Tvl::Filter
