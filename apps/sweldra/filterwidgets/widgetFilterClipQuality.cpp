/*
 * Edits a quality clip either as a minimum and maximum or as a list of qualities, with the mode
 * combo deciding which group of widgets is visible. Loading copies the filter into the widgets and
 * storing copies them back. Hidden widgets take part in both, so the values of the unseen group
 * are stored too.
 */
#include "filterwidgets/widgetFilterClipQuality.h"

#include "filter/filters/FilterClipQuality.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterClipQuality.h"

#include <algorithm>

namespace Tvl::Filter {

widgetFilterClipQuality::widgetFilterClipQuality(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipQuality>())
{
    m_ui->setupUi(this);
    m_ui->cmbMode->addItem(tr("Clip Outside"), int(FilterClipQuality::ClipOutside));
    m_ui->cmbMode->addItem(tr("Clip Specific Range"), int(FilterClipQuality::ClipListed));
    // Connected after the items are added, so filling the combo does not call the slot; the direct
    // call below sets the first state.
    connect(m_ui->cmbMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetFilterClipQuality::enableControls);
    enableControls();
}

widgetFilterClipQuality::~widgetFilterClipQuality() = default;

void widgetFilterClipQuality::loadFromFilter(const FilterBase *filter)
{
    // The cast is unchecked: the caller must pass a FilterClipQuality.
    const auto *f = static_cast<const FilterClipQuality *>(filter);
    selectByData(m_ui->cmbMode, f->mode);
    m_ui->spMinimum->setValue(f->minimum);
    m_ui->spMaximum->setValue(f->maximum);
    m_ui->leQualities->setText(f->qualityListText());
    enableControls();
}

void widgetFilterClipQuality::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterClipQuality *>(filter);
    f->mode = m_ui->cmbMode->currentData().toInt();
    // The two boxes may be filled in either order: 30 and 10 are stored as minimum 10 and maximum
    // 30.
    f->minimum = std::min(m_ui->spMinimum->value(), m_ui->spMaximum->value());
    f->maximum = std::max(m_ui->spMinimum->value(), m_ui->spMaximum->value());
    f->setQualityList(m_ui->leQualities->text());
}

void widgetFilterClipQuality::enableControls()
{
    const bool range = m_ui->cmbMode->currentData().toInt() == FilterClipQuality::ClipOutside;
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_ui->labelMinimum, m_ui->spMinimum, m_ui->labelMaximum, m_ui->spMaximum })
        w->setVisible(range);
    m_ui->labelQualities->setVisible(!range);
    m_ui->leQualities->setVisible(!range);
}

} // namespace Tvl::Filter
