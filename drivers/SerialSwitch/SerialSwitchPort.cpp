#include "drivers/SerialSwitch/SerialSwitchPort.h"

#include "acquisition/io/SerialLineLoss.h"
#include "acquisition/timing/ClockAccess.h"
#include "decode/decoders/ManualInputSentence.h"
#include "platform/serialports/SerialPortNames.h"
#include "surveyconfig/PortProperties.h"

#include <QTimer>

SerialSwitchPort::SerialSwitchPort() = default;

SerialSwitchPort::~SerialSwitchPort()
{
    release();
}

QString SerialSwitchPort::switchSentence(double time, QSerialPort::PinoutSignals lines)
{
    const auto state = [lines](QSerialPort::PinoutSignal line) {
        return lines.testFlag(line) ? 1.0 : 0.0;
    };
    return Tvl::Decode::writeManualInputSentenceSlot0(time, false, true,
        { { QStringLiteral("Generic1"), state(QSerialPort::ClearToSendSignal) },
            { QStringLiteral("Generic2"), state(QSerialPort::DataSetReadySignal) },
            { QStringLiteral("Generic3"), state(QSerialPort::DataCarrierDetectSignal) } });
}

void SerialSwitchPort::release()
{
    if (m_pollTimer)
        m_pollTimer->stop();
    m_pollTimer.reset();
    if (m_serialPort)
        m_serialPort->close();
    m_serialPort.reset();
}

bool SerialSwitchPort::open(const Tvl::SurveyConfig::Devices::sPortProperties &properties)
{
    release();
    const QString name = QStringLiteral("COM%1").arg(properties.serialPortNumber);
    auto port = std::make_unique<QSerialPort>(Tvl::Platform::serialDevicePath(name));
    port->setBaudRate(baudRate);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (!port->open(QIODevice::ReadWrite))
        return false;
    port->setRequestToSend(true);
    port->setDataTerminalReady(false);
    m_serialPort = std::move(port);
    m_portNumber = properties.serialPortNumber;
    // Heard in the serial port's own thread: a driver's port object stays in the driver's.
    connect(m_serialPort.get(), &QSerialPort::errorOccurred, m_serialPort.get(),
        [this](QSerialPort::SerialPortError error) { onSerialError(error); });
    // The pseudo port keeps the port id and the open flag.
    PortPseudo::open(properties);
    // Made here, in the port's I/O thread, and used only there.
    m_pollTimer = std::make_unique<QTimer>();
    connect(m_pollTimer.get(), &QTimer::timeout, m_pollTimer.get(), [this] { poll(); });
    m_pollTimer->start(pollIntervalMs);
    return true;
}

bool SerialSwitchPort::close()
{
    if (!m_serialPort)
        return true;
    release();
    return PortPseudo::close();
}

void SerialSwitchPort::poll()
{
    if (!m_serialPort)
        return;
    const double time = Tvl::OrvixShared::currentClockTime();
    pushData(switchSentence(time, m_serialPort->pinoutSignals()).toLatin1());
}

void SerialSwitchPort::onSerialError(int error)
{
    if (!m_serialPort)
        return;
    const QString reason = Tvl::IO::serialLineLoss(*m_serialPort, error, m_portNumber);
    if (reason.isEmpty())
        return;
    // Heard from inside the serial port, often within a poll: both go once control is back.
    m_pollTimer->stop();
    m_serialPort->disconnect(this);
    m_serialPort->close();
    m_serialPort.release()->deleteLater();
    m_pollTimer.release()->deleteLater();
    // The reason first, as the other ports give it.
    emit portError(error, reason);
    PortPseudo::close();
}
