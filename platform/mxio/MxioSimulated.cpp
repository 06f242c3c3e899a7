/*
 * Simulates one device connection in memory. Setters choose what the device will report,
 * connecting hands out a handle, and the channel calls check that handle before they serve inputs
 * or record outputs for written(). One mutex guards the shared state, so a test can change inputs
 * or inspect results while another thread drives the calls. Output writes do not feed back into
 * the inputs.
 */
#include "platform/mxio/MxioSimulated.h"

#include <QMutexLocker>

namespace Tvl::Platform {

void MxioSimulated::setModuleType(quint16 type)
{
    QMutexLocker lock(&m_mutex);
    m_type = type;
}

void MxioSimulated::setConnectable(bool connectable)
{
    QMutexLocker lock(&m_mutex);
    // Affects later connection attempts only; a handle already given out stays valid.
    m_connectable = connectable;
}

void MxioSimulated::setDigitalInputs(quint32 bits)
{
    QMutexLocker lock(&m_mutex);
    m_digitalInputs = bits;
}

void MxioSimulated::setAnalogInputs(const QVector<double> &values)
{
    QMutexLocker lock(&m_mutex);
    m_analogInputs = values;
}

MxioSimulated::Written MxioSimulated::written() const
{
    QMutexLocker lock(&m_mutex);
    return m_written;
}

int MxioSimulated::connectCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_connects;
}

int MxioSimulated::disconnectCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_disconnects;
}

QByteArray MxioSimulated::connectedAddress() const
{
    QMutexLocker lock(&m_mutex);
    return m_address;
}

bool MxioSimulated::isAvailable() const
{
    return true;
}

QString MxioSimulated::errorString() const
{
    return {};
}

int MxioSimulated::MXEIO_Init()
{
    return 0;
}

void MxioSimulated::MXEIO_Exit() { }

// Takes no lock itself: callers already hold m_mutex, which a second lock from the same thread
// would deadlock if it is not recursive. Zero is refused first because m_handle is also 0 after a
// disconnect.
bool MxioSimulated::connected(int handle) const
{
    return handle != 0 && handle == m_handle;
}

int MxioSimulated::MXEIO_E1K_Connect(
    const QByteArray &address, quint16, quint32, int &handle, const QByteArray &)
{
    QMutexLocker lock(&m_mutex);
    if (!m_connectable) {
        // Zero never passes connected(), so a caller that ignores the result code still cannot use
        // the handle.
        handle = 0;
        return timeOutCode;
    }
    ++m_connects;
    m_address = address;
    // Each connection gets a new number, 101 for the first and 102 for the second, so a handle
    // from an earlier connection is rejected after a reconnect.
    m_handle = 100 + m_connects;
    handle = m_handle;
    return 0;
}

int MxioSimulated::MXEIO_CheckConnection(int handle, quint32, quint8 &status)
{
    QMutexLocker lock(&m_mutex);
    status = connected(handle) ? 0 : 1;
    return connected(handle) ? 0 : handleErrorCode;
}

int MxioSimulated::MXEIO_Disconnect(int handle)
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    ++m_disconnects;
    m_handle = 0;
    return 0;
}

quint16 MxioSimulated::MXIO_GetDllVersion()
{
    // One digit per four bits, read from the top: 2, 1, 3, 0.
    return 0x2130;
}

quint32 MxioSimulated::MXIO_GetDllBuildDate()
{
    // The hexadecimal digits read as the date: 0x2024 in the upper half is the year, then 03 the
    // month and 01 the day.
    return 0x20240301;
}

int MxioSimulated::MXIO_ReadFirmwareRevision(int handle, quint8 revision[4])
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    revision[0] = 3;
    revision[1] = 1;
    revision[2] = 0;
    revision[3] = 7;
    return 0;
}

int MxioSimulated::MXIO_ReadFirmwareDate(int handle, quint16 date[2])
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    // High byte 03 is the month and low byte 01 the day, the same date as the library build above.
    date[0] = 0x0301;
    date[1] = 0x2024;
    return 0;
}

int MxioSimulated::MXIO_GetModuleType(int handle, quint8, quint16 &type)
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    type = m_type;
    return 0;
}

int MxioSimulated::E1K_DO_SetModes(int handle, quint8, quint8 count, const quint16 *)
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    m_written.modeCount = count;
    return 0;
}

int MxioSimulated::E1K_DI_Reads(int handle, quint8 start, quint8 count, quint32 &values)
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    // The sum is taken as int, so two large quint8 values cannot wrap round and pass the check.
    if (start + count > 32)
        return channelOutOfRangeCode;
    // Shifts the first requested channel down to bit 0, then masks off those past count. With
    // inputs 10110 in binary, start 1 and count 3, the shift gives 1011 and the mask 111 leaves
    // 011. A count of 32 has its own mask because shifting a 32-bit value by 32 is undefined.
    values = (m_digitalInputs >> start) & (count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u));
    return 0;
}

int MxioSimulated::E1K_AI_Reads(int handle, quint8 start, quint8 count, double *values)
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    if (count > 8)
        return channelOutOfRangeCode;
    // Channels without a configured value read as 0.0: with two values set, start 1 and count 3
    // return the second value and two zeros.
    for (int i = 0; i < count; ++i)
        values[i] = start + i < m_analogInputs.size() ? m_analogInputs[start + i] : 0.0;
    return 0;
}

int MxioSimulated::E1K_AO_Writes(int handle, quint8, quint8 count, const double *values)
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    // Each write replaces the whole list and the start channel is not kept, so element 0 is the
    // first channel written, whichever that was.
    m_written.analogOutputs = QVector<double>(values, values + count);
    ++m_written.analogOutputWrites;
    return 0;
}

int MxioSimulated::E1K_DO_Writes(int handle, quint8, quint8 count, quint32 values)
{
    QMutexLocker lock(&m_mutex);
    if (!connected(handle))
        return handleErrorCode;
    // Stored as passed, without masking to count or merging with earlier writes;
    // digitalOutputCount tells how many channels the last call named.
    m_written.digitalOutputs = values;
    m_written.digitalOutputCount = count;
    ++m_written.digitalOutputWrites;
    return 0;
}

} // namespace Tvl::Platform
