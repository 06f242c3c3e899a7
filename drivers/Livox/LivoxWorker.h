#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

// The Livox link's clock: once a second it asks the port control for a
// heartbeat, whether or not the port is connected.
class LivoxWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    static constexpr int tickMs = 1000;

    LivoxWorker();
    ~LivoxWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;

    const QTimer &timer() const { return m_timer; }

private:
    void tick();

    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
};
