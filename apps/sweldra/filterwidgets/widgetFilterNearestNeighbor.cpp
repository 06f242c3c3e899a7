/*
 * Offers the filter's multiplier as five named strengths beside a number of points. The scale runs
 * backwards: the weakest choice has the largest multiplier, 4.0, and the strongest the smallest,
 * 1.0.
 */
#include "filterwidgets/widgetFilterNearestNeighbor.h"

#include "filter/filters/FilterNearestNeighbor.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterNearestNeighbor.h"

namespace Tvl::Filter {

namespace {
// Shared by the combo entry and the lookup in loadFromFilter, so findData() meets exactly the same
// double.
constexpr double NormalStrength = 3.0;
} // namespace

widgetFilterNearestNeighbor::widgetFilterNearestNeighbor(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterNearestNeighbor>())
{
    m_ui->setupUi(this);
    m_ui->cmbStrength->addItem(tr("Weak"), 4.0);
    m_ui->cmbStrength->addItem(tr("Normal"), NormalStrength);
    m_ui->cmbStrength->addItem(tr("Strong"), 2.0);
    m_ui->cmbStrength->addItem(tr("Very Strong"), 1.5);
    m_ui->cmbStrength->addItem(tr("Aggresive"), 1.0);
}

widgetFilterNearestNeighbor::~widgetFilterNearestNeighbor() = default;

void widgetFilterNearestNeighbor::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterNearestNeighbor *>(filter);
    m_ui->spNumPoints->setValue(f->numPoints);
    // The index of the Normal entry is looked up by value, so it does not depend on the order of
    // the entries.
    selectByData(m_ui->cmbStrength, f->multiplier, m_ui->cmbStrength->findData(NormalStrength));
}

void widgetFilterNearestNeighbor::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterNearestNeighbor *>(filter);
    f->numPoints = m_ui->spNumPoints->value();
    f->multiplier = m_ui->cmbStrength->currentData().toDouble();
}

} // namespace Tvl::Filter
