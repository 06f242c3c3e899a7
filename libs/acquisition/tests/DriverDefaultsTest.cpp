#include "acquisition/drivers/DriverDefaults.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Tvl::OrvixShared;

TEST(DriverDefaultsTest, DriverFileForFileType)
{
    const std::vector<std::pair<int, QString>> table = {
        { 5, "OrvixDrv_KongsbergEM.dll" },
        { 12, "OrvixDrv_ResonSeabat7K.dll" },
        { 23, "OrvixDrv_ResonSeabat7K.dll" },
        { 17, "OrvixDrv_WASSP.dll" },
        { 18, "OrvixDrv_GeoSwath.dll" },
        { 19, "OrvixDrv_KongsbergKmAll.dll" },
        { 25, "OrvixDrv_EdgeTech.dll" },
        // Types without a driver of their own.
        { 9, "OrvixDrv_WASSP.dll" },
        { 14, "OrvixDrv_WASSP.dll" },
        { 0, "OrvixDrv_WASSP.dll" },
        { -1, "OrvixDrv_WASSP.dll" },
    };
    for (const auto &[fileType, driverKey] : table)
        EXPECT_EQ(driverKey, driverFileForFileType(fileType)) << fileType;
}

TEST(DriverDefaultsTest, DefaultDriverBySystemKind)
{
    const std::vector<std::pair<int, QString>> table = {
        { 1, "OrvixDrv_NMEA.dll" },
        { 2, "OrvixDrv_NMEA.dll" },
        { 3, "OrvixDrv_NMEA.dll" },
        { 5, "OrvixDrv_OdomEchotracMk3.dll" },
        { 6, "OrvixDrv_NMEA.dll" },
        { 7, "OrvixDrv_NMEA.dll" },
        { 8, "OrvixDrv_Velodyne.dll" },
        { 9, "OrvixDrv_NMEA.dll" },
        { 0, "OrvixDrv_NMEA.dll" },
    };
    for (const auto &[kind, driverKey] : table)
        EXPECT_EQ(driverKey, defaultDriverForSystemKind(kind, 19)) << kind;

    // Multibeam systems follow the file type.
    EXPECT_EQ(QStringLiteral("OrvixDrv_KongsbergKmAll.dll"), defaultDriverForSystemKind(4, 19));
    EXPECT_EQ(QStringLiteral("OrvixDrv_ResonSeabat7K.dll"), defaultDriverForSystemKind(4, 12));
    EXPECT_EQ(QStringLiteral("OrvixDrv_WASSP.dll"), defaultDriverForSystemKind(4, 14));
}
