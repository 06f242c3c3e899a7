/*
 * Shows the spread limit as a confidence value while the filter keeps a standard deviation, beside
 * a minimum hit count and the choice of statistics. Loading multiplies by the factor and storing
 * divides by it.
 */
#include "filterwidgets/widgetFilterStDev.h"

#include "filter/filters/FilterStandardDeviation.h"

#include "ui_widgetFilterStDev.h"

namespace Tvl::Filter {

namespace {
// The page shows the 95 % confidence level; the filter keeps the standard deviation.
constexpr double ConfidenceFactor = 1.96;
} // namespace

widgetFilterStDev::widgetFilterStDev(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterStDev>())
{
    m_ui->setupUi(this);
    m_ui->cmbZShift->addItem(tr("Relative to Mean Heights per file"), true);
    m_ui->cmbZShift->addItem(tr("Normal Statistics"), false);
}

widgetFilterStDev::~widgetFilterStDev() = default;

void widgetFilterStDev::loadFromFilter(const FilterBase *filter)
{
    double maxStdDev = 0.0;
    int minHits = 0;
    bool perFile = false;
    static_cast<const FilterStandardDeviation *>(filter)->getSettings(maxStdDev, minHits, perFile);
    // A standard deviation of 0.5 is shown as 0.98, and storing gives 0.98 / 1.96 = 0.5 again.
    m_ui->spinMaxConfLevel->setValue(maxStdDev * ConfidenceFactor);
    m_ui->spinMinHitCount->setValue(minHits);
    // Both true and false have an entry, so findData() finds one for either value.
    m_ui->cmbZShift->setCurrentIndex(m_ui->cmbZShift->findData(perFile));
}

void widgetFilterStDev::storeToFilter(FilterBase *filter)
{
    static_cast<FilterStandardDeviation *>(filter)->setSettings(
        m_ui->spinMaxConfLevel->value() / ConfidenceFactor, m_ui->spinMinHitCount->value(),
        m_ui->cmbZShift->currentData().toBool());
}

} // namespace Tvl::Filter
