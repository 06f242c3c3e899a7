#include "data/RawTypeNames.h"

#include <gtest/gtest.h>

using Tvl::Data::rawRecordTypeName;

TEST(RawRecordTypeNames, NamesAndNumbersOutsideTheTable)
{
    const struct
    {
        qint32 type;
        const char *name;
    } cases[] = {
        { 0, "Unknown" },
        { 10001, "Odom Acoustic Data Packet" },
        { 10625, "Kongsberg EM Series Seabed Imagery (Y)" },
        { 10311, "Novatel Pos + Attitude  Message" },
        { 10661, "Leica LMC world pos " },
        { 10761, "Hesai GPS Packet" },
        { 10029, "[10029]" },
        { 10032, "[10032]" },
        { 10046, "[10046]" },
        { 10762, "[10762]" },
        { -5, "[-5]" },
    };
    for (const auto &entry : cases)
        EXPECT_EQ(rawRecordTypeName(entry.type).toStdString(), entry.name) << entry.type;
}
