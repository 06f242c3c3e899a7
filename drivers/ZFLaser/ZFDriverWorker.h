#pragma once

#include "ZFControlSettings.h"
#include "ZFSetup.h"

#include "drivers/scanner/ScannerWorker.h"

class TvlInfoStream;
class TvlLrcControl;
class ZFPort;

namespace Tvl::IO {
class PortPseudo;
}

namespace Tvl::Platform::ZF {
class IZFKit;
}

// Holds the scanner's control connection and information stream while Orvix is online, sends
// the scan and stop commands, and turns the scanner's information items into status messages
// for the online widget.
class ZFDriverWorker : public ScannerWorker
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
    void startScanning();
    void stopScanning();
    void onHasNewInfo(int number, int itemId, const QString &text, const QString &value);

    // Stands in for the computer's addresses, for tests.
    void setLocalAddresses(const QStringList &addresses) { m_addresses = addresses; m_fixedAddresses = true; }
    bool isScanning() const { return m_scanning; }
    QString localAddress() const { return m_localAddress; }
    const ZFSetup &setup() const { return m_setup; }
    const ZFControlSettings &controlSettings() const { return m_settings; }
    TvlLrcControl *control() const { return m_control; }
    TvlInfoStream *infoStream() const { return m_info; }

protected:
    bool openSession() override;
    void endScan() override;
    void closeSession() override;
    QString model() const override;
    QString identity() const override;
    QString address() const override { return m_setup.scannerAddress; }

private:
    QVariantMap counters() const;

    ZFPort *m_port = nullptr;
    TvlLrcControl *m_control = nullptr;
    TvlInfoStream *m_info = nullptr;
    QString m_localAddress;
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
