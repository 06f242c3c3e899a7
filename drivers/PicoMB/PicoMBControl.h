#pragma once

#include "acquisition/io/PortControl.h"

#include <atomic>

// Sends the operator's settings to the sonar while the port is connected and
// reports the sonar's sound velocity, model and status to the worker. Every
// packet goes on to decoding.
class PicoMBControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    static constexpr qint32 SoundVelocityToken = 1;
    static constexpr qint32 StatusToken = 2;
    static constexpr qint32 ConnectedToken = 100;
    static constexpr qint32 DisconnectedToken = 200;

    PicoMBControl();
    ~PicoMBControl() override;

    QByteArray connectionChanged(qint32 state) override;
    QByteArray handlePackets(
        const std::vector<Tvl::IO::DataMessage_Ptr> &packets, bool &pass) override;
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    bool isConnected() const { return m_connected; }

private:
    // Written by the I/O thread, read where the worker's settings arrive.
    std::atomic<bool> m_connected { false };
};
