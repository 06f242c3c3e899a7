#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

// Asks the port control for a request at the configured rate, from configuration on.
class LeicaIconWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    LeicaIconWorker();
    ~LeicaIconWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;

    // 0 while it does not poll.
    int requestInterval() const { return m_timer.isActive() ? m_timer.interval() : 0; }

private:
    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
};
