/*
 * Edits four independent windows of a ping clipping filter: depth, range, sector and across track.
 * Each window is a row with a check box and two limits, and a pair of helpers copies one row in
 * either direction. The check box decides both whether the limits can be edited and whether they
 * are stored.
 */
#include "filterwidgets/widgetFilterClipPing.h"

#include "filter/filters/FilterClipPing.h"

#include "ui_widgetFilterClipPing.h"

#include <algorithm>

namespace Tvl::Filter {

namespace {

// Shows the limits even when the window is off, so ticking the box starts from the filter's own
// values.
void loadRow(const FilterClipPing::Window &window, QCheckBox *box, QDoubleSpinBox *minimum,
    QDoubleSpinBox *maximum)
{
    box->setChecked(window.on);
    minimum->setValue(window.minimum);
    maximum->setValue(window.maximum);
}

// An unchecked row keeps the filter's limits; a checked one stores them in order.
void storeRow(FilterClipPing::Window &window, const QCheckBox *box, const QDoubleSpinBox *minimum,
    const QDoubleSpinBox *maximum)
{
    // Written before the early return, so that unchecking a row does switch its window off.
    window.on = box->isChecked();
    if (!window.on)
        return;
    // With 50 typed as minimum and 20 as maximum, the window becomes 20 to 50.
    window.minimum = std::min(minimum->value(), maximum->value());
    window.maximum = std::max(minimum->value(), maximum->value());
}

} // namespace

widgetFilterClipPing::widgetFilterClipPing(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterClipPing>())
{
    m_ui->setupUi(this);
    // Only user clicks reach the slot through this signal, so loadFromFilter has to call it as
    // well.
    for (QCheckBox *box : { m_ui->cbDepth, m_ui->cbRange, m_ui->cbSector, m_ui->cbAcrossTrack })
        connect(box, &QCheckBox::clicked, this, &widgetFilterClipPing::EnableControls);
    EnableControls();
}

widgetFilterClipPing::~widgetFilterClipPing() = default;

void widgetFilterClipPing::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterClipPing *>(filter);
    loadRow(f->depth, m_ui->cbDepth, m_ui->spinDepthMin, m_ui->spinDepthMax);
    loadRow(f->range, m_ui->cbRange, m_ui->spinRangeMin, m_ui->spinRangeMax);
    loadRow(f->sector, m_ui->cbSector, m_ui->spinSectorMin, m_ui->spinSectorMax);
    loadRow(f->across, m_ui->cbAcrossTrack, m_ui->spAcrossMin, m_ui->spAcrossMax);
    EnableControls();
}

void widgetFilterClipPing::storeToFilter(FilterBase *filter)
{
    // The filter must be a FilterClipPing that already holds valid limits, because unchecked rows
    // leave theirs untouched.
    auto *f = static_cast<FilterClipPing *>(filter);
    storeRow(f->depth, m_ui->cbDepth, m_ui->spinDepthMin, m_ui->spinDepthMax);
    storeRow(f->range, m_ui->cbRange, m_ui->spinRangeMin, m_ui->spinRangeMax);
    storeRow(f->sector, m_ui->cbSector, m_ui->spinSectorMin, m_ui->spinSectorMax);
    storeRow(f->across, m_ui->cbAcrossTrack, m_ui->spAcrossMin, m_ui->spAcrossMax);
}

void widgetFilterClipPing::EnableControls()
{
    // Follows the same rule as storeRow: limits that would not be stored cannot be edited.
    const auto enable = [](const QCheckBox *box, QWidget *minimum, QWidget *maximum) {
        minimum->setEnabled(box->isChecked());
        maximum->setEnabled(box->isChecked());
    };
    enable(m_ui->cbDepth, m_ui->spinDepthMin, m_ui->spinDepthMax);
    enable(m_ui->cbRange, m_ui->spinRangeMin, m_ui->spinRangeMax);
    enable(m_ui->cbSector, m_ui->spinSectorMin, m_ui->spinSectorMax);
    enable(m_ui->cbAcrossTrack, m_ui->spAcrossMin, m_ui->spAcrossMax);
}

} // namespace Tvl::Filter
