/*
 * Runs a scan session: commands go out on the control connection, and the scanner's answers come
 * back as numbered items on the information stream. configure stores the setup and picks the local
 * address, which startScanning later puts into the command line. A driver message starts or stops
 * a scan, but m_scanning changes to true only when the scanner itself reports it. The item handler
 * keeps the latest counters and sends them on together.
 */
#include "ZFDriverWorker.h"

#include "TvlInfoStream.h"
#include "TvlLrcControl.h"
#include "ZFLog.h"
#include "ZFMessageCodes.h"
#include "ZFPort.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "widgets/network/NetworkLists.h"

using Tvl::OrvixShared::DriverMessage;
using namespace ZFMessageCodes;

namespace {

QString yesNo(bool on)
{
    return on ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace

// The cast leaves m_port null for any other kind of port; the worker then runs without a PPS count
// and configure skips the port options.
ZFDriverWorker::ZFDriverWorker(
    Tvl::IO::PortPseudo *port, Tvl::Platform::ZF::IZFKit &kit, QObject *parent)
    : ScannerWorker(zfLog(), parent)
    , m_port(dynamic_cast<ZFPort *>(port))
    , m_control(new TvlLrcControl(kit, this))
    , m_info(new TvlInfoStream(kit, this))
{
    connect(m_info, &TvlInfoStream::newInfo, this, &ZFDriverWorker::onHasNewInfo);
    // Without low latency the port emits this from the kit's receiving thread. The queued
    // connection moves the write to the worker's own thread, where counters() reads the value. The
    // new count waits for the next counters message.
    if (m_port)
        connect(m_port, &ZFPort::ppsCounterIncremented, this,
            [this](unsigned int counter) { m_ppsCounter = double(counter); }, Qt::QueuedConnection);
    zfLog().info(QStringLiteral("ZF Driver says hi"));
}

// Disconnecting here keeps this class's session overrides reachable; once the base destructor
// runs, virtual calls no longer arrive at them.
ZFDriverWorker::~ZFDriverWorker()
{
    if (isConnected())
        disconnectFromScanner();
}

// Each optional part brings its own leading space. Preset P, extra arguments E, power 2, no
// address and PPS on give "scan -profiler P E -sel full -endless -highpower -linestream all
// -statusstream -pps". A power other than 1 or 2 adds no option.
QString ZFDriverWorker::scanCommand(
    const ZFControlSettings &settings, const QString &localAddress, bool usePps)
{
    QString line = QStringLiteral("scan -profiler ") + settings.scanCommand;
    if (!settings.extraCommandArguments.isEmpty())
        line += QStringLiteral(" ") + settings.extraCommandArguments;
    line += QStringLiteral(" -sel full -endless");
    if (settings.power == 1)
        line += QStringLiteral(" -lowpower");
    else if (settings.power == 2)
        line += QStringLiteral(" -highpower");
    line += QStringLiteral(" -linestream all -statusstream");
    if (!localAddress.isEmpty())
        line += QStringLiteral(" -ip ") + localAddress;
    if (usePps)
        line += QStringLiteral(" -pps");
    return line;
}

void ZFDriverWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    setDeviceId(setup.deviceId);
    m_setup.fromMap(setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    const QStringList addresses
        = m_fixedAddresses ? m_addresses : Tvl::Widgets::localIPv4Addresses();
    for (const QString &address : addresses)
        zfLog().warning(QStringLiteral("Found Adaptor:") + address);
    m_localAddress = Tvl::Widgets::matchingLocalAddress(m_setup.scannerAddress, addresses);
    if (!m_localAddress.isEmpty())
        zfLog().info(QStringLiteral("My IP :") + m_localAddress);
    else
        zfLog().warning(QStringLiteral("IP of PC NOT FOUND, check network settings!"));
    // The port reads the filter flag for each line, so it can change at any time, but it creates
    // the low latency queue only in open().
    if (m_port) {
        m_port->setFiltering(m_setup.useScannerFiltering);
        m_port->setLowLatency(m_setup.lowLatencyProcessing);
    }
    zfLog().info(QStringLiteral("Use Z+F Filtering: ") + yesNo(m_setup.useScannerFiltering));
    zfLog().info(QStringLiteral("Use Low Latency Processing: ") + yesNo(m_setup.lowLatencyProcessing));
}

QVariantMap ZFDriverWorker::counters() const
{
    return { { QStringLiteral("LINES"), m_lineCount }, { QStringLiteral("LINESPS"), m_lineRate },
        { QStringLiteral("PIXPS"), m_pixelRate }, { QStringLiteral("PPSCOUNTER"), m_ppsCounter } };
}

void ZFDriverWorker::onDriverMessage(const DriverMessage &message)
{
    // A payload without settings leaves the previous choice in place, so a bare stop message does
    // not disturb it.
    m_settings.fromMap(message.payload());
    if (message.subType() == codeScanning)
        startScanning();
    else if (message.subType() == codeStopped)
        stopScanning();
}

QString ZFDriverWorker::model() const
{
    return m_control->modelName();
}

QString ZFDriverWorker::identity() const
{
    return QStringLiteral("Model: %1, S/N:%2").arg(m_control->modelName(), m_control->serialNumber());
}

bool ZFDriverWorker::openSession()
{
    // The stream is tried only after the control connection succeeds. closeSession tests the two
    // separately and so also copes with a half-open session.
    return m_control->connectToHost(m_setup.scannerAddress) && m_info->connectStream();
}

void ZFDriverWorker::endScan()
{
    if (m_scanning)
        stopScanning();
}

void ZFDriverWorker::closeSession()
{
    if (m_info->isConnected())
        m_info->disconnect();
    if (m_control->isConnected())
        m_control->disconnect();
    // With the stream closed no status item can clear the flag any more.
    m_scanning = false;
}

void ZFDriverWorker::startScanning()
{
    if (!isConnected())
        return;
    zfLog().info(QStringLiteral("Request Start Scanning..."));
    const QString line = scanCommand(m_settings, m_localAddress, m_setup.usePps);
    m_control->sendCommand(line);
    zfLog().info(line);
    zfLog().info(QStringLiteral("Commanding to Start Scanning..."));
    // Announces the request at once, without counters. The message with counters follows when
    // status item 15 reports "scanning".
    send(codeScanning);
}

void ZFDriverWorker::stopScanning()
{
    if (!isConnected())
        return;
    zfLog().info(QStringLiteral("Stop Scanning..."));
    // m_scanning stays true until the scanner's status confirms the stop.
    m_control->sendStop();
    send(codeStopped);
}

// The item id selects the meaning; other ids are ignored. Text that is not a number counts as 0.
void ZFDriverWorker::onHasNewInfo(int, int itemId, const QString &text, const QString &value)
{
    switch (itemId) {
    case 2:
        m_lineCount = value.toInt();
        send(codeCounters, counters());
        break;
    case 5:
        m_pixelRate = value.toDouble();
        send(codeCounters, counters());
        break;
    case 6:
        m_lineRate = value.toDouble();
        send(codeCounters, counters());
        break;
    case 13:
        zfLog().warning(text + QStringLiteral(" ") + value);
        break;
    case 14:
        // A value of "0" is not logged; any other value is logged as an error.
        if (value != QStringLiteral("0"))
            zfLog().error(text + QStringLiteral(" ") + value);
        break;
    case 15:
        if (value == QStringLiteral("scanning")) {
            // A repeated "scanning" status is sent on only once, at the change. A status that
            // merely contains "stop", such as "stopped", ends the scan and is sent each time.
            if (!m_scanning) {
                m_scanning = true;
                send(codeScanning, counters());
            }
        } else if (value.contains(QStringLiteral("stop"))) {
            m_scanning = false;
            send(codeStopped, counters());
        } else {
            zfLog().info(QStringLiteral("Status=%1 %2").arg(text, value));
        }
        break;
    default:
        break;
    }
}
