#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::OrvixShared {

// One entry of the driver list of the configuration editor.
struct DriverDescription
{
    // The driver key as configurations store it ("OrvixDrv_NMEA.dll").
    QString fileName;
    QString displayName;
    // Kind of the driver's primary system, 0 when it has none.
    qint32 systemKind = 0;
};

} // namespace Tvl::OrvixShared
