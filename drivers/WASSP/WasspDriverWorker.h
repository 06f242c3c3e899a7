#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

// Relays between the online widget and the DRX connection's port control:
// widget messages go on as (sub type, payload), port-control records come
// back as messages of the device.
class WasspDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    WasspDriverWorker();
    ~WasspDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onPortControlSettings(int nToken, const QVariantMap &settings) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

private:
    qint32 m_deviceId = 0;
};
