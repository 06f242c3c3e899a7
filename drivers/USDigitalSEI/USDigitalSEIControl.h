#pragma once

#include "acquisition/io/PortControl.h"
#include "decode/parsers/USDigitalSEISetup.h"

#include <deque>
#include <functional>

// Runs the SEI bus: each request of the worker asks the next channel in use with one
// byte (0x20 + address); between two cycles, when due, the extra command goes out
// instead. The cycle survives a disconnection and goes on where it stopped.
class USDigitalSEIControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    // Gap between the first two bytes of a longer message and the rest.
    static constexpr int SplitGapMs = 10;

    USDigitalSEIControl();
    ~USDigitalSEIControl() override;

    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &port,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override;
    QByteArray connectionChanged(qint32 state) override;
    // One polling step; token and map are not looked at.
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    // Seconds on a counter that never steps, which times the extra command; tests set their own.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }

    const Tvl::Decode::USDigitalSEISetup &busSetup() const { return m_setup; }
    bool isConnected() const { return m_connected; }
    const std::deque<int> &requestQueue() const { return m_queue; }

private:
    void send(const QByteArray &message);

    std::deque<int> m_queue;
    Tvl::Decode::USDigitalSEISetup m_setup;
    bool m_connected = false;
    double m_lastExtraCommandTime = 0.0;
    std::function<double()> m_clock;
};
