#pragma once

#include "ZFControlSettings.h"
#include "ZFSetup.h"

#include "acquisition/drivers/DriverWorkerBase.h"

class TvlInfoStream;
class TvlLrcControl;
class ZFPort;

namespace Tvl::IO {
class PortPseudo;
}

namespace Tvl::Platform::ZF {
class IZFKit;
}

// Follows Orvix online and offline with the scanner's control connection and
// information stream, sends the scan and stop commands, and turns the
// scanner's information items into status messages for the online widget.
class ZFDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    ZFDriverWorker(Tvl::IO::PortPseudo *port, Tvl::Platform::ZF::IZFKit &kit,
        QObject *parent = nullptr);
    ~ZFDriverWorker() override;

    // The scan command line for the choice, the local address (may be empty) and PPS.
    static QString scanCommand(
        const ZFControlSettings &settings, const QString &localAddress, bool usePps);

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    bool connectToScanner();
    bool disconnectFromScanner();
    void startScanning();
    void stopScanning();
    void onHasNewInfo(int number, int itemId, const QString &text, const QString &value);

    // Stands in for the computer's addresses, for tests.
    void setLocalAddresses(const QStringList &addresses) { m_addresses = addresses; m_fixedAddresses = true; }
    bool isConnected() const { return m_connected; }
    bool isScanning() const { return m_scanning; }
    QString localAddress() const { return m_localAddress; }
    const ZFSetup &setup() const { return m_setup; }
    const ZFControlSettings &controlSettings() const { return m_settings; }
    TvlLrcControl *control() const { return m_control; }
    TvlInfoStream *infoStream() const { return m_info; }

protected:
    QVector<qint32> busKinds() const override;

private:
    void send(qint32 code, const QVariantMap &payload = {});
    QVariantMap counters() const;

    ZFPort *m_port = nullptr;
    TvlLrcControl *m_control = nullptr;
    TvlInfoStream *m_info = nullptr;
    qint32 m_deviceId = 0;
    QString m_localAddress;
    bool m_online = false;
    bool m_connected = false;
    bool m_scanning = false;
    double m_lineRate = 0;
    double m_pixelRate = 0;
    double m_ppsCounter = 0;
    int m_lineCount = 0;
    ZFControlSettings m_settings;
    ZFSetup m_setup;
    QStringList m_addresses;
    bool m_fixedAddresses = false;
};
