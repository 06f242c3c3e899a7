#include "drivers/USDigitalSEI/USDigitalSEIWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <algorithm>
#include <cmath>

USDigitalSEIWorker::USDigitalSEIWorker()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { emit sendSettingstoPortControl(0, {}); });
}

USDigitalSEIWorker::~USDigitalSEIWorker() = default;

int USDigitalSEIWorker::requestIntervalMs(double rate)
{
    if (!(rate > 0.0))
        return 0;
    return std::max(1, static_cast<int>(std::trunc(1000.0 / rate)));
}

void USDigitalSEIWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_setup.fromSettings(
        setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    const int interval = requestIntervalMs(m_setup.requestRate);
    m_polls = interval > 0;
    if (m_polls)
        m_timer.setInterval(interval);
}

void USDigitalSEIWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }

void USDigitalSEIWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    const auto *status = message.asRawDataStatus();
    if (!status || status->online == m_inputRunning)
        return;
    m_inputRunning = status->online;
    if (m_inputRunning && m_polls)
        m_timer.start();
    else
        m_timer.stop();
}
