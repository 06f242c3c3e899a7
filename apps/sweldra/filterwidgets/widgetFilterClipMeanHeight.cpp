/*
 * Edits the threshold and neighbour count of a mean height filter. The threshold mode is not
 * shown, so loading a filter with another mode and storing it again changes that mode.
 */
#include "filterwidgets/widgetFilterClipMeanHeight.h"

#include "filter/filters/FilterClipMeanHeight.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterClipMeanHeight.h"

namespace Tvl::Filter {

namespace {
// A neighbour count, not a list index; loadFromFilter turns it into an index with findData.
constexpr int FallbackNeighbours = 3;
} // namespace

widgetFilterClipMeanHeight::widgetFilterClipMeanHeight(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipMeanHeight>())
{
    m_ui->setupUi(this);
    // Index and count agree here, from 0 to 5, but reading goes through the item data and does not
    // rely on it.
    m_ui->cmbNeighbors->addItem(tr("No Neighbors"), 0);
    m_ui->cmbNeighbors->addItem(tr("1 Neighbor"), 1);
    for (int n = 2; n <= 5; ++n)
        m_ui->cmbNeighbors->addItem(tr("%1 Neighbors").arg(n), n);
}

widgetFilterClipMeanHeight::~widgetFilterClipMeanHeight() = default;

void widgetFilterClipMeanHeight::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterClipMeanHeight *>(filter);
    m_ui->spHeight->setValue(f->threshold);
    // A filter from elsewhere may hold a count outside 0 to 5, which has no entry; the third
    // argument supplies the index of "3 Neighbors".
    selectByData(
        m_ui->cmbNeighbors, f->neighbourCount, m_ui->cmbNeighbors->findData(FallbackNeighbours));
}

void widgetFilterClipMeanHeight::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterClipMeanHeight *>(filter);
    f->threshold = m_ui->spHeight->value();
    // The page offers only the neighbourhood gate; the other modes come from definition files.
    f->thresholdMode = FilterClipMeanHeight::AroundNeighbourhood;
    f->neighbourCount = m_ui->cmbNeighbors->currentData().toInt();
}

} // namespace Tvl::Filter
