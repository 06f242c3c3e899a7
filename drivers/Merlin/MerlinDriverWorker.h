#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

// Relays the online widget's choice to the port control and the port
// control's status and port state to the widget.
class MerlinDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    MerlinDriverWorker();
    ~MerlinDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onPortControlSettings(int nToken, const QVariantMap &settings) override;

private:
    qint32 m_deviceId = 0;
};
