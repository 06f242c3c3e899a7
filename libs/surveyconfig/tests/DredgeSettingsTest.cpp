#include "XmlTestUtil.h"

#include "surveyconfig/settings/DredgeSettings.h"
#include "surveyconfig/settings/ObjectDetectionSettings.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

TEST(ObjectDetectionSettingsTest, DefaultsAndNumberForms)
{
    const ObjectDetectionSettings s;
    EXPECT_EQ(s.getName(), "Object Detection");
    EXPECT_EQ(s.ShapeType, 1);
    EXPECT_EQ(s.UsedPingCount, 1);
    EXPECT_EQ(s.MinimumHits, 5.0);
    EXPECT_EQ(s.Size, 0.2);
    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(QStringLiteral("<MinimumHits>5</MinimumHits>"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<Size>0.200000</Size>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<StartTime>0.000</StartTime>")));
}

TEST(ObjectDetectionSettingsTest, MinimumHitsIsAWholeNumber)
{
    const struct
    {
        const char *text;
        double hits;
    } cases[] = { { "2.5", 0.0 }, { "7", 7.0 }, { "", 0.0 }, { "x", 0.0 } };
    for (const auto &c : cases) {
        ObjectDetectionSettings s;
        EXPECT_TRUE(readFromText(s,
            QStringLiteral("<ObjectDetectionSettings><MinimumHits>") + QLatin1String(c.text)
                + QStringLiteral("</MinimumHits></ObjectDetectionSettings>")));
        EXPECT_EQ(s.MinimumHits, c.hits) << c.text;
    }
}

TEST(DredgeSettingsTest, Defaults)
{
    const DredgeSettings s;
    EXPECT_TRUE(s.getName().isEmpty());
    EXPECT_EQ(s.ModelShapeGroup, "Default");
    EXPECT_EQ(s.MaxUpdateRate, 25);
    EXPECT_EQ(s.DigPoint, 1);
    EXPECT_EQ(s.BackFillLength, 2.0);
    EXPECT_EQ(s.BackFillWidth, 2.0);
    EXPECT_TRUE(s.statusTranslation.entries.empty());
    EXPECT_TRUE(s.statusTranslation.unknownLabel.isEmpty());
}

TEST(DredgeSettingsTest, ElementWithoutTableGetsDefaultEntries)
{
    DredgeSettings s;
    ASSERT_TRUE(readFromText(s,
        QStringLiteral("<DredgeSettings ID=\"2\" Name=\"D\" State=\"1\">"
                       "<ModelMode>1</ModelMode></DredgeSettings>")));
    EXPECT_EQ(s.ModelMode, 1);
    EXPECT_EQ(s.statusTranslation.unknownLabel, "Unknown");
    ASSERT_EQ(s.statusTranslation.entries.size(), 7u);
    const char *labels[] = { "Transit Empty", "Dredging", "Transit Full", "Dumping",
        "Pumping Ashore", "Rainbowing", "Sidecast Rainbowing" };
    for (int32_t input = 1; input <= 7; ++input) {
        const DredgeStatusEntry &e = s.statusTranslation.entries.at(input);
        EXPECT_EQ(e.inputValue, input);
        EXPECT_EQ(e.status, input);
        EXPECT_EQ(e.label, labels[input - 1]);
    }
    EXPECT_TRUE(hasDredgeStatus(s.statusTranslation, 4));
    EXPECT_FALSE(hasDredgeStatus(s.statusTranslation, 0));
}

TEST(DredgeSettingsTest, TableInTheElementReplacesTheDefaults)
{
    DredgeSettings s;
    ASSERT_TRUE(readFromText(s,
        QStringLiteral("<DredgeSettings><DredgeStatusTranslation><UnknownLabel>?</UnknownLabel>"
                       "<DredgeStatusEntry InputValue=\"12\" Status=\"6\" Label=\"Rainbow\"/>"
                       "</DredgeStatusTranslation></DredgeSettings>")));
    ASSERT_EQ(s.statusTranslation.entries.size(), 1u);
    EXPECT_EQ(s.statusTranslation.entries.at(12).status, 6);
    EXPECT_EQ(s.statusTranslation.entries.at(12).label, "Rainbow");
    EXPECT_EQ(s.statusTranslation.unknownLabel, "?");
}

TEST(DredgeSettingsTest, StateSurvivesWritingAndReading)
{
    DredgeSettings s;
    s.setEnabled(false);
    DredgeSettings read;
    ASSERT_TRUE(readFromText(read, writeToText(s)));
    EXPECT_FALSE(read.isEnabled());
    EXPECT_EQ(read.getState(), 0);
    // The state takes part in the equality of dredge records.
    DredgeSettings enabled = read;
    enabled.setEnabled(true);
    EXPECT_FALSE(enabled == read);
}

TEST(DredgeSettingsTest, ModesAndDumpObservations)
{
    const struct
    {
        int32_t mode;
        int32_t volume;
        int32_t dumpSwitch;
        bool digging;
        bool uses;
        bool lacks;
    } cases[] = {
        { 2, 5, 0, false, false, true },
        { 2, 5, 6, false, true, false },
        { 3, 0, 0, false, false, true },
        { 1, 0, 0, true, false, false },
        { 0, 5, 6, true, false, false },
    };
    for (const auto &c : cases) {
        DredgeSettings s;
        s.ModelMode = c.mode;
        s.DumpVolumeObservationID = c.volume;
        s.DumpSwitchObservationID = c.dumpSwitch;
        EXPECT_EQ(s.isDigging(), c.digging) << c.mode;
        EXPECT_EQ(s.usesDumpObservations(), c.uses) << c.mode;
        EXPECT_EQ(s.lacksDumpObservations(), c.lacks) << c.mode;
    }
    DredgeSettings named;
    named.setVehicleName(QStringLiteral("Cutter 2"));
    EXPECT_EQ(named.getName(), "Dredging - Cutter 2");
}

TEST(DredgeSettingsTest, StatusTexts)
{
    EXPECT_EQ(dredgeStatusToString(0), "Unknown");
    EXPECT_EQ(dredgeStatusToString(7), "Sidecast Rainbowing");
    EXPECT_EQ(dredgeStatusToString(8), "????");
    EXPECT_EQ(dredgeStatusToString(-1), "????");
}
