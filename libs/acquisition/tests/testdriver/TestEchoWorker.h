#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

// Answers each bus message with "<prefix><kind>" on its device's port, and with a
// message of type 1 carrying the kind and its thread to the online widget. A
// message of the online widget comes back as it is, with type + 100.
class TestEchoWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    explicit TestEchoWorker(const QString &prefix);
    ~TestEchoWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

private:
    QString m_prefix;
    qint32 m_deviceId = 0;
};
