#include "LivoxWorker.h"

LivoxWorker::LivoxWorker()
{
    connect(&m_timer, &QTimer::timeout, this, &LivoxWorker::tick);
}

LivoxWorker::~LivoxWorker() = default;

void LivoxWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &)
{
    m_timer.setInterval(tickMs);
    m_timer.start();
}

void LivoxWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void LivoxWorker::tick()
{
    emit sendSettingstoPortControl(0, QVariantMap());
}
