#pragma once

#include "drivers/GenericCombiner/GenericCombinerSettings.h"

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

#include <map>
#include <memory>

class GenericCombinerPort;

// Collects the chosen items from the bus and writes all combined values as one
// manual-input sentence into the device's pseudo port, on time or on the trigger item.
class GenericCombinerWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    struct Slot
    {
        bool trigger = false;
        double value = 0.0;
        double time = 0.0;
    };

    explicit GenericCombinerWorker(std::shared_ptr<GenericCombinerPort> port);
    ~GenericCombinerWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    // The sentence of the values as they stand; the clock time when on time.
    QString sentence(double clockTime) const;

    const std::map<QString, Slot> &valueSlots() const { return m_slots; }
    int outputInterval() const { return m_timer.interval(); }
    bool isTicking() const { return m_timer.isActive(); }

private:
    void publish();

    qint32 m_deviceId = 0;
    GenericCombinerSettings m_settings;
    std::map<QString, Slot> m_slots;
    std::shared_ptr<GenericCombinerPort> m_port;
    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
    bool m_online = false;
};
