#include "modules/alerts/Alert_PosMode.h"

#include "data/raw/RawDataPos.h"
#include "modules/alerts/AlertSystemItems.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"

Alert_PosMode::Alert_PosMode()
    : Alert(Type, true, 4.0, true, 4.0)
{ }

Alert_Ptr Alert_PosMode::clone() const
{
    return std::make_shared<Alert_PosMode>(*this);
}

AlertItemList Alert_PosMode::selectableItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    return enabledSystemItems(configuration, 1);
}

bool Alert_PosMode::processData(const Tvl::Data::IData &item, const Formatter_Ptr &)
{
    const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(&item);
    if (!position || position->getSource().first != dataIdNumber())
        return false;
    m_status.lastDataTime = position->getTimeTag();
    m_status.value = position->getPositionMode();
    return true;
}

Tvl::OrvixShared::AlertStatusEntry Alert_PosMode::update(double now)
{
    m_status.valueText = QString::number(m_status.value, 'f', 0);
    if (!m_itemValid)
        m_status.state = Tvl::OrvixShared::AlertStatusEntry::StateInvalid;
    else if (m_status.lastDataTime == 0.0)
        m_status.state = Tvl::OrvixShared::AlertStatusEntry::StateNoData;
    else
        m_status.state = outsideLimits(m_status.value) ? 1 : 0;
    return stamped(m_status, now);
}

void Alert_PosMode::configure(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool applyDefaults)
{
    if (!applyDefaults)
        return;
    const Tvl::SurveyConfig::SystemBase *system = configuration.getSystem(dataIdNumber());
    if (!system)
        return;
    const auto *device = configuration.devices.getDevice(system->getDeviceId());
    if (!device)
        return;
    // These receivers count their best solutions differently.
    const double limit = device->getDriverName().contains(QStringLiteral("POSMV")) ? 7.0 : 4.0;
    m_definition.useLowerLimit = true;
    m_definition.useUpperLimit = true;
    m_definition.lowerLimit = limit;
    m_definition.upperLimit = limit;
}
