#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

// Asks the port control for a poll at the request rate while the host's I/O runs.
class AdvantechAdamWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    AdvantechAdamWorker();
    ~AdvantechAdamWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    int requestInterval() const { return m_polls ? m_timer.interval() : 0; }
    bool isRequesting() const { return m_timer.isActive(); }

private:
    bool m_online = false;
    bool m_polls = false;
    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
};
