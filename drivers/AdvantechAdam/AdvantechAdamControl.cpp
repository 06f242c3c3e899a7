#include "drivers/AdvantechAdam/AdvantechAdamControl.h"

void AdvantechAdamControl::setup(const QVariantMap &detailedSettings,
    const Tvl::SurveyConfig::Devices::sPortProperties &, const Tvl::SurveyConfig::DeviceDecodeSetup &)
{
    m_setup.fromMap(detailedSettings);
}
