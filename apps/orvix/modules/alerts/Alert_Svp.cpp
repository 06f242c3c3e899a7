#include "modules/alerts/Alert_Svp.h"

#include "data/raw/RawDataMbe.h"
#include "data/results/VehiclePosResult.h"
#include "modules/alerts/AlertSystemItems.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"

Alert_Svp::Alert_Svp()
    : Alert(Type, true, -2.0, true, 2.0)
{ }

Alert_Ptr Alert_Svp::clone() const
{
    return std::make_shared<Alert_Svp>(*this);
}

AlertItemList Alert_Svp::selectableItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    return enabledSystemItems(configuration, 4);
}

bool Alert_Svp::processData(const Tvl::Data::IData &item, const Formatter_Ptr &)
{
    if (const auto *ping = dynamic_cast<const Tvl::Data::RawDataMbe *>(&item)) {
        if (ping->getSource().first != dataIdNumber())
            return false;
        m_status.lastDataTime = ping->getTimeTag();
        m_status.value = ping->soundVelocity() - m_profile.getVelocityAtDepth(m_transducerDepth);
        return true;
    }
    if (const auto *position = dynamic_cast<const Tvl::Data::VehiclePosResult *>(&item)) {
        if (m_txOffsetId == 0)
            return false;
        if (const auto *offset = position->getOffsetPosition(m_txOffsetId))
            m_transducerDepth = -offset->height;
    }
    return false;
}

Tvl::OrvixShared::AlertStatusEntry Alert_Svp::update(double now)
{
    m_status.valueText = QString::number(m_status.value, 'f', 2) + QStringLiteral(" m/s");
    if (!m_itemValid)
        m_status.state = Tvl::OrvixShared::AlertStatusEntry::StateInvalid;
    else if (m_status.lastDataTime == 0.0)
        m_status.state = Tvl::OrvixShared::AlertStatusEntry::StateNoData;
    else
        m_status.state = outsideLimits(m_status.value) ? 1 : 0;
    return stamped(m_status, now);
}

void Alert_Svp::configure(const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool)
{
    m_profile = Tvl::SurveyConfig::SvpProfile();
    const auto &profiles = configuration.svpProfiles.getProfiles();
    if (!profiles.empty())
        m_profile = profiles.back();
    m_txOffsetId = 0;
    const auto *multibeam = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(
        configuration.getSystem(dataIdNumber()));
    if (multibeam && multibeam->getTransducerCount() > 0)
        m_txOffsetId = multibeam->getTransducer(0).getTxOffsetId();
}
