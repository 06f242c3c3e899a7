#include "MerlinControl.h"

#include "MerlinControlSettings.h"

#include "decode/decoders/DecoderMerlinLaser.h"


using Tvl::Decode::DecoderMerlinLaser;

MerlinControl::MerlinControl()
{
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    m_pace.setInterval(linePauseMs);
    connect(&m_pace, &QTimer::timeout, this, &MerlinControl::sendNextLine);
}

MerlinControl::~MerlinControl() = default;

QByteArray MerlinControl::connectionChanged(qint32 state)
{
    m_connected = state == 0;
    if (!m_connected) {
        m_pending.clear();
        m_pace.stop();
    }
    emit sendSettingstoDriverWorker(m_connected ? tokenConnected : tokenDisconnected, {});
    return {};
}

QByteArray MerlinControl::handlePackets(
    const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass)
{
    pass = true;
    for (const Tvl::IO::DataMessage_Ptr &packet : packets) {
        if (packet && m_packets % statusEvery == 0) {
            DecoderMerlinLaser::Status status;
            if (DecoderMerlinLaser::packetStatus(reinterpret_cast<const char *>(packet->bytes.data()),
                    qint64(packet->bytes.size()), status)) {
                emit sendSettingstoDriverWorker(tokenStatus,
                    { { QStringLiteral("ScanRate"), status.scanRate },
                        { QStringLiteral("TimingSource"), status.clockStatus },
                        { QStringLiteral("PointsPerSecond"), status.pointsPerSecond } });
            }
        }
        ++m_packets;
    }
    return {};
}

void MerlinControl::settingsFromWorker(qint32, const QVariantMap &settings)
{
    if (!m_connected)
        return;
    MerlinControlSettings choice;
    choice.fromMap(settings);
    m_pending.append(choice.commandLines());
    if (!m_pace.isActive())
        sendNextLine();
}

void MerlinControl::sendNextLine()
{
    if (m_pending.isEmpty())
        return;
    emit sendMessageToPort(m_pending.takeFirst());
    // The scanner takes one line at a time.
    m_pace.start();
}
