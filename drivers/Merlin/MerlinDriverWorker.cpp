#include "MerlinDriverWorker.h"

MerlinDriverWorker::MerlinDriverWorker() = default;

MerlinDriverWorker::~MerlinDriverWorker() = default;

void MerlinDriverWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
}

void MerlinDriverWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    emit sendSettingstoPortControl(0, message.payload());
}

void MerlinDriverWorker::onPortControlSettings(int nToken, const QVariantMap &settings)
{
    Tvl::OrvixShared::DriverMessage message(m_deviceId);
    message.setSubType(nToken);
    message.payload() = settings;
    emit sendGuiMessage(message);
}
