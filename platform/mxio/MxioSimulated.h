/*
 * Lets a test play the module behind IMxio. The setters prepare what the calls will answer, the
 * overrides take those calls from the code under test, and written() with the counters shows what
 * arrived. A successful connect yields the handle that later calls have to pass, and after a
 * disconnect that handle no longer works. Settings can be changed between calls, for instance to
 * make a later connect fail.
 */
#pragma once

#include "platform/mxio/IMxio.h"

#include <QMutex>

namespace Tvl::Platform {

// A module that tests set up: its type and firmware, the inputs it reads, and the outputs
// written to it, kept for the test to see. Safe to use from two threads.
class MxioSimulated : public IMxio
{
public:
    // Handed out by value, so a test holds a snapshot that later writes do not change.
    struct Written
    {
        QVector<double> analogOutputs;
        quint32 digitalOutputs = 0;
        quint8 digitalOutputCount = 0;
        int digitalOutputWrites = 0;
        int analogOutputWrites = 0;
        quint8 modeCount = 0;
    };

    // 0x1212 for an E1212.
    void setModuleType(quint16 type);
    void setConnectable(bool connectable);
    void setDigitalInputs(quint32 bits);
    void setAnalogInputs(const QVector<double> &values);
    Written written() const;
    int connectCount() const;
    int disconnectCount() const;
    QByteArray connectedAddress() const;

    bool isAvailable() const override;
    QString errorString() const override;
    int MXEIO_Init() override;
    void MXEIO_Exit() override;
    int MXEIO_E1K_Connect(const QByteArray &address, quint16 port, quint32 timeOut, int &handle,
        const QByteArray &password) override;
    int MXEIO_CheckConnection(int handle, quint32 timeOut, quint8 &status) override;
    int MXEIO_Disconnect(int handle) override;
    quint16 MXIO_GetDllVersion() override;
    quint32 MXIO_GetDllBuildDate() override;
    int MXIO_ReadFirmwareRevision(int handle, quint8 revision[4]) override;
    int MXIO_ReadFirmwareDate(int handle, quint16 date[2]) override;
    int MXIO_GetModuleType(int handle, quint8 slot, quint16 &type) override;
    int E1K_DO_SetModes(int handle, quint8 start, quint8 count, const quint16 *modes) override;
    int E1K_DI_Reads(int handle, quint8 start, quint8 count, quint32 &values) override;
    // The caller's array must have room for count values. A list shorter than count is no error:
    // with { 1.5, -2.0 } set, reading 4 channels still succeeds.
    int E1K_AI_Reads(int handle, quint8 start, quint8 count, double *values) override;
    int E1K_AO_Writes(int handle, quint8 start, quint8 count, const double *values) override;
    int E1K_DO_Writes(int handle, quint8 start, quint8 count, quint32 values) override;

private:
    // The error codes are nonzero because callers take 0 as success.
    static constexpr int handleErrorCode = 4002;
    static constexpr int timeOutCode = 2001;
    static constexpr int channelOutOfRangeCode = 4004;

    bool connected(int handle) const;

    // Mutable so that const methods can lock it too.
    mutable QMutex m_mutex;
    quint16 m_type = 0x1212;
    bool m_connectable = true;
    int m_handle = 0;
    quint32 m_digitalInputs = 0;
    QVector<double> m_analogInputs;
    Written m_written;
    int m_connects = 0;
    int m_disconnects = 0;
    QByteArray m_address;
};

} // namespace Tvl::Platform
