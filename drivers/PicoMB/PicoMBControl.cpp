#include "PicoMBControl.h"

#include "PicoMBControlSettings.h"

#include "decode/decoders/PicoMBPacketInfo.h"

PicoMBControl::PicoMBControl() = default;
PicoMBControl::~PicoMBControl() = default;

QByteArray PicoMBControl::connectionChanged(qint32 state)
{
    if (state == 0) {
        m_connected = true;
        emit sendSettingstoDriverWorker(ConnectedToken, {});
    } else if (state == 1) {
        m_connected = false;
        emit sendSettingstoDriverWorker(DisconnectedToken, {});
    }
    return {};
}

QByteArray PicoMBControl::handlePackets(
    const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass)
{
    pass = true;
    for (const Tvl::IO::DataMessage_Ptr &packet : packets) {
        if (!packet) {
            continue;
        }
        const auto *bytes = reinterpret_cast<const char *>(packet->bytes.data());
        const auto count = static_cast<qint64>(packet->bytes.size());
        double soundVelocity = 0.0;
        qint32 model = 0;
        if (Tvl::Decode::picoMBSoundVelocity(bytes, count, soundVelocity, model)) {
            emit sendSettingstoDriverWorker(SoundVelocityToken,
                { { QStringLiteral("SoundVelo"), soundVelocity },
                    { QStringLiteral("ModelNumber"), model } });
            continue;
        }
        const Tvl::Decode::PicoMBStatus status = Tvl::Decode::picoMBStatus(bytes, count);
        if (status.valid) {
            emit sendSettingstoDriverWorker(StatusToken, status.toMap());
        }
    }
    return {};
}

void PicoMBControl::settingsFromWorker(qint32, const QVariantMap &settings)
{
    if (!m_connected) {
        return;
    }
    PicoMBControlSettings record;
    // A map without the settings keys sends the defaults.
    record.fromMap(settings);
    emit sendMessageToPort(record.toCommand());
}
