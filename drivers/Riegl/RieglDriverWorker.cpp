#include "RieglDriverWorker.h"

#include "RieglAccessCode.h"
#include "RieglLog.h"
#include "RieglMessageCodes.h"
#include "RieglPort.h"
#include "TvlRieglControl.h"

#include "surveyconfig/DeviceDriverSettings.h"

using Tvl::OrvixShared::DriverMessage;
using namespace RieglMessageCodes;

namespace {

constexpr double defaultStep = 0.1;

} // namespace

RieglDriverWorker::RieglDriverWorker(
    Tvl::IO::PortPseudo *port, Tvl::Platform::Riegl::IRieglKit &kit, QObject *parent)
    : ScannerWorker(rieglLog(), parent)
    , m_port(dynamic_cast<RieglPort *>(port))
    , m_control(new TvlRieglControl(kit, this))
    , m_accessCode(&RieglAccessCode::load)
{
    rieglLog().info(QStringLiteral("Riegl Driver says hi"));
}

RieglDriverWorker::~RieglDriverWorker()
{
    if (isConnected())
        disconnectFromScanner();
}

void RieglDriverWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    setDeviceId(setup.deviceId);
    m_setup.fromMap(setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    if (m_port) {
        m_port->setUsePps(m_setup.usePps);
        m_port->setApplyGpsToUtc(m_setup.applyGpsToUtcOffset);
        m_port->setAddress(m_setup.ipAddress, controlPort);
    }
    rieglLog().info(QStringLiteral("Riegl IP: ") + m_setup.ipAddress);
    rieglLog().info(QStringLiteral("Using PPS: ") + (m_setup.usePps ? "YES" : "NO"));
}

void RieglDriverWorker::onDriverMessage(const DriverMessage &message)
{
    m_settings.fromMap(message.payload());
    switch (message.subType()) {
    case codeScanning:
        startScanning();
        break;
    case codeStopped:
        stopScanning();
        break;
    case codeReboot:
        sendPowerCommand(true);
        break;
    case codeShutdown:
        sendPowerCommand(false);
        break;
    default:
        break;
    }
}

bool RieglDriverWorker::sendCommand(const QString &command, const QString &arguments)
{
    rieglLog().info(QStringLiteral("Cmd:") + command + QStringLiteral(" Arg:") + arguments);
    const QString error = m_control->executeCommand(command, arguments);
    if (error.isEmpty())
        return true;
    rieglLog().info(QStringLiteral("Error:") + error);
    return false;
}

bool RieglDriverWorker::isVqModel()
{
    return m_control->instrumentIdentity().contains(QStringLiteral("VQ"));
}

QString RieglDriverWorker::model() const
{
    return m_control->instrumentIdentity();
}

bool RieglDriverWorker::openSession()
{
    const QString code = m_accessCode ? m_accessCode() : QString();
    if (code.isEmpty())
        rieglLog().error(QStringLiteral("No access code for the scanner's login is stored"));
    return m_control->openSession(m_setup.ipAddress, controlPort, code);
}

void RieglDriverWorker::closeSession()
{
    if (m_port)
        m_port->cancelStream();
    m_control->abortMeasurement();
    m_control->closeSession();
}

bool RieglDriverWorker::startScanning()
{
    if (!isConnected())
        return false;
    rieglLog().info(QStringLiteral("Request Start Scanning..."));
    const QStringList parts = m_settings.scanCommand.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QString programme;
    double step = defaultStep;
    if (parts.size() == 3) {
        programme = parts[1];
        step = parts[2].toDouble();
    }
    bool ok = sendCommand(QStringLiteral("MEAS_SET_PROG"), programme);
    const RieglControlSettings &s = m_settings;
    if (isVqModel())
        ok = sendCommand(QStringLiteral("SCN_SET_SCAN"),
                 QString::asprintf("%.0f, %.0f, %.3f", s.fovStart, s.fovStop, step))
            && ok;
    else if (s.panStart == s.panStop)
        ok = sendCommand(QStringLiteral("SCN_SET_LINE_SCAN"),
                 QString::asprintf("%.0f, %.0f, %.3f, %.0f", s.fovStart, s.fovStop, step, s.panStart))
            && ok;
    else
        ok = sendCommand(QStringLiteral("SCN_SET_RECT_FOV"),
                 QString::asprintf("%.0f,%.0f,%.3f,%.0f,%.0f,%.3f", s.fovStart, s.fovStop, step,
                     s.panStart, s.panStop, m_setup.horizontalStepSize))
            && ok;
    ok = sendCommand(QStringLiteral("MEAS_START"), QString()) && ok;
    if (!ok) {
        // A scan the scanner did not take is not reported as running.
        rieglLog().error(QStringLiteral("Scanning not started: a command failed"));
        m_control->abortMeasurement();
        send(codeStopped);
        return false;
    }
    rieglLog().info(QStringLiteral("Commanding to Start Scanning..."));
    send(codeScanning);
    if (m_port)
        m_port->setScanning(true);
    return true;
}

void RieglDriverWorker::stopScanning()
{
    if (!isConnected())
        return;
    rieglLog().info(QStringLiteral("Stop Scanning..."));
    if (m_port)
        m_port->setScanning(false);
    m_control->abortMeasurement();
    send(codeStopped);
}

void RieglDriverWorker::sendPowerCommand(bool reboot)
{
    if (sendCommand(reboot ? QStringLiteral("REBOOT") : QStringLiteral("SHUTDOWN"), QString()))
        disconnectFromScanner();
}
