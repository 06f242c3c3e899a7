#include "acquisition/io/PortSerial.h"

#include "acquisition/io/PortLog.h"
#include "acquisition/io/ReadStamp.h"
#include "acquisition/io/SerialLineLoss.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "platform/serialports/SerialPortNames.h"

#include <QSerialPort>

namespace Tvl::IO {

namespace {

// The line settings of a definition as the serial library's codes; false for
// a code it does not know.
bool lineSettings(const SurveyConfig::Devices::sPortProperties &properties,
    QSerialPort::DataBits &dataBits, QSerialPort::Parity &parity, QSerialPort::StopBits &stopBits)
{
    switch (properties.serialDataBits) {
    case QSerialPort::Data5:
    case QSerialPort::Data6:
    case QSerialPort::Data7:
    case QSerialPort::Data8:
        dataBits = static_cast<QSerialPort::DataBits>(properties.serialDataBits);
        break;
    default:
        return false;
    }
    switch (properties.serialParity) {
    case QSerialPort::NoParity:
    case QSerialPort::EvenParity:
    case QSerialPort::OddParity:
    case QSerialPort::SpaceParity:
    case QSerialPort::MarkParity:
        parity = static_cast<QSerialPort::Parity>(properties.serialParity);
        break;
    default:
        return false;
    }
    switch (properties.serialStopBits) {
    case QSerialPort::OneStop:
    case QSerialPort::TwoStop:
    case QSerialPort::OneAndHalfStop:
        stopBits = static_cast<QSerialPort::StopBits>(properties.serialStopBits);
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

PortSerial::PortSerial()
    : m_packetizer(std::make_unique<PacketizerNMEA>(true))
{ }

PortSerial::~PortSerial()
{
    if (m_serial) {
        m_serial->close();
        dropDevice();
        emit portIsDisconnected();
    }
}

void PortSerial::setPacketizer(const IPacketizer &packetizer)
{
    m_packetizer.set(packetizer);
}

bool PortSerial::open(const SurveyConfig::Devices::sPortProperties &properties)
{
    if (isOpen()) {
        close();
    }
    m_properties = properties;
    m_portId = properties.portId;
    m_packetizer.restart();

    m_serial = new QSerialPort(this);
    connect(m_serial, &QSerialPort::readyRead, this, &QPort::hasNewData);
    connect(m_serial, &QSerialPort::errorOccurred, this,
        [this](QSerialPort::SerialPortError error) { onDeviceError(error); });

    const QString name = QStringLiteral("COM%1").arg(properties.serialPortNumber);
    const QString device = Platform::serialDevicePath(name);
    m_serial->setPortName(device);

    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    bool opened = lineSettings(properties, dataBits, parity, stopBits);
    if (!opened) {
        qCDebug(lcPorts) << name << "has line settings the serial library does not know:"
                         << properties.serialDataBits << properties.serialParity
                         << properties.serialStopBits;
        emit portError(
            -1, QStringLiteral("%1 has line settings the serial library does not know").arg(name));
    } else {
        m_serial->setBaudRate(properties.serialBaudRate, QSerialPort::AllDirections);
        m_serial->setDataBits(dataBits);
        m_serial->setParity(parity);
        m_serial->setStopBits(stopBits);
        m_serial->setFlowControl(QSerialPort::NoFlowControl);
        opened = m_serial->open(QIODevice::ReadWrite);
        if (!opened) {
            qCDebug(lcPorts) << name << "on" << device
                             << "cannot be opened:" << m_serial->errorString();
            emit portError(static_cast<qint32>(m_serial->error()),
                QStringLiteral("%1 (%2) cannot be opened: %3")
                    .arg(name, device, m_serial->errorString()));
        }
    }

    if (opened) {
        m_serial->setRequestToSend(true);
        // A device that goes at this very moment has closed the port already.
        if (!m_serial) {
            return false;
        }
        emit portIsConnected();
    } else {
        dropDevice();
        emit portIsDisconnected();
    }
    return opened;
}

bool PortSerial::close()
{
    if (m_serial) {
        m_serial->close();
        dropDevice();
        emit portIsDisconnected();
    }
    return true;
}

bool PortSerial::isOpen() const
{
    return m_serial != nullptr;
}

sReadResult PortSerial::read()
{
    sReadResult result;
    if (!m_serial) {
        return result;
    }
    const qint64 available = m_serial->bytesAvailable();
    if (available <= 0) {
        return result;
    }
    m_receiveBuffer.resize(static_cast<std::size_t>(available));
    const qint64 count
        = m_serial->read(reinterpret_cast<char *>(m_receiveBuffer.data()), available);
    m_receiveBuffer.resize(static_cast<std::size_t>(std::max<qint64>(count, 0)));
    result.byteCount = static_cast<qint64>(m_receiveBuffer.size());
    if (result.byteCount > 0) {
        result.packets = packetizeRead(m_packetizer.get(), m_portId, m_receiveBuffer);
    }
    return result;
}

bool PortSerial::write(const DataMessage &message)
{
    if (!m_serial) {
        return false;
    }
    const qint64 written = m_serial->write(reinterpret_cast<const char *>(message.bytes.data()),
        static_cast<qint64>(message.bytes.size()));
    return written >= 0;
}

qint32 PortSerial::portId() const
{
    return m_portId;
}

void PortSerial::onDeviceError(int error)
{
    if (!m_serial) {
        return;
    }
    const QString reason = serialLineLoss(*m_serial, error, m_properties.serialPortNumber);
    if (reason.isEmpty()) {
        return;
    }
    m_serial->close();
    dropDevice();
    // The reason first: a consumer that marks a lost link as plainly
    // disconnected keeps the reason it already has.
    emit portError(error, reason);
    emit portIsDisconnected();
}

void PortSerial::dropDevice()
{
    m_serial->disconnect(this);
    m_serial->deleteLater();
    m_serial = nullptr;
}

} // namespace Tvl::IO
