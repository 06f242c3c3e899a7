/*
 * Edits an intensity filter that works either with an absolute range or with a multiplier over
 * neighbours. The selected mode decides which group of controls is visible. Hiding a group does
 * not clear it, and storing writes the values of both groups.
 */
#include "filterwidgets/widgetFilterClipIntensity.h"

#include "filter/filters/FilterClipIntensity.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterClipIntensity.h"

#include <algorithm>

namespace Tvl::Filter {

widgetFilterClipIntensity::widgetFilterClipIntensity(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipIntensity>())
{
    m_ui->setupUi(this);
    m_ui->cmbMode->addItem(tr("Absolute - Clip Outside"), int(FilterClipIntensity::Absolute));
    m_ui->cmbMode->addItem(tr("Relative - Clip High"), int(FilterClipIntensity::RelativeHigh));
    m_ui->cmbMode->addItem(tr("Relative - Clip Low"), int(FilterClipIntensity::RelativeLow));
    m_ui->cmbMode->addItem(
        tr("Relative - Clip Outside"), int(FilterClipIntensity::RelativeOutside));
    // The item data is the count itself, from 0 to 5, so a filter's neighbourCount can be looked
    // up directly.
    m_ui->cmbNeighbors->addItem(tr("No Neighbors"), 0);
    m_ui->cmbNeighbors->addItem(tr("1 Neighbor"), 1);
    for (int n = 2; n <= 5; ++n)
        m_ui->cmbNeighbors->addItem(tr("%1 Neighbors").arg(n), n);
    connect(m_ui->cmbMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetFilterClipIntensity::enableControls);
    // Needed because the mode entries were added before the connection, when no slot could react
    // to the first selection.
    enableControls();
}

widgetFilterClipIntensity::~widgetFilterClipIntensity() = default;

void widgetFilterClipIntensity::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterClipIntensity *>(filter);
    selectByData(m_ui->cmbMode, f->mode);
    m_ui->spMinimum->setValue(f->minimum);
    m_ui->spMaximum->setValue(f->maximum);
    m_ui->spMultiplier->setValue(f->multiplier);
    selectByData(m_ui->cmbNeighbors, f->neighbourCount);
    enableControls();
}

void widgetFilterClipIntensity::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterClipIntensity *>(filter);
    // Puts the limits in order, so typing 30 as minimum and 10 as maximum stores 10 and 30. The
    // spin boxes keep what was typed until the next load.
    f->minimum = std::min(m_ui->spMinimum->value(), m_ui->spMaximum->value());
    f->maximum = std::max(m_ui->spMinimum->value(), m_ui->spMaximum->value());
    f->multiplier = m_ui->spMultiplier->value();
    f->mode = m_ui->cmbMode->currentData().toInt();
    f->neighbourCount = m_ui->cmbNeighbors->currentData().toInt();
}

void widgetFilterClipIntensity::enableControls()
{
    // The three relative modes share one layout, so only Absolute has to be told apart.
    const bool absolute = m_ui->cmbMode->currentData().toInt() == FilterClipIntensity::Absolute;
    // The labels are hidden along with their fields, so no caption is left without its control.
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_ui->labelMinimum, m_ui->spMinimum, m_ui->labelMaximum, m_ui->spMaximum })
        w->setVisible(absolute);
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_ui->labelNeighbors, m_ui->cmbNeighbors, m_ui->labelMultiplier, m_ui->spMultiplier })
        w->setVisible(!absolute);
}

} // namespace Tvl::Filter
