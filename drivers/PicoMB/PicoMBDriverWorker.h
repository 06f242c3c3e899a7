#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

// Relays the online widget's settings to the port control and the port
// control's reports back to the widget as messages of the device.
class PicoMBDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    PicoMBDriverWorker();
    ~PicoMBDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onPortControlSettings(int nToken, const QVariantMap &settings) override;

private:
    qint32 m_deviceId = 0;
};
