#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace Tvl::Platform {

// The calls of Moxa's MXIO library that the ioLogik driver makes. Every call answers a
// result code, 0 for success; a connection is named by a handle.
class IMxio
{
public:
    static constexpr int timeOutMs = 2000;

    virtual ~IMxio();

    virtual bool isAvailable() const = 0;
    // Why the library is not available.
    virtual QString errorString() const = 0;

    virtual int MXEIO_Init() = 0;
    virtual void MXEIO_Exit() = 0;
    // The address is at most 15 characters.
    virtual int MXEIO_E1K_Connect(const QByteArray &address, quint16 port, quint32 timeOut,
        int &handle, const QByteArray &password)
        = 0;
    // status: 0 connected, 1 failed, 2 timed out.
    virtual int MXEIO_CheckConnection(int handle, quint32 timeOut, quint8 &status) = 0;
    virtual int MXEIO_Disconnect(int handle) = 0;
    // Four 4-bit digits, highest first.
    virtual quint16 MXIO_GetDllVersion() = 0;
    // Year in bits 16-31, month in 8-15, day in 0-7.
    virtual quint32 MXIO_GetDllBuildDate() = 0;
    // Major, minor, release, build.
    virtual int MXIO_ReadFirmwareRevision(int handle, quint8 revision[4]) = 0;
    // First word month (high byte) and day, second the year.
    virtual int MXIO_ReadFirmwareDate(int handle, quint16 date[2]) = 0;
    // The model in hexadecimal digits: E1212 gives 0x1212.
    virtual int MXIO_GetModuleType(int handle, quint8 slot, quint16 &type) = 0;
    virtual int E1K_DO_SetModes(int handle, quint8 start, quint8 count, const quint16 *modes) = 0;
    // Bit i is input channel i.
    virtual int E1K_DI_Reads(int handle, quint8 start, quint8 count, quint32 &values) = 0;
    // At most 8 channels.
    virtual int E1K_AI_Reads(int handle, quint8 start, quint8 count, double *values) = 0;
    virtual int E1K_AO_Writes(int handle, quint8 start, quint8 count, const double *values) = 0;
    // Bit i switches output (or relay) channel i.
    virtual int E1K_DO_Writes(int handle, quint8 start, quint8 count, quint32 values) = 0;

protected:
    IMxio() = default;
    IMxio(const IMxio &) = default;
    IMxio &operator=(const IMxio &) = default;
};

} // namespace Tvl::Platform
