#include "data/RawTypeNames.h"

#include <gtest/gtest.h>

using Tvl::Data::decoderKindName;
using Tvl::Data::rawRecordTypeName;

TEST(RawTypeNamesTest, DecoderKinds)
{
    EXPECT_EQ(decoderKindName(101), "OdomEchotracMk3");
    EXPECT_EQ(decoderKindName(104), "ResonSeabat7K");
    EXPECT_EQ(decoderKindName(154), "Hesai Laser");
    for (int outside : { 100, 155, 0, -3 })
        EXPECT_EQ(decoderKindName(outside), QStringLiteral("[%1]").arg(outside));
}

TEST(RawTypeNamesTest, RawMessageTypes)
{
    EXPECT_EQ(rawRecordTypeName(0), "Unknown");
    EXPECT_EQ(rawRecordTypeName(10020), "Reson 7K ping Header (7000)");
    EXPECT_EQ(rawRecordTypeName(10625), "Kongsberg EM Series Seabed Imagery (Y)");
    // Blanks are part of the names.
    EXPECT_EQ(rawRecordTypeName(10311), "Novatel Pos + Attitude  Message");
    EXPECT_EQ(rawRecordTypeName(10661), "Leica LMC world pos ");
    for (int outside : { 10029, 10032, 10046, 10762, -10020 })
        EXPECT_EQ(rawRecordTypeName(outside), QStringLiteral("[%1]").arg(outside));
}

TEST(RawTypeNamesTest, RecordNamesAndNumbersOutsideTheTable)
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
        EXPECT_EQ(Tvl::Data::rawRecordTypeName(entry.type).toStdString(), entry.name) << entry.type;
}
