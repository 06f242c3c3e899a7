#pragma once

#include "drivers/AdvantechAdam/AdvantechAdamControlSetup.h"

#include "acquisition/io/PortControl.h"

// Sends the module its poll command at each request of the worker, while the
// port is connected.
class AdvantechAdamControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &port,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    bool isPolling() const { return m_polling; }
    const AdvantechAdamControlSetup &controlSetup() const { return m_setup; }

private:
    AdvantechAdamControlSetup m_setup;
    bool m_polling = false;
};
