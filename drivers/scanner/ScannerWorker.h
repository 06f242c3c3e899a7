#pragma once

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QString>
#include <QVariantMap>

namespace Tvl::Util {
class CategoryLog;
}

// The worker of a scanner with a control session: it opens the session when Orvix goes online
// and closes it when it goes offline, logs each step to the driver's log and tells the online
// panel the session's state, with the model once connected.
class ScannerWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    ~ScannerWorker() override;

    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    bool connectToScanner();
    bool disconnectFromScanner();
    bool isConnected() const { return m_connected; }

protected:
    ScannerWorker(Tvl::Util::CategoryLog &log, QObject *parent);

    QVector<qint32> busKinds() const override;

    Tvl::Util::CategoryLog &log() const { return m_log; }
    // The device whose panel the messages go to.
    void setDeviceId(qint32 deviceId) { m_deviceId = deviceId; }
    void send(qint32 code, const QVariantMap &payload = {});

    // Opens the kit's session; false when the scanner cannot be reached.
    virtual bool openSession() = 0;
    // Ends what runs before the session closes.
    virtual void endScan() { }
    virtual void closeSession() = 0;
    // The model the panel is told of.
    virtual QString model() const = 0;
    // How the connected scanner is logged.
    virtual QString identity() const;
    // Where the session goes, for the log.
    virtual QString address() const = 0;

private:
    Tvl::Util::CategoryLog &m_log;
    qint32 m_deviceId = 0;
    bool m_online = false;
    bool m_connected = false;
};
