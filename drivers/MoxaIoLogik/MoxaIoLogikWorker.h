#pragma once

#include "drivers/MoxaIoLogik/MoxaIoLogikSettings.h"

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

#include <map>
#include <memory>

class MoxaDllPort;

// Drives the module's outputs from values of other devices on the bus, while online.
class MoxaIoLogikWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    struct Slot
    {
        double value = 0.0;
        double time = 0.0;
    };

    explicit MoxaIoLogikWorker(std::shared_ptr<MoxaDllPort> port);
    ~MoxaIoLogikWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;
    // The output lists from the set-ups and the values seen, handed to the port.
    void updateOutputs();

    const std::map<QString, Slot> &valueSlots() const { return m_slots; }
    int outputInterval() const { return m_timer.interval(); }

private:
    qint32 m_deviceId = 0;
    MoxaIoLogikSettings m_settings;
    std::map<QString, Slot> m_slots;
    std::shared_ptr<MoxaDllPort> m_port;
    bool m_online = false;
    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
};
