/*
 * Edits the mode and the two height limits of a height clipping filter. The mode entry carries the
 * enum value, which decides which limit can be edited and is what gets stored.
 */
#include "filterwidgets/widgetFilterClipHeight.h"

#include "filter/filters/FilterClipHeight.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterClipHeight.h"

namespace Tvl::Filter {

widgetFilterClipHeight::widgetFilterClipHeight(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipHeight>())
{
    m_ui->setupUi(this);
    m_ui->cmbClipMode->addItem(tr("Clip Outside"), int(FilterClipHeight::ClipOutside));
    m_ui->cmbClipMode->addItem(tr("Clip Deeper"), int(FilterClipHeight::ClipDeeper));
    m_ui->cmbClipMode->addItem(tr("Clip Shallower"), int(FilterClipHeight::ClipShallower));
    m_ui->cmbClipMode->setCurrentIndex(0);
    connect(m_ui->cmbClipMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetFilterClipHeight::EnableControls);
    EnableControls();
}

widgetFilterClipHeight::~widgetFilterClipHeight() = default;

void widgetFilterClipHeight::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterClipHeight *>(filter);
    // This emits currentIndexChanged only if the index really changes, so EnableControls is still
    // called at the end.
    selectByData(m_ui->cmbClipMode, f->clipMode);
    m_ui->spinHeightMax->setValue(f->maxHeight);
    m_ui->spinHeightMin->setValue(f->minHeight);
    EnableControls();
}

void widgetFilterClipHeight::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterClipHeight *>(filter);
    f->clipMode = m_ui->cmbClipMode->currentData().toInt();
    f->maxHeight = m_ui->spinHeightMax->value();
    f->minHeight = m_ui->spinHeightMin->value();
    // Must come after the three assignments, so that it works from the new mode and limits.
    f->updateLimits();
}

void widgetFilterClipHeight::EnableControls()
{
    const int mode = m_ui->cmbClipMode->currentData().toInt();
    // ClipDeeper leaves only the minimum editable and ClipShallower only the maximum; ClipOutside
    // leaves both. A disabled limit keeps its value and is still stored.
    m_ui->spinHeightMax->setEnabled(mode != FilterClipHeight::ClipDeeper);
    m_ui->spinHeightMin->setEnabled(mode != FilterClipHeight::ClipShallower);
}

} // namespace Tvl::Filter
