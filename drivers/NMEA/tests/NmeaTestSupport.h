#pragma once

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"

#include <gtest/gtest.h>

#include <QStringList>

// The NMEA driver as the host loads it, from the program folder.
namespace NmeaTestSupport {

inline const QString &driverKey()
{
    static const QString key = QStringLiteral("OrvixDrv_NMEA.dll");
    return key;
}

// Loaded once; the library stays loaded until the process ends.
inline const Tvl::OrvixShared::DriverInterface *nmeaDriver()
{
    static const Tvl::OrvixShared::DriverPlugin plugin(driverKey());
    EXPECT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    return plugin.driverInterface();
}

} // namespace NmeaTestSupport
