/*
 * Polls a Moxa ioLogik module through the MXIO library and sends output values back to it. open()
 * connects, learns the model and starts a timer; each timeout runs poll(), which queues one
 * sentence of input readings and then writes the outputs last stored by setOutputValues(). The
 * model number decides which inputs are read. m_mutex guards the stored interval and output values
 * between threads; it is not recursive, so a method holding it must not call another that locks
 * it.
 */
#include "drivers/MoxaIoLogik/MoxaDllPort.h"

#include "drivers/MoxaIoLogik/MoxaIoLogikSettings.h"

#include "acquisition/drivers/DriverLog.h"
#include "acquisition/timing/ClockAccess.h"
#include "decode/parsers/MoxaIoSample.h"
#include "platform/mxio/IMxio.h"
#include "widgets/network/NetworkLists.h"

#include <QMutexLocker>
#include <QTimer>

#include <map>

using Tvl::Platform::IMxio;

namespace {

// The library takes at most 15 characters of address.
constexpr int maxAddressLength = 15;

// Packs element i into bit i: { 1, 0, 1 } gives 5. Any nonzero value counts as on, and elements
// past the 32nd are ignored.
quint32 bitsOf(const QVector<double> &values)
{
    quint32 bits = 0;
    for (int i = 0; i < values.size() && i < 32; ++i)
        if (values[i] != 0.0)
            bits |= 1u << i;
    return bits;
}

} // namespace

MoxaDllPort::MoxaDllPort(std::shared_ptr<IMxio> mxio)
    : m_mxio(std::move(mxio))
{ }

MoxaDllPort::~MoxaDllPort()
{
    // Covers a port destroyed without close(); after close() the handle is 0 and the library is
    // not called again.
    disconnectModule();
}

QString MoxaDllPort::resultName(int code)
{
    static const std::map<int, const char *> names = { { 1001, "ILLEGAL_FUNCTION" },
        { 1002, "ILLEGAL_DATA_ADDRESS" }, { 1003, "ILLEGAL_DATA_VALUE" },
        { 1004, "SLAVE_DEVICE_FAILURE" }, { 1006, "SLAVE_DEVICE_BUSY" }, { 2001, "EIO_TIME_OUT" },
        { 2002, "EIO_INIT_SOCKETS_FAIL" }, { 2003, "EIO_CREATING_SOCKET_ERROR" },
        { 2004, "EIO_RESPONSE_BAD" }, { 2005, "EIO_SOCKET_DISCONNECT" },
        { 2006, "PROTOCOL_TYPE_ERROR" }, { 2007, "EIO_PASSWORD_INCORRECT" },
        { 3001, "SIO_OPEN_FAIL" }, { 3002, "SIO_TIME_OUT" }, { 3003, "SIO_CLOSE_FAIL" },
        { 3004, "SIO_PURGE_COMM_FAIL" }, { 3005, "SIO_FLUSH_FILE_BUFFERS_FAIL" },
        { 3006, "SIO_GET_COMM_STATE_FAIL" }, { 3007, "SIO_SET_COMM_STATE_FAIL" },
        { 3008, "SIO_SETUP_COMM_FAIL" }, { 3009, "SIO_SET_COMM_TIME_OUT_FAIL" },
        { 3010, "SIO_CLEAR_COMM_FAIL" }, { 3011, "SIO_RESPONSE_BAD" },
        { 3012, "SIO_TRANSMISSION_MODE_ERROR" }, { 4001, "PRODUCT_NOT_SUPPORT" },
        { 4002, "HANDLE_ERROR" }, { 4003, "SLOT_OUT_OF_RANGE" }, { 4004, "CHANNEL_OUT_OF_RANGE" },
        { 4005, "COIL_TYPE_ERROR" }, { 4006, "REGISTER_TYPE_ERROR" },
        { 4007, "FUNCTION_NOT_SUPPORT" }, { 4008, "OUTPUT_VALUE_OUT_OF_RANGE" },
        { 4009, "INPUT_VALUE_OUT_OF_RANGE" } };
    const auto it = names.find(code);
    return it == names.end() ? QString() : QString::fromLatin1(it->second);
}

void MoxaDllPort::reportResult(int code, const char *function) const
{
    if (code != 0)
        qCDebug(lcDrivers).noquote() << QStringLiteral("Function %1 execution Fail. Error Message: %2")
                                            .arg(QLatin1String(function), resultName(code));
}

bool MoxaDllPort::open(const Tvl::SurveyConfig::Devices::sPortProperties &properties)
{
    // Reopening first releases the old handle and timer, which the code below overwrites.
    if (isOpen())
        close();
    m_properties = properties;
    // This local address, not the module's own, is what poll() puts into each reading as ip.
    m_localAddress = Tvl::Widgets::matchingLocalAddress(properties.networkIp);
    if (!m_mxio)
        return false;

    int result = m_mxio->MXEIO_Init();
    reportResult(result, "MXEIO_Init");
    // Nothing past the library's address buffer.
    const QByteArray address = properties.networkIp.toLatin1().left(maxAddressLength);
    const quint16 port
        = properties.networkPorts.empty() ? 0 : quint16(*properties.networkPorts.begin());
    int handle = 0;
    result = m_mxio->MXEIO_E1K_Connect(address, port, IMxio::timeOutMs, handle, QByteArray());
    reportResult(result, "MXEIO_E1K_Connect");
    // Starts as not connected, so only a check that sets it to 0 lets the port open.
    quint8 status = 1;
    // A failed connect leaves no connection to check, so its code is carried on as the check's
    // result.
    const int check = result == 0 ? m_mxio->MXEIO_CheckConnection(handle, IMxio::timeOutMs, status)
                                  : result;
    reportResult(check, "MXEIO_CheckConnection");
    const bool connected = result == 0 && check == 0 && status == 0;

    // Used for the log line only; a failed read does not stop the port from opening.
    quint8 revision[4] = {};
    reportResult(m_mxio->MXIO_ReadFirmwareRevision(handle, revision), "MXIO_ReadFirmwareRevision");
    quint16 date[2] = {};
    reportResult(m_mxio->MXIO_ReadFirmwareDate(handle, date), "MXIO_ReadFirmwareDate");
    quint16 type = 0;
    const int typeResult = m_mxio->MXIO_GetModuleType(handle, 0, type);
    reportResult(typeResult, "MXIO_GetModuleType");
    {
        // The lock ends with this block because disconnectModule() and inputInterval() below take
        // the same mutex.
        QMutexLocker lock(&m_mutex);
        m_handle = handle;
        // 0x1212 is the E1212: the hexadecimal digits read as decimal.
        m_model = typeResult == 0 ? quint16(QString::number(type, 16).toInt()) : 0;
    }
    qCInfo(lcDrivers).noquote() << QStringLiteral("Moxa module at %1: type E%2, firmware V%3.%4")
                                       .arg(properties.networkIp)
                                       .arg(type, 0, 16)
                                       .arg(revision[0])
                                       .arg(revision[1]);
    // Comes after m_handle is set, so a handle that connected but failed its check is disconnected
    // too.
    if (!connected) {
        disconnectModule();
        return false;
    }
    setDigitalOutputModes();
    m_pollTimer = std::make_unique<QTimer>();
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    m_pollTimer->setInterval(inputInterval());
    connect(m_pollTimer.get(), &QTimer::timeout, this, &MoxaDllPort::poll);
    m_pollTimer->start();
    return PortPseudo::open(properties);
}

// Relays are addressed as digital outputs, so both counts are added: the E1214 has 0 + 6 = 6.
// Needs m_handle and m_model, so it runs after open() has stored them.
void MoxaDllPort::setDigitalOutputModes()
{
    const MoxaModel model = MoxaModel::of(m_model);
    const int count = model.digitalOutputs + model.relays;
    if (count == 0)
        return;
    // Must hold at least count entries; the largest known model, the E1211, needs all 16.
    const quint16 modes[16] = {};
    m_mxio->E1K_DO_SetModes(m_handle, 0, quint8(count), modes);
}

void MoxaDllPort::disconnectModule()
{
    // The timer goes first so that it cannot start another poll on a handle being released.
    m_pollTimer.reset();
    QMutexLocker lock(&m_mutex);
    // Handle 0 means not connected. Both fields are zeroed below, which makes repeated calls
    // harmless.
    if (m_handle != 0 && m_mxio) {
        const int result = m_mxio->MXEIO_Disconnect(m_handle);
        reportResult(result, "MXEIO_Disconnect");
        m_mxio->MXEIO_Exit();
    }
    m_handle = 0;
    m_model = 0;
}

bool MoxaDllPort::close()
{
    if (!isOpen())
        return true;
    disconnectModule();
    PortPseudo::close();
    return true;
}

void MoxaDllPort::setInputInterval(int intervalMs)
{
    QMutexLocker lock(&m_mutex);
    // Kept even without a timer, so the next open() starts with it.
    m_pollInterval = intervalMs;
    if (m_pollTimer)
        // Applied in the port's thread, where the timer lives.
        QMetaObject::invokeMethod(
            m_pollTimer.get(), [timer = m_pollTimer.get(), intervalMs] { timer->setInterval(intervalMs); });
}

int MoxaDllPort::inputInterval() const
{
    QMutexLocker lock(&m_mutex);
    return m_pollInterval;
}

// Only stores the values; the next poll() writes them. The whole group is replaced, element i
// belongs to channel i, and an empty list stops writes to that group.
void MoxaDllPort::setOutputValues(int group, const QVector<double> &values)
{
    QMutexLocker lock(&m_mutex);
    if (group == MoxaChannel::analogOut)
        m_analogOutputs = values;
    else if (group == MoxaChannel::digitalOut)
        m_digitalOutputs = values;
    else if (group == MoxaChannel::relay)
        m_relays = values;
}

void MoxaDllPort::poll()
{
    if (!isOpen())
        return;
    // Held until the outputs are written, so setOutputValues() waits and one poll never mixes old
    // and new values.
    QMutexLocker lock(&m_mutex);
    Tvl::Decode::MoxaIoSample reading;
    reading.ip = m_localAddress;
    reading.modelNumber = m_model;
    reading.time = Tvl::OrvixShared::currentClockTime();
    const MoxaModel model = MoxaModel::of(m_model);
    // Bit i is channel i: bits 5 on eight inputs gives 1, 0, 1, 0, 0, 0, 0, 0. If the read fails
    // the list stays empty and the sentence is still pushed.
    if (model.digitalInputs > 0) {
        quint32 bits = 0;
        if (m_mxio->E1K_DI_Reads(m_handle, 0, quint8(model.digitalInputs), bits) == 0)
            for (int i = 0; i < model.digitalInputs; ++i)
                reading.digitalInputs << ((bits >> i) & 1u ? 1.0 : 0.0);
    }
    if (model.analogInputs > 0) {
        double values[8] = {};
        // Capped to the size of the buffer; the E1240 fills all 8.
        const int count = std::min(model.analogInputs, 8);
        if (m_mxio->E1K_AI_Reads(m_handle, 0, quint8(count), values) == 0)
            reading.analogInputs = QVector<double>(values, values + count);
    }
    pushData(Tvl::Decode::writeMoxaSentence(reading).toLatin1());
    writeOutputs();
}

// Called with m_mutex held, since it reads the stored lists. Each list is written from channel 0.
void MoxaDllPort::writeOutputs()
{
    if (!m_analogOutputs.isEmpty())
        m_mxio->E1K_AO_Writes(
            m_handle, 0, quint8(m_analogOutputs.size()), m_analogOutputs.constData());
    if (!m_digitalOutputs.isEmpty())
        m_mxio->E1K_DO_Writes(m_handle, 0, quint8(m_digitalOutputs.size()), bitsOf(m_digitalOutputs));
    if (!m_relays.isEmpty())
        m_mxio->E1K_DO_Writes(m_handle, 0, quint8(m_relays.size()), bitsOf(m_relays));
}
