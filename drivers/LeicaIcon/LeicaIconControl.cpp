#include "drivers/LeicaIcon/LeicaIconControl.h"

void LeicaIconControl::setup(const QVariantMap &detailedSettings,
    const Tvl::SurveyConfig::Devices::sPortProperties &,
    const Tvl::SurveyConfig::DeviceDecodeSetup &)
{
    m_setup.fromMap(detailedSettings);
}

QByteArray LeicaIconControl::connectionChanged(qint32 state)
{
    if (state == 0)
        m_active = true;
    else if (state == 1)
        m_active = false;
    return {};
}

void LeicaIconControl::settingsFromWorker(qint32, const QVariantMap &)
{
    if (m_active)
        emit sendMessageToPort(LeicaIconControlSetup::requestMessage());
}
