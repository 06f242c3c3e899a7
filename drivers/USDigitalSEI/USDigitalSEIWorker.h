#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"
#include "decode/parsers/USDigitalSEISetup.h"

#include <QTimer>

// Asks the bus control for one polling step at the request rate while the host's
// input runs.
class USDigitalSEIWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    USDigitalSEIWorker();
    ~USDigitalSEIWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    // Milliseconds, 1000 / rate cut to whole ones; 0 for a rate that polls never.
    static int requestIntervalMs(double rate);

    const Tvl::Decode::USDigitalSEISetup &busSetup() const { return m_setup; }
    int requestInterval() const { return m_polls ? m_timer.interval() : 0; }
    bool isRequesting() const { return m_timer.isActive(); }

private:
    Tvl::Decode::USDigitalSEISetup m_setup;
    bool m_inputRunning = false;
    bool m_polls = false;
    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
};
