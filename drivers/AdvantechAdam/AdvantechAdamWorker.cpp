#include "drivers/AdvantechAdam/AdvantechAdamWorker.h"

#include "drivers/AdvantechAdam/AdvantechAdamControlSetup.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "surveyconfig/DeviceDriverSettings.h"

AdvantechAdamWorker::AdvantechAdamWorker()
{
    m_timer.setTimerType(Qt::PreciseTimer);
}

AdvantechAdamWorker::~AdvantechAdamWorker() = default;

void AdvantechAdamWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    AdvantechAdamControlSetup control;
    control.fromMap(setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    const int interval = AdvantechAdamControlSetup::requestIntervalMs(control.requestRate);
    if (interval == 0 || m_polls)
        return;
    m_polls = true;
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, [this] { emit sendSettingstoPortControl(0, {}); });
}

void AdvantechAdamWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void AdvantechAdamWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    const auto *status = message.asRawDataStatus();
    if (!status || status->online == m_online)
        return;
    m_online = status->online;
    if (m_online && m_polls)
        m_timer.start();
    else
        m_timer.stop();
}
