/*
 * Lets the user choose between two overlap modes with a pair of radio buttons, each with its own
 * angle box. Only the chosen mode's box is enabled, but both angles are loaded and stored.
 */
#include "filterwidgets/widgetFilterOverlapFix.h"

#include "filter/filters/FilterOverlapFix.h"

#include "ui_widgetFilterOverlapFix.h"

namespace Tvl::Filter {

widgetFilterOverlapFix::widgetFilterOverlapFix(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterOverlapFix>())
{
    m_ui->setupUi(this);
    // The clicked signal comes from the user, not from setChecked(), so the constructor and
    // loadFromFilter call the slot themselves.
    connect(m_ui->rbShift, &QRadioButton::clicked, this, &widgetFilterOverlapFix::EnableControls);
    connect(m_ui->rbRejectHighBeamAngles, &QRadioButton::clicked, this,
        &widgetFilterOverlapFix::EnableControls);
    EnableControls();
}

widgetFilterOverlapFix::~widgetFilterOverlapFix() = default;

void widgetFilterOverlapFix::loadFromFilter(const FilterBase *filter)
{
    // No type check is made: the filter must be a FilterOverlapFix.
    const auto *f = static_cast<const FilterOverlapFix *>(filter);
    // The other modes have no button; the pair keeps its choice for them.
    if (f->overlapMode == FilterOverlapFix::WeightByBeamAngle)
        m_ui->rbShift->setChecked(true);
    else if (f->overlapMode == FilterOverlapFix::RejectSteep)
        m_ui->rbRejectHighBeamAngles->setChecked(true);
    m_ui->spWeightingAngle->setValue(f->weightingBeamAngle);
    m_ui->spBeamAngle->setValue(int(f->minimumBeamAngle));
    EnableControls();
}

void widgetFilterOverlapFix::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterOverlapFix *>(filter);
    f->weightingBeamAngle = m_ui->spWeightingAngle->value();
    f->minimumBeamAngle = m_ui->spBeamAngle->value();
    // Two results are possible: RejectSteep if its button is checked, and WeightByBeamAngle
    // otherwise, even with neither button checked.
    f->overlapMode = m_ui->rbRejectHighBeamAngles->isChecked()
        ? FilterOverlapFix::RejectSteep
        : FilterOverlapFix::WeightByBeamAngle;
}

void widgetFilterOverlapFix::EnableControls()
{
    m_ui->spWeightingAngle->setEnabled(m_ui->rbShift->isChecked());
    m_ui->spBeamAngle->setEnabled(m_ui->rbRejectHighBeamAngles->isChecked());
}

} // namespace Tvl::Filter
