#pragma once

#include "platform/mxio/IMxio.h"

namespace Tvl::Platform {

// The library on this system: it is not there, so every call fails with the library's
// code for a failed socket set-up and nothing is connected.
class MxioUnavailable : public IMxio
{
public:
    static constexpr int notAvailableCode = 2002;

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
    int E1K_AI_Reads(int handle, quint8 start, quint8 count, double *values) override;
    int E1K_AO_Writes(int handle, quint8 start, quint8 count, const double *values) override;
    int E1K_DO_Writes(int handle, quint8 start, quint8 count, quint32 values) override;
};

} // namespace Tvl::Platform
