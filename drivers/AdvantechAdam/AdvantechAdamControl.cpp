#include "drivers/AdvantechAdam/AdvantechAdamControl.h"

void AdvantechAdamControl::setup(const QVariantMap &detailedSettings,
    const Tvl::SurveyConfig::Devices::sPortProperties &, const Tvl::SurveyConfig::DeviceDecodeSetup &)
{
    m_setup.fromMap(detailedSettings);
}

QByteArray AdvantechAdamControl::connectionChanged(qint32 state)
{
    m_polling = state == 0;
    return {};
}

void AdvantechAdamControl::settingsFromWorker(qint32, const QVariantMap &)
{
    if (m_polling)
        emit sendMessageToPort(m_setup.pollCommand());
}
