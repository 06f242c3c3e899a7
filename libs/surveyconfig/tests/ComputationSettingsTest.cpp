/*
 * Tests the computation settings together with their four parts: positioning, height, position
 * quality and vehicle link. Parts are read and written both on their own and within the whole
 * record. Much of it pins down text rules, since modes are stored as words, flags have two
 * spellings and quality indicators are kept as a set but written as ranges. Loops over case tables
 * use a new object for each text, so defaults show wherever the text gives nothing usable.
 */
#include "XmlTestUtil.h"

#include "surveyconfig/settings/ComputationSettings.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(ComputationSettingsTest, Defaults)
{
    const ComputationSettings s;
    EXPECT_EQ(s.getName(), "Computation");
    EXPECT_EQ(s.positioning.PositionType, 1);
    EXPECT_EQ(s.positioning.CMGBufferLength, 3.0);
    EXPECT_EQ(s.positioning.GpsTideBufferLength, 30.0);
    EXPECT_EQ(s.height.HeightMode, 1);
    EXPECT_TRUE(s.height.TideFilterEnabled);
    EXPECT_EQ(s.height.TideFilterPeriod, 30.0);
    EXPECT_TRUE(s.height.DraftFilterEnabled);
    EXPECT_EQ(s.height.DraftFilterPeriod, 20.0);
    EXPECT_EQ(s.posQuality.MaxErrorXY, 0.1);
    EXPECT_EQ(s.posQuality.MaxErrorZ, 0.05);
    // Quality indicators live in a set, while the text form joins neighbours into a range, here 4
    // and 5 into "4-5".
    EXPECT_EQ(s.posQuality.qiSet(), std::set<int32_t>({ 4, 5 }));
    EXPECT_EQ(s.posQuality.qiSetText(), "4-5");
    EXPECT_EQ(s.vehicleLink.getName(), "Vehicle Link");
}

TEST(ComputationSettingsTest, Names)
{
    ComputationSettings s;
    // The vehicle name is appended to the record's own name with a dash; without one, the plain
    // "Computation" is returned.
    s.setVehicleName(QStringLiteral("Boat"));
    EXPECT_EQ(s.getName(), "Computation - Boat");
    EXPECT_FALSE(s.positioning.hasNonDefaultPositionType());
    s.positioning.PositionType = 5;
    EXPECT_TRUE(s.positioning.hasNonDefaultPositionType());
}

TEST(ComputationSettingsTest, HeightModeTexts)
{
    // The long form adds a remark in brackets. A mode outside 1 to 3 gives the question marks in
    // place of a text, shown here with 7 for the long form and 0 for the short one.
    const struct
    {
        int32_t mode;
        bool shortForm;
        const char *text;
    } cases[] = {
        { 1, true, "Use Only Position" },
        { 1, false, "Use Only Position (RTK)" },
        { 2, true, "Use Position and Heave" },
        { 2, false, "Use Position and Heave (RTK)" },
        { 3, true, "Use Height Sensors" },
        { 3, false, "Use Height Sensors (Heave/Tide)" },
        { 7, false, "????" },
        { 0, true, "????" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeightSettings::heightModeText(c.mode, c.shortForm), c.text);
}

TEST(ComputationSettingsTest, HeightReadingRules)
{
    // A recognised draft mode word wins over the observation id: "Manual" with id 7 stays 1.
    // Without a usable word the id decides, so 7 alone or next to "Other" gives 2. "FromSensor"
    // with id 0 still ends as 1, because there is no observation to take the draft from. An
    // unknown height mode word leaves the default 1.
    const struct
    {
        const char *children;
        int32_t heightMode;
        int32_t draftMode;
    } cases[] = {
        { "<DraftMode>FromSensor</DraftMode><DraftObsID>0</DraftObsID>", 1, 1 },
        { "<DraftObsID>7</DraftObsID>", 1, 2 },
        { "<DraftMode>Manual</DraftMode><DraftObsID>7</DraftObsID>", 1, 1 },
        { "<DraftMode>Other</DraftMode><DraftObsID>7</DraftObsID>", 1, 2 },
        { "<HeightMode>Unknown</HeightMode>", 1, 1 },
        { "<HeightMode>PositioningHeaveInterFill</HeightMode>", 2, 1 },
        { "<HeightMode>HeightSensors</HeightMode>", 3, 1 },
    };
    for (const auto &c : cases) {
        HeightSettings h;
        ASSERT_TRUE(readFromText(h,
            QStringLiteral("<HeightSettings ID=\"1\">") + QLatin1String(c.children)
                + QStringLiteral("</HeightSettings>")));
        EXPECT_EQ(h.HeightMode, c.heightMode) << c.children;
        EXPECT_EQ(h.DraftMode, c.draftMode) << c.children;
    }
}

TEST(ComputationSettingsTest, BooleanSpellings)
{
    // Height flags: digits, anything but "0" is set.
    HeightSettings h;
    // Both flags are true in a new object, so the tide flag can only turn false through the text.
    readFromText(h,
        QStringLiteral("<HeightSettings><TideFilterEnabled>0</TideFilterEnabled>"
                       "<DraftFilterEnabled>true</DraftFilterEnabled>"
                       "</HeightSettings>"));
    EXPECT_FALSE(h.TideFilterEnabled);
    EXPECT_TRUE(h.DraftFilterEnabled);
    // Written as a digit, while the quality flags further down are written as words. The two
    // styles must not be mixed up when a flag is added.
    EXPECT_TRUE(writeToText(HeightSettings())
                    .contains(QStringLiteral("<TideFilterEnabled>1</TideFilterEnabled>")));

    // Quality flags: words; empty, "0" and "false" in any case are off.
    const struct
    {
        const char *text;
        bool value;
    } words[] = { { "true", true }, { "TRUE", true }, { "1", true }, { "yes", true }, { "", false },
        { "0", false }, { "False", false } };
    // An empty element counts as off, whereas an unexpected word such as "yes" counts as on.
    for (const auto &w : words) {
        PosQualitySettings q;
        readFromText(q,
            QStringLiteral("<PosQualitySettings><OverallEnabled>") + QLatin1String(w.text)
                + QStringLiteral("</OverallEnabled></PosQualitySettings>"));
        EXPECT_EQ(q.OverallEnabled, w.value) << w.text;
    }
    EXPECT_TRUE(writeToText(PosQualitySettings())
                    .contains(QStringLiteral("<OverallEnabled>false</OverallEnabled>")));
}

TEST(ComputationSettingsTest, QualityIndicatorCheck)
{
    PosQualitySettings q;
    // The default set holds 4 and 5, so 4 passes and 1 is rejected.
    EXPECT_FALSE(q.isQiRejected(4));
    EXPECT_TRUE(q.isQiRejected(1));
    q.setQiCheck(false, QStringLiteral("4"));
    // With the check switched off nothing is rejected, not even values outside the given set.
    for (int32_t qi : { 0, 1, 4, 9 })
        EXPECT_FALSE(q.isQiRejected(qi));
    // Commas and spaces both separate numbers. The result {1, 2, 9} is written back as "1-2,9", so
    // the text need not match what was entered.
    q.setQiCheck(true, QStringLiteral("1, 2 9"));
    EXPECT_EQ(q.qiSet(), std::set<int32_t>({ 1, 2, 9 }));
    EXPECT_EQ(q.qiSetText(), "1-2,9");
    EXPECT_TRUE(q.isQiRejected(4));
}

TEST(ComputationSettingsTest, LinkStateAndMountingText)
{
    VehicleLinkSettings link;
    // A new link is enabled, so finding it disabled after reading proves that the state went
    // through the XML.
    link.setEnabled(false);
    link.MountingPitch = 1.5;
    link.MountingRoll = -0.25;
    link.MountingHeading = 359.999;
    VehicleLinkSettings read;
    ASSERT_TRUE(readFromText(read, writeToText(link)));
    EXPECT_FALSE(read.isEnabled());
    EXPECT_EQ(read.getState(), 0);
    // Angles are rounded to two decimals and not wrapped: 359.999 shows as 360.00 and not as 0.00.
    // fromUtf8 is needed because the degree sign takes more than one byte in the literal.
    EXPECT_EQ(
        link.mountingText(), QString::fromUtf8("P:1.50\u00b0 R:-0.25\u00b0 Hdg:360.00\u00b0"));
}

TEST(ComputationSettingsTest, EqualityLeavesOutTheState)
{
    ComputationSettings a;
    ComputationSettings b;
    b.setEnabled(false);
    // The state of a nested part is ignored as well, not just that of the whole record.
    b.height.setEnabled(false);
    EXPECT_TRUE(a == b);
    // One more quality indicator inside a part is enough to make the whole records differ.
    b.posQuality.QISet.insert(6);
    EXPECT_FALSE(a == b);
}

TEST(ComputationSettingsTest, WrittenLayout)
{
    ComputationSettings s;
    s.setId(3);
    s.VehicleID = 2;
    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(
        QStringLiteral("<ComputationSettings ID=\"3\" Name=\"Computation\" VehicleID=\"2\">")))
        << qPrintable(text);
    // Decimals depend on the field: times and buffer lengths get three, the manual draft six.
    EXPECT_TRUE(text.contains(QStringLiteral("<StartTime>0.000</StartTime>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<HeightMode>PositioningOnly</HeightMode>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<DraftMode>Manual</DraftMode>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ManualDraft>0.000000</ManualDraft>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<QISet>4-5</QISet>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<CMGBufferLength>3.000</CMGBufferLength>")));
    // Parts in the order positioning, height, quality, link.
    const int pos = text.indexOf(QStringLiteral("<PositionSettings"));
    // The search text stops before the closing bracket so that attributes after the name do not
    // matter.
    const int height = text.indexOf(QStringLiteral("<HeightSettings"));
    const int quality = text.indexOf(QStringLiteral("<PosQualitySettings"));
    const int link = text.indexOf(QStringLiteral("<VehicleLinkSettings"));
    EXPECT_LT(pos, height);
    EXPECT_LT(height, quality);
    EXPECT_LT(quality, link);
}
