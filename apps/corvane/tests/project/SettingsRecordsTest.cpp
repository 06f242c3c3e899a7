#include "project/Adjust.h"
#include "project/CombiCreatorSettings.h"
#include "project/DisplaySettings.h"
#include "project/ProgramSettings.h"
#include "project/RawDataFilterSettings.h"
#include "project/ResultDataFilterSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class SettingsRecordsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QSettings settings { dir.filePath("p.prj"), QSettings::IniFormat };
};

QStringList names(const Adjust &adjust)
{
    QStringList out;
    for (const AdjustParameter &p : adjust.parameters())
        out << p.name;
    return out;
}

TEST(AdjustTest, OneTransducerNamesWithoutSuffixes)
{
    Adjust a;
    a.resetTransducers({ { 21, 4, "EM" } }, false);
    EXPECT_EQ(names(a),
        QStringList({ "SVP Offset", "Position Latency", "Motion Latency", "Motion Misalignment",
            "Multibeam Latency", "Multibeam Offset Starboard", "Multibeam Offset Forward" }));
}

TEST(AdjustTest, TwoTransducersNumberTheLatenciesAndNameTheOffsets)
{
    Adjust a;
    a.resetTransducers({ { 21, 4, "Port" }, { 22, 5, "Stbd" } }, false);
    EXPECT_EQ(names(a),
        QStringList({ "SVP Offset", "Position Latency", "Motion Latency", "Motion Misalignment",
            "Multibeam Latency1", "Multibeam Latency2", "Multibeam Offset Starboard - Port",
            "Multibeam Offset Forward - Port", "Multibeam Offset Starboard - Stbd",
            "Multibeam Offset Forward - Stbd" }));
}

TEST(AdjustTest, LaserListStartsWithPositionLatency)
{
    Adjust a;
    a.resetTransducers({ { 21, 4, "Scanner" } }, true);
    const QStringList list = names(a);
    EXPECT_EQ(list.front(), "Position Latency");
    EXPECT_TRUE(list.contains("Laser Latency"));
    EXPECT_TRUE(list.contains("Laser Offset Forward"));
}

TEST(AdjustTest, TypeTable)
{
    struct Case
    {
        int type;
        const char *unit;
        double decimals;
    };
    const Case cases[] = { { 1, "m/s", 1 }, { 2, "milliseconds", 2 }, { 3, "milliseconds", 0 },
        { 4, "deg", 1 }, { 5, "milliseconds", 0 }, { 6, "m", 3 }, { 7, "m", 3 }, { 8, "???", 0 } };
    for (const Case &c : cases) {
        EXPECT_EQ(adjustParameterUnit(c.type), c.unit);
        EXPECT_EQ(adjustParameterDecimals(c.type), c.decimals);
    }
    EXPECT_EQ(adjustParameterName(0, false), "???");
}

TEST(AdjustTest, ValuesAndChangedGroups)
{
    Adjust a;
    EXPECT_EQ(a.value({ "", 9, 4, AdjustOffsetForward }), 0.0);
    a.setValue(AdjustSystemLatency, 4, -1, 20.0);
    EXPECT_EQ(a.changedGroups(), 4);
    EXPECT_EQ(a.value({ "", -1, 4, AdjustSystemLatency }), 20.0);
    a.setValue(AdjustOffsetStarboard, 4, 21, 0.1);
    EXPECT_EQ(a.changedGroups(), 6);
    a.setValue(AdjustSvpOffset, 0, -1, 1.5);
    EXPECT_EQ(a.changedGroups(), 7);
    EXPECT_EQ(Adjust().changedGroups(), 0);
}

TEST(AdjustTest, ResetCarriesOverValuesOfTheSameSystem)
{
    Adjust a;
    a.resetTransducers({ { 21, 4, "A" }, { 22, 5, "B" } }, false);
    a.setValue(AdjustOffsetForward, 4, 21, 0.3);
    a.setValue(AdjustOffsetForward, 5, 22, 0.4);
    a.setValue(AdjustSystemLatency, 4, -1, 10.0);
    a.resetTransducers({ { 21, 4, "A" }, { 22, 6, "B" } }, false);
    EXPECT_EQ(a.transducers[21].offset.x, 0.3);
    EXPECT_EQ(a.transducers[22].offset.x, 0.0);
    EXPECT_EQ(a.latencies[4], 10.0);
    EXPECT_EQ(a.latencies.count(5), 0u);
}

TEST_F(SettingsRecordsTest, AdjustRoundTripSkipsEntriesWithoutIds)
{
    Adjust a;
    a.resetTransducers({ { 21, 4, "A" } }, false);
    a.dMruLatency = 3.0;
    a.setValue(AdjustOffsetStarboard, 4, 21, -0.25);
    a.setValue(AdjustSystemLatency, 4, -1, 7.0);
    a.save(settings);
    settings.setValue("Adjust/TransducerCount", 2);
    settings.setValue("Adjust/Transducer2-SystemID", 9);
    settings.setValue("Adjust/Transducer2-TransducerID", 0);
    Adjust b;
    b.load(settings);
    EXPECT_EQ(b.dMruLatency, 3.0);
    ASSERT_EQ(b.transducers.size(), 1u);
    EXPECT_EQ(b.transducers[21].name, "?");
    EXPECT_EQ(b.transducers[21].offset.y, -0.25);
    EXPECT_EQ(b.latencies[4], 7.0);
}

TEST_F(SettingsRecordsTest, CombiSettingsDefaultsAndObjectArea)
{
    CombiCreatorSettings c;
    c.load(settings);
    EXPECT_EQ(c, CombiCreatorSettings());
    EXPECT_FALSE(c.hasObjectArea());
    c.save(settings);
    CombiCreatorSettings back;
    back.load(settings);
    EXPECT_EQ(back, CombiCreatorSettings());
    EXPECT_FALSE(back.hasObjectArea());

    settings.setValue("CombiCreatorSettings/ObjectAreaWidth", -12.0);
    settings.setValue("CombiCreatorSettings/ObjectAreaHeight", -4.0);
    back.load(settings);
    EXPECT_TRUE(back.hasObjectArea());
    EXPECT_DOUBLE_EQ(back.ObjectArea.width(), 12.0);
    EXPECT_DOUBLE_EQ(back.ObjectArea.length(), 4.0);

    CombiCreatorSettings speed;
    speed.SpeedMargin = 2.0;
    EXPECT_FALSE(speed == CombiCreatorSettings());
    EXPECT_TRUE(speed.isOverlapDefault());
    speed.HeadingMargin = 20.0;
    EXPECT_FALSE(speed.isOverlapDefault());
}

TEST_F(SettingsRecordsTest, ObjectAreaKeysWithoutCentreAreIgnored)
{
    settings.setValue("CombiCreatorSettings/ObjectAreaWidth", 10.0);
    CombiCreatorSettings c;
    c.load(settings);
    EXPECT_FALSE(c.hasObjectArea());
}

TEST_F(SettingsRecordsTest, ReversedGatesAreRepaired)
{
    settings.setValue("RawDataFilterSettings/MinimumSector", 60.0);
    settings.setValue("RawDataFilterSettings/MaximumSector", -60.0);
    RawDataFilterSettings r;
    r.load(settings);
    EXPECT_EQ(r.MinimumSector, -60.0);
    EXPECT_EQ(r.MaximumSector, 60.0);
    EXPECT_EQ(r.MaximumDepth, 300.0);
}

TEST_F(SettingsRecordsTest, OlderStandardDeviationKeyGivesTheConfidence)
{
    settings.setValue("DisplaySettings/MaxSDEV", 0.5);
    DisplaySettings d;
    d.load(settings, true);
    EXPECT_DOUBLE_EQ(d.ConfLevel95, 0.98);
    settings.setValue("DisplaySettings/95ConfLevel", 0.3);
    d.load(settings, true);
    EXPECT_DOUBLE_EQ(d.ConfLevel95, 0.3);
}

TEST(ResultDataFilterSettingsTest, DefaultsFromThePointInterval)
{
    ResultDataFilterSettings r;
    r.setDefaults(0.0);
    EXPECT_DOUBLE_EQ(r.MaxDistance, 1.0);
    EXPECT_DOUBLE_EQ(r.ClipMeanHeightGate, 0.2);
    r.setDefaults(0.5);
    EXPECT_DOUBLE_EQ(r.MaxDistance, 0.5);
    EXPECT_DOUBLE_EQ(r.ClipMeanHeightGate, 0.1);
    DisplaySettings d;
    d.setDefaults(0.4);
    EXPECT_DOUBLE_EQ(d.CellSize, 0.4);
    EXPECT_DOUBLE_EQ(d.ConfLevel95, 0.08);
}

TEST_F(SettingsRecordsTest, RecentFilesNeedTheirCount)
{
    const QString project = dir.filePath("Harbour.prj");
    QFile(project).open(QIODevice::WriteOnly);
    settings.setValue("ProgramSettings/RecentFile1", project);
    ProgramSettings p;
    p.load(settings);
    EXPECT_TRUE(p.recentFiles().isEmpty());
    settings.setValue("ProgramSettings/RecentFileCount", 2);
    settings.setValue("ProgramSettings/RecentFile2", dir.filePath("gone.prj"));
    p.load(settings);
    EXPECT_EQ(p.recentFiles(), QStringList { project });
}

TEST(ProgramSettingsTest, RecentListKeepsEachPathOnceAtItsLatestPlace)
{
    ProgramSettings p;
    p.addRecentFile("C:\\survey\\a.prj");
    p.addRecentFile("C:/survey/b.prj");
    p.addRecentFile("C:/survey/A.prj");
    p.addRecentFile("C:/survey/a.prj");
    EXPECT_EQ(p.recentFiles(), (QStringList { "C:/survey/b.prj", "C:/survey/A.prj", "C:/survey/a.prj" }));

    ProgramSettings full;
    for (int i = 1; i <= 30; ++i)
        full.addRecentFile(QString("p%1.prj").arg(i));
    EXPECT_EQ(full.recentFiles().size(), 30);
    full.addRecentFile("p31.prj");
    EXPECT_EQ(full.recentFiles().first(), "p2.prj");
    // Adding one already there drops the oldest first, then the earlier copy.
    full.addRecentFile("p10.prj");
    EXPECT_EQ(full.recentFiles().size(), 29);
    EXPECT_EQ(full.recentFiles().first(), "p3.prj");
    EXPECT_EQ(full.recentFiles().last(), "p10.prj");
}

} // namespace
