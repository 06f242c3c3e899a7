#pragma once

#include "drivers/LeicaIcon/LeicaIconControlSetup.h"

#include "drivers/polled/TickRequestControl.h"

// Writes the request at each tick of the worker, while the port is connected.
class LeicaIconControl : public TickRequestControl
{
    Q_OBJECT

public:
    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &port,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override;

    bool isActive() const { return isRequesting(); }
    const LeicaIconControlSetup &controlSetup() const { return m_setup; }

private:
    QByteArray request() const override { return LeicaIconControlSetup::requestMessage(); }

    LeicaIconControlSetup m_setup;
};
