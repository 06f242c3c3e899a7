/*
 * Copies the accept and reset flags of a FilterAcceptAll between its settings and the check boxes
 * of a form. The constructor decides once whether the ping height option is offered, and storing
 * honours that decision.
 */
#include "filterwidgets/widgetAcceptAll.h"

#include "filter/filters/FilterAcceptAll.h"

#include "ui_widgetAcceptAll.h"

namespace Tvl::Filter {

widgetAcceptAll::widgetAcceptAll(bool showPingHeight, QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetAcceptAll>())
{
    m_ui->setupUi(this);
    m_ui->checkPingZShift->setVisible(showPingHeight);
    // The enabled state is what storeToFilter tests. Visibility would not serve, since isVisible()
    // is also false whenever the page itself is not shown.
    m_ui->checkPingZShift->setEnabled(showPingHeight);
}

widgetAcceptAll::~widgetAcceptAll() = default;

void widgetAcceptAll::loadFromFilter(const FilterBase *filter)
{
    // The cast is unchecked, so the caller must pass a FilterAcceptAll.
    const auto &s = static_cast<const FilterAcceptAll *>(filter)->settings;
    m_ui->checkAuto->setChecked(s.acceptAuto);
    m_ui->checkRaw->setChecked(s.acceptRaw);
    m_ui->checkManual->setChecked(s.acceptManual);
    m_ui->checkZShift->setChecked(s.resetZShift);
    m_ui->checkPingZShift->setChecked(s.resetPingZShift);
    m_ui->checkClass->setChecked(s.resetClass);
}

void widgetAcceptAll::storeToFilter(FilterBase *filter)
{
    auto &s = static_cast<FilterAcceptAll *>(filter)->settings;
    s.acceptAuto = m_ui->checkAuto->isChecked();
    s.acceptRaw = m_ui->checkRaw->isChecked();
    s.acceptManual = m_ui->checkManual->isChecked();
    s.resetZShift = m_ui->checkZShift->isChecked();
    // A hidden box never resets ping heights, whatever it was loaded with.
    s.resetPingZShift = m_ui->checkPingZShift->isEnabled() && m_ui->checkPingZShift->isChecked();
    s.resetClass = m_ui->checkClass->isChecked();
    // No box shows this flag, so storing clears it whatever the filter held before.
    s.completePings = false;
}

} // namespace Tvl::Filter
