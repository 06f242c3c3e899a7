#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/FormatWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tvl::Decode::Fmt;

TEST(BuiltInFormatsTest, HeadingSentenceWithChecksum)
{
    const FormatDef hdt = makeNmeaHdtFormat();
    EXPECT_EQ(QStringLiteral("NMEA True Heading ($GPHDT)"), hdt.Description);
    FormatWriter writer(hdt);
    // The checksum is the XOR of "GPHDT,005.500,T": 0x35.
    EXPECT_EQ(QByteArray("$GPHDT,005.500,T*35\r\n"), writer.encodeLine({ 5.5, QVariant() }, 0.0));
}

TEST(BuiltInFormatsTest, ListsInTheirOrder)
{
    const std::vector<FormatDef> input = inputFormats(false);
    ASSERT_EQ(5u, input.size());
    EXPECT_EQ(QStringLiteral("Valeport 740"), input.front().Description);
    EXPECT_EQ(QStringLiteral("Tarvelin Various"), input.back().Description);
    const std::vector<FormatDef> all = inputFormats(true);
    ASSERT_EQ(7u, all.size());
    EXPECT_EQ(QStringLiteral("Deso15"), all[5].Description);
    EXPECT_EQ(QStringLiteral("Innovatum SMARTRACK"), all[6].Description);
    EXPECT_EQ(1, all[6].SplitMode);
    EXPECT_EQ(14, all[6].fields.size());
    EXPECT_EQ(75, all[6].fields.last().StartPosition);

    const std::vector<FormatDef> output = outputFormats();
    ASSERT_EQ(9u, output.size());
    EXPECT_EQ(QStringLiteral("NMEA Position ($GPGGA)"), output.front().Description);
    EXPECT_EQ(QStringLiteral("Silas HydroMap2 ($XXX)"), output.back().Description);
    for (const FormatDef &def : output)
        EXPECT_EQ(QStringLiteral(","), def.Separator) << def.Description.toStdString();
}

TEST(BuiltInFormatsTest, OnlyQinertiaQualityHasATable)
{
    std::vector<FormatDef> every { makeXyzFormat(true), makeXyzFormat(false), makeEdfFormat(),
        makeBbhFormat(0), makeBbhFormat(1), makeBbhFormat(2), makeExtendAsciiFormat(),
        makeGridStatisticsFormat(), makeGridAllFieldsFormat(), makeGeoLocatorPointsFormat(),
        makeTrajectoryDefaultFormat(), makeAdvancedNavigationFormat() };
    const std::vector<FormatDef> input = inputFormats(true);
    const std::vector<FormatDef> output = outputFormats();
    every.insert(every.end(), input.begin(), input.end());
    every.insert(every.end(), output.begin(), output.end());
    for (const FormatDef &def : every)
        EXPECT_FALSE(def.usesTranslateTables()) << def.Description.toStdString();

    const FormatDef sbg = makeSbgQinertiaFormat();
    ASSERT_EQ(16, sbg.fields.size());
    EXPECT_EQ(QStringLiteral("SBG Qinertia"), sbg.fields.last().translateTable.name());
    EXPECT_EQ(16, sbg.fields.last().FieldType);
    EXPECT_EQ(2, sbg.fields[2].FieldOption);
}

TEST(BuiltInFormatsTest, DefinitionsByTheirFigures)
{
    const FormatDef kinematica = makeAdvancedNavigationFormat();
    ASSERT_EQ(57, kinematica.fields.size());
    const auto constants = std::count_if(kinematica.fields.begin(), kinematica.fields.end(),
        [](const FieldDef &f) { return f.FieldType == 101 && f.FormatString == "N/A"; });
    EXPECT_EQ(45, constants);
    EXPECT_EQ(QStringLiteral("csv"), kinematica.DefaultExtension);
    EXPECT_EQ(3, kinematica.fields[18].FieldType);

    const FormatDef none = makeBbhFormat(3);
    EXPECT_TRUE(none.Description.isEmpty());
    EXPECT_TRUE(none.fields.isEmpty());
    EXPECT_TRUE(none.headerLines.isEmpty());
    EXPECT_EQ(QStringList { QStringLiteral("NoLine") }, makeBbhFormat(2).headerLines);
    EXPECT_EQ(QStringLiteral("           "), makeBbhFormat(2).fields[0].FormatString);

    EXPECT_EQ(23, makeGridAllFieldsFormat().fields.size());
    EXPECT_EQ(0.001, makeQinsyPositionFormat().fields[13].ScaleFactor);
    EXPECT_EQ(QStringLiteral("\r\n"), makeExtendAsciiFormat().Terminator);
    EXPECT_EQ(10, makeExtendAsciiFormat().fields.size());
    const FormatDef deso = makeDeso15Format();
    EXPECT_TRUE(deso.fields[0].FormatString.isEmpty());
    EXPECT_EQ(1, deso.SlotFieldIndex);
    EXPECT_EQ(8, deso.fields[1].Length);
    EXPECT_EQ(13, makeTrajectoryDefaultFormat().fields.size());
    EXPECT_EQ(11, makePashrFormat().fields.size());
}
