#pragma once

#include "drivers/seabat7k/Seabat7KSettings.h"

#include "acquisition/io/PortControl.h"

namespace Tvl::Decode {

// Subscribes a 7k data connection to the configured records each time it
// connects, with a remote-control record 7500.
class Seabat7KControl : public IO::PortControl
{
    Q_OBJECT

public:
    Seabat7KControl();
    ~Seabat7KControl() override;

    void setup(const QVariantMap &detailedSettings,
        const SurveyConfig::Devices::sPortProperties &port,
        const SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;

    const Seabat7KSettings &settings() const { return m_settings; }

    // One network frame holding the 7500 record that subscribes to the
    // settings' records.
    static QByteArray subscriptionRequest(const Seabat7KSettings &settings, quint16 transmissionId);

private:
    Seabat7KSettings m_settings;
    // Not reset between connections.
    quint16 m_transmissionCounter = 0;
};

} // namespace Tvl::Decode
