#include "drivers/LeicaIcon/LeicaIconControl.h"

void LeicaIconControl::setup(const QVariantMap &detailedSettings,
    const Tvl::SurveyConfig::Devices::sPortProperties &,
    const Tvl::SurveyConfig::DeviceDecodeSetup &)
{
    m_setup.fromMap(detailedSettings);
}
