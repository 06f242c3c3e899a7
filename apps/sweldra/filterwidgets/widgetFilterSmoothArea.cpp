/*
 * Edits what is smoothed, height or intensity, and how strongly, as a number of neighbors from 0.5
 * to 6. Both choices are combos whose item data holds the filter's value, so the visible text is
 * never parsed.
 */
#include "filterwidgets/widgetFilterSmoothArea.h"

#include "filter/filters/FilterSmoothArea.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterSmoothArea.h"

#include <algorithm>

namespace Tvl::Filter {

namespace {
// The value of the first strength entry and also the lower bound when storing.
constexpr double WeakestStrength = 0.5;
constexpr double FallbackStrength = 1.0;
} // namespace

widgetFilterSmoothArea::widgetFilterSmoothArea(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterSmoothArea>())
{
    m_ui->setupUi(this);
    m_ui->cmbMode->addItem(tr("Height"), false);
    m_ui->cmbMode->addItem(tr("Intensity"), true);
    m_ui->cmbStrength->addItem(QStringLiteral("0.5 Neigbor (Weak)"), WeakestStrength);
    m_ui->cmbStrength->addItem(QStringLiteral("1 Neighbor"), 1.0);
    // Adds 2 to 5; the labels for 1 and 6 are worded differently, so those are added apart.
    for (int n = 2; n <= 5; ++n)
        m_ui->cmbStrength->addItem(QStringLiteral("%1 Neighbors").arg(n), double(n));
    m_ui->cmbStrength->addItem(QStringLiteral("6 Neighbors (Strong)"), 6.0);
}

widgetFilterSmoothArea::~widgetFilterSmoothArea() = default;

void widgetFilterSmoothArea::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterSmoothArea *>(filter);
    selectByData(m_ui->cmbStrength, f->strength, m_ui->cmbStrength->findData(FallbackStrength));
    selectByData(m_ui->cmbMode, f->smoothIntensity);
}

void widgetFilterSmoothArea::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterSmoothArea *>(filter);
    // With no current entry the data converts to 0.0, and max() then stores 0.5.
    f->strength = std::max(m_ui->cmbStrength->currentData().toDouble(), WeakestStrength);
    f->smoothIntensity = m_ui->cmbMode->currentData().toBool();
}

} // namespace Tvl::Filter
