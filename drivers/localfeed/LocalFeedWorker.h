#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QHostAddress>
#include <QTimer>

class QUdpSocket;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Where a device's own port listens: the IP text of its port properties and
// the lowest of its network ports (0 when it has none, or no such device).
struct LocalFeedTarget
{
    QHostAddress address;
    quint16 port = 0;

    static LocalFeedTarget ofDevice(
        const Tvl::SurveyConfig::SurveyConfiguration *configuration, qint32 deviceId);
};

// A worker that writes sentences into its own device's UDP port, where the
// host's port of that device receives them like sensor data. It follows the
// host's I/O state from the raw data status that reaches every pipe and ticks at a rate of
// its own; subclasses say what a tick sends.
class LocalFeedWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    LocalFeedWorker();
    ~LocalFeedWorker() override;

    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    qint32 deviceId() const { return m_deviceId; }
    bool isOnline() const { return m_online; }
    bool hasSocket() const { return m_socket != nullptr; }
    int tickInterval() const { return m_timer.interval(); }
    bool isTicking() const { return m_timer.isActive(); }
    LocalFeedTarget target() const { return m_target; }

protected:
    // Replaces any earlier socket by one connected to the device's own port.
    void openOwnPort(const Tvl::OrvixShared::DriverWorkerSetup &setup);
    void startTicking(int intervalMs);
    void restartTicking();
    // Latin-1, one datagram; a failed write is not reported, the next tick writes again.
    void sendSentence(const QString &sentence);
    // A message to the online widget with the device id as its type.
    void sendToWidget(const QVariantMap &payload);

    virtual void tick() = 0;
    virtual void onOnlineChanged(bool online);

private:
    qint32 m_deviceId = 0;
    bool m_online = false;
    LocalFeedTarget m_target;
    QUdpSocket *m_socket = nullptr;
    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
};
