#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

namespace Tvl::OrvixShared {
class GenericOutCore;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Formats the device's user-defined output streams from the bus and hands every line to the
// device's port.
class GenOutWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    GenOutWorker();
    ~GenOutWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const Tvl::OrvixShared::GenericOutCore &core() const { return *m_core; }

private:
    void takeStreams(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void sendStreamList();
    void sendLine(int streamIndex, const QByteArray &data);

    qint32 m_deviceId = 0;
    // A child, so that it and its timers move with the worker.
    Tvl::OrvixShared::GenericOutCore *m_core = nullptr;
};
