#pragma once

#include "drivers/LeicaIcon/LeicaIconControlSetup.h"

#include "acquisition/io/PortControl.h"

// Writes the request at each tick of the worker, while the port is connected.
class LeicaIconControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &port,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    bool isActive() const { return m_active; }
    const LeicaIconControlSetup &controlSetup() const { return m_setup; }

private:
    LeicaIconControlSetup m_setup;
    bool m_active = false;
};
