/*
 * Relays settings between the GUI and the port control, with the message subtype serving as the
 * token in both directions.
 */
#include "WasspDriverWorker.h"

WasspDriverWorker::WasspDriverWorker() = default;
WasspDriverWorker::~WasspDriverWorker() = default;

void WasspDriverWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
}

void WasspDriverWorker::onDriverMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    emit sendSettingstoPortControl(message.subType(), message.payload());
}

void WasspDriverWorker::onPortControlSettings(int nToken, const QVariantMap &settings)
{
    // Carries the id stored by configure(), so that call must come first.
    Tvl::OrvixShared::DriverMessage message(m_deviceId);
    message.setSubType(nToken);
    message.payload() = settings;
    emit sendGuiMessage(message);
}

// These messages are ignored.
void WasspDriverWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &) { }
