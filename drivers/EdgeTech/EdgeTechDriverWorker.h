#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QString>

// Follows Orvix's logger status and tells the port control to start Discover
// logging under the raw file's name, or to stop it.
class EdgeTechDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    EdgeTechDriverWorker();
    ~EdgeTechDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    bool synchronizeLogging() const { return m_synchronizeLogging; }
    bool logging() const { return m_logging; }

private:
    qint32 m_deviceId = 0;
    bool m_synchronizeLogging = true;
    bool m_logging = false;
    QString m_logName;
};
