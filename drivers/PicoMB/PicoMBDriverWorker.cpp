#include "PicoMBDriverWorker.h"

PicoMBDriverWorker::PicoMBDriverWorker() = default;
PicoMBDriverWorker::~PicoMBDriverWorker() = default;

void PicoMBDriverWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
}

void PicoMBDriverWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    emit sendSettingstoPortControl(0, message.payload());
}

void PicoMBDriverWorker::onPortControlSettings(int nToken, const QVariantMap &settings)
{
    Tvl::OrvixShared::DriverMessage message(m_deviceId);
    message.setSubType(nToken);
    message.payload() = settings;
    emit sendGuiMessage(message);
}
