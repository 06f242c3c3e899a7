#include "drivers/LeicaIcon/LeicaIconWorker.h"

#include "drivers/LeicaIcon/LeicaIconControlSetup.h"

#include "surveyconfig/DeviceDriverSettings.h"

LeicaIconWorker::LeicaIconWorker()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { emit sendSettingstoPortControl(0, {}); });
}

LeicaIconWorker::~LeicaIconWorker() = default;

void LeicaIconWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    LeicaIconControlSetup control;
    if (setup.driverSettings)
        control.fromMap(setup.driverSettings->detailedSettings);
    const int interval = LeicaIconControlSetup::requestIntervalMs(control.requestRate);
    if (interval == 0)
        return;
    m_timer.start(interval);
}

void LeicaIconWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &) { }
