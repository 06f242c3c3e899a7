/*
 * Implements IMxio for a system without the library. Calls that return a code give the same
 * nonzero one, and most output parameters are set to a neutral value first, so a caller that
 * overlooks the code does not go on with stale data. No state is kept, so the order of calls does
 * not matter.
 */
#include "platform/mxio/MxioUnavailable.h"

#include <algorithm>

namespace Tvl::Platform {

bool MxioUnavailable::isAvailable() const
{
    return false;
}

QString MxioUnavailable::errorString() const
{
    return QStringLiteral("The Moxa MXIO library is not available on this system.");
}

int MxioUnavailable::MXEIO_Init()
{
    return notAvailableCode;
}

void MxioUnavailable::MXEIO_Exit() { }

int MxioUnavailable::MXEIO_E1K_Connect(
    const QByteArray &, quint16, quint32, int &handle, const QByteArray &)
{
    // Clears whatever the caller had in the variable: a handle of 7 comes back as 0.
    handle = 0;
    return notAvailableCode;
}

int MxioUnavailable::MXEIO_CheckConnection(int, quint32, quint8 &status)
{
    // Nonzero, since 0 is the status of a live connection.
    status = 1;
    return notAvailableCode;
}

int MxioUnavailable::MXEIO_Disconnect(int)
{
    return notAvailableCode;
}

quint16 MxioUnavailable::MXIO_GetDllVersion()
{
    return 0;
}

quint32 MxioUnavailable::MXIO_GetDllBuildDate()
{
    return 0;
}

int MxioUnavailable::MXIO_ReadFirmwareRevision(int, quint8 revision[4])
{
    // The parameter is really a pointer, so the length has to be spelled out; sizeof would give
    // the pointer's size.
    std::fill(revision, revision + 4, quint8(0));
    return notAvailableCode;
}

int MxioUnavailable::MXIO_ReadFirmwareDate(int, quint16 date[2])
{
    date[0] = date[1] = 0;
    return notAvailableCode;
}

int MxioUnavailable::MXIO_GetModuleType(int, quint8, quint16 &type)
{
    type = 0;
    return notAvailableCode;
}

int MxioUnavailable::E1K_DO_SetModes(int, quint8, quint8, const quint16 *)
{
    return notAvailableCode;
}

int MxioUnavailable::E1K_DI_Reads(int, quint8, quint8, quint32 &values)
{
    values = 0;
    return notAvailableCode;
}

int MxioUnavailable::E1K_AI_Reads(int, quint8, quint8, double *)
{
    // The array is left as it was, so the caller must look at the code before using it.
    return notAvailableCode;
}

int MxioUnavailable::E1K_AO_Writes(int, quint8, quint8, const double *)
{
    return notAvailableCode;
}

int MxioUnavailable::E1K_DO_Writes(int, quint8, quint8, quint32)
{
    return notAvailableCode;
}

} // namespace Tvl::Platform
