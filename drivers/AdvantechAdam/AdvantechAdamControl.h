#pragma once

#include "drivers/AdvantechAdam/AdvantechAdamControlSetup.h"

#include "drivers/polled/TickRequestControl.h"

// Sends the module its poll command at each request of the worker, while the
// port is connected.
class AdvantechAdamControl : public TickRequestControl
{
    Q_OBJECT

public:
    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &port,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override;

    bool isPolling() const { return isRequesting(); }
    const AdvantechAdamControlSetup &controlSetup() const { return m_setup; }

private:
    QByteArray request() const override { return m_setup.pollCommand(); }

    AdvantechAdamControlSetup m_setup;
};
