#include "XmlTestUtil.h"

#include "surveyconfig/settings/EsProcessingSettings.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(EsProcessingSettingsTest, DefaultsBySystemKind)
{
    const EsProcessingSettings fresh;
    EXPECT_EQ(fresh.SvpUsage, 1);
    EXPECT_EQ(fresh.LaunchAngleCalculator, 1);
    EXPECT_EQ(fresh.depthGate, (BlockingGate { false, 0.1, 100.0 }));
    EXPECT_EQ(fresh.txFrequencyGate, (BlockingGate { false, 290000.0, 310000.0 }));
    EXPECT_TRUE(fresh.BlockRawInvalid);
    EXPECT_TRUE(fresh.BlockPosInvalid);

    const struct
    {
        int32_t kind;
        int32_t svpUsage;
        const char *text;
    } cases[] = { { 8, 0, "SVFromEchoSounder" }, { 4, 1, "UseProfile" }, { 5, 1, "UseProfile" } };
    for (const auto &c : cases) {
        EsProcessingSettings s;
        s.setId(9);
        s.resetToDefaults(c.kind);
        EXPECT_EQ(s.SvpUsage, c.svpUsage) << c.kind;
        EXPECT_EQ(s.getId(), 9);
        EXPECT_TRUE(writeToText(s).contains(QStringLiteral("<SvpUsage>") + c.text));
    }
}

TEST(EsProcessingSettingsTest, SkipPing)
{
    const struct
    {
        int32_t percentage;
        std::vector<uint32_t> kept;
        std::vector<uint32_t> skipped;
    } cases[] = {
        { 0, { 0, 1, 2, 7 }, {} },
        { 50, { 0, 2, 4 }, { 1, 3 } },
        { 90, { 0, 10, 20 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11 } },
        { 99, { 0, 100, 200 }, { 1, 10, 99, 150 } },
        { 37, { 0, 2 }, { 1, 3 } },
    };
    for (const auto &c : cases) {
        EsProcessingSettings s;
        s.PingSkipPercentage = c.percentage;
        for (uint32_t ping : c.kept)
            EXPECT_FALSE(s.skipPing(ping)) << c.percentage << " " << ping;
        for (uint32_t ping : c.skipped)
            EXPECT_TRUE(s.skipPing(ping)) << c.percentage << " " << ping;
    }
}

TEST(EsProcessingSettingsTest, ExcludedBeamsAndClasses)
{
    EsProcessingSettings s;
    EXPECT_TRUE(s.setExcludedBeams(true, QStringLiteral("0,3,4")));
    EXPECT_EQ(s.ExcludedBeams, std::set<int32_t>({ 3, 4 }));
    EXPECT_TRUE(s.UseExcludedBeams);
    EXPECT_EQ(s.excludedBeamsText(), "3-4");
    s.setExcludedBeams(true, QString());
    EXPECT_TRUE(s.ExcludedBeams.empty());
    EXPECT_FALSE(s.UseExcludedBeams);
    s.setExcludedBeams(true, QStringLiteral("0"));
    EXPECT_FALSE(s.UseExcludedBeams);

    s.setExcludedClasses(true, QStringLiteral("0,3"));
    EXPECT_EQ(s.ExcludedClasses, std::set<int32_t>({ 0, 3 }));
    EXPECT_TRUE(s.UseExcludedClasses);
    s.setExcludedClasses(false, QStringLiteral("5"));
    EXPECT_FALSE(s.UseExcludedClasses);
    EXPECT_EQ(s.excludedClassesText(), "5");
}

TEST(EsProcessingSettingsTest, DisableAllBlockingKeepsLimits)
{
    EsProcessingSettings s;
    s.depthGate = { true, 2.0, 40.0 };
    s.qualityGate.enabled = true;
    s.setExcludedBeams(true, QStringLiteral("5"));
    s.setExcludedClasses(true, QStringLiteral("5"));
    s.PingSkipPercentage = 50;
    s.disableAllBlocking();
    EXPECT_EQ(s.depthGate, (BlockingGate { false, 2.0, 40.0 }));
    EXPECT_FALSE(s.qualityGate.enabled);
    EXPECT_FALSE(s.UseExcludedBeams);
    EXPECT_EQ(s.ExcludedBeams, std::set<int32_t>({ 5 }));
    EXPECT_FALSE(s.UseExcludedClasses);
    EXPECT_EQ(s.PingSkipPercentage, 0);
}

TEST(EsProcessingSettingsTest, SetBlockingLimits)
{
    std::vector<EsProcessingSettings> records(3);
    records[0].setId(1);
    records[1].setId(2);
    records[2].setId(2);
    records[1].depthGate.enabled = true;

    // Not enabled: nothing changes.
    EXPECT_FALSE(
        EsProcessingSettings::setBlockingLimits(records, eBlockingParameter::Depth, 1, 30.0, 5.0));
    EXPECT_EQ(records[0].depthGate, (BlockingGate { false, 0.1, 100.0 }));

    EXPECT_TRUE(
        EsProcessingSettings::setBlockingLimits(records, eBlockingParameter::Depth, 2, 30.0, 5.0));
    EXPECT_EQ(records[1].depthGate, (BlockingGate { true, 5.0, 30.0 }));
    EXPECT_EQ(records[2].depthGate, (BlockingGate { false, 0.1, 100.0 }));
    // Same limits again: no change. (The stored order is min, max.)
    EXPECT_FALSE(
        EsProcessingSettings::setBlockingLimits(records, eBlockingParameter::Depth, 2, 5.0, 30.0));
    EXPECT_FALSE(EsProcessingSettings::setBlockingLimits(
        records, static_cast<eBlockingParameter>(7), 2, 1.0, 2.0));

    records[1].sectorGate.enabled = true;
    EXPECT_TRUE(EsProcessingSettings::setBlockingLimits(
        records, eBlockingParameter::Sector, 2, -45.0, 40.0));
    EXPECT_EQ(records[1].sectorGate, (BlockingGate { true, -45.0, 40.0 }));
}

TEST(EsProcessingSettingsTest, ReadingRules)
{
    const struct
    {
        const char *children;
        bool read;
        int32_t svpUsage;
        int32_t beamAngleCorrection;
    } cases[] = {
        { "", false, 1, 0 },
        { "<BeamAngleCorrection>ByProfile</BeamAngleCorrection>", true, 1, 1 },
        { "<BeamAngleCorrection>ByObservation</BeamAngleCorrection><SvpUsage/>", true, 1, 2 },
        { "<BeamAngleCorrection>x</BeamAngleCorrection><SvpUsage>Odd</SvpUsage>", true, 1, 0 },
        { "<SvpUsage>SVFromObservation</SvpUsage>", false, 2, 0 },
        { "<SvpUsage>SVFromEchoSounder</SvpUsage><BeamAngleCorrection/>", true, 0, 0 },
    };
    for (const auto &c : cases) {
        EsProcessingSettings s;
        EXPECT_EQ(readFromText(s,
                      QStringLiteral("<EsProcessingSettings ID=\"3\" Name=\"N\">")
                          + QLatin1String(c.children) + QStringLiteral("</EsProcessingSettings>")),
            c.read)
            << c.children;
        EXPECT_EQ(s.SvpUsage, c.svpUsage) << c.children;
        EXPECT_EQ(s.BeamAngleCorrection, c.beamAngleCorrection) << c.children;
        EXPECT_EQ(s.getId(), 3);
        EXPECT_EQ(s.getName(), "N");
    }
}

TEST(EsProcessingSettingsTest, ReadingBlocking)
{
    const QString text = QStringLiteral(
        "<EsProcessingSettings><BeamAngleCorrection>NotUsed</BeamAngleCorrection>"
        "<Blocking><Depth Enabled=\"TRUE\" Min=\"1.5\" Max=\"abc\"/><Sector Min=\"-10\"/>"
        "<UseExcludedBeams>true</UseExcludedBeams><ExcludedBeams>0,3,4</ExcludedBeams>"
        "<ExcludedClasses>2</ExcludedClasses><UseExcludedClasses>true</UseExcludedClasses>"
        "<BlockPosInvalid>false</BlockPosInvalid><BlockRawInvalid></BlockRawInvalid>"
        "</Blocking><PingReduction><PingSkipPercentage>99</PingSkipPercentage></PingReduction>"
        "</EsProcessingSettings>");
    EsProcessingSettings s;
    ASSERT_TRUE(readFromText(s, text));
    EXPECT_EQ(s.depthGate, (BlockingGate { true, 1.5, 0.0 }));
    EXPECT_EQ(s.sectorGate, (BlockingGate { false, -10.0, 0.0 }));
    EXPECT_EQ(s.ExcludedBeams, std::set<int32_t>({ 3, 4 }));
    EXPECT_TRUE(s.UseExcludedBeams);
    // The flag element sets the flag even when it follows its set.
    EXPECT_EQ(s.ExcludedClasses, std::set<int32_t>({ 2 }));
    EXPECT_TRUE(s.UseExcludedClasses);
    EXPECT_FALSE(s.BlockPosInvalid);
    EXPECT_FALSE(s.BlockRawInvalid);
    EXPECT_EQ(s.PingSkipPercentage, 99);
}

TEST(EsProcessingSettingsTest, WrittenLayout)
{
    EsProcessingSettings s;
    const QString text = writeToText(s);
    EXPECT_TRUE(
        text.contains(QStringLiteral("<Depth Enabled=\"false\" Min=\"0.100\" Max=\"100.000\"/>")))
        << qPrintable(text);
    EXPECT_TRUE(
        text.contains(QStringLiteral("<BeamAngleCorrection>NotUsed</BeamAngleCorrection>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<PingSkipPercentage>0</PingSkipPercentage>")));
    const QStringList order = { "<Depth ", "<AbsHeight ", "<Range ", "<HorRange ", "<Sector ",
        "<Intensity ", "<Quality ", "<TxFrequency ", "<UseExcludedBeams>", "<ExcludedBeams",
        "<UseExcludedClasses>", "<ExcludedClasses", "<BlockPosInvalid>", "<BlockRawInvalid>" };
    int last = -1;
    for (const QString &tag : order) {
        const int at = text.indexOf(tag);
        EXPECT_GT(at, last) << qPrintable(tag);
        last = at;
    }
}

TEST(EsProcessingSettingsTest, EqualityLeavesOutIdNameAndState)
{
    EsProcessingSettings a;
    EsProcessingSettings b;
    b.setId(4);
    b.setName(QStringLiteral("X"));
    b.setEnabled(false);
    EXPECT_TRUE(a == b);
    b.rangeGate.max = 201.0;
    EXPECT_FALSE(a == b);
}
