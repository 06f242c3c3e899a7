/*
 * Checks how the processing settings behave when stored, loaded, converted to a map and described.
 * Most of the storage tests start from one record with many values off their defaults, so that a
 * lost or overwritten value shows up in a comparison. The stores are INI files in a temporary
 * folder that each test gets anew and that goes away with it.
 */
#include "mbeproc/MbeProcSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::MbeProc;

namespace {

class MbeProcSettingsTest : public ::testing::Test
{
protected:
    // Without a folder no store could be written, so the test stops here and its body does not
    // run.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // QSettings cannot be copied or moved, so the object has to be built in the return statement
    // itself; a named local would not compile.
    QSettings store(const char *name)
    {
        return QSettings(folder.filePath(QString::fromLatin1(name)), QSettings::IniFormat);
    }
    // Builds a new record on each call, so a test can alter one and still compare it with a
    // second, untouched one.
    static MbeProcSettings changed()
    {
        MbeProcSettings s;
        s.useOneCore = true;
        s.prefix = QStringLiteral("P_");
        s.usePrefix = true;
        s.classification = 7;
        s.splitResultSizeMB = 512;
        s.configFile = QStringLiteral("/data/vessel.xml");
        s.trajectory.mode = 2;
        s.trajectory.file = QStringLiteral("/data/nav.sbet");
        // -1.25, like 250.5 below, has an exact binary form, so the equality checks need no
        // tolerance.
        s.trajectory.offsetDown = -1.25;
        s.trajectory.limitUpdateRate = 20.0;
        s.trajectory.importSettings = { { QStringLiteral("Leap"), 18 },
            { QStringLiteral("Week"), QStringLiteral("2291") } };
        s.soundVelocity.source = 4;
        s.soundVelocity.advancedMode = 1;
        s.soundVelocity.file = QStringLiteral("/svp/season.svp");
        s.soundVelocity.maxRange = 250.5;
        return s;
    }
    QTemporaryDir folder;
};

} // namespace

// A load that finds nothing must change nothing. The record starts from changed values because,
// with defaults, an unwanted reset would go unnoticed.
TEST_F(MbeProcSettingsTest, DefaultsAndEmptyStores)
{
    MbeProcSettings s = changed();
    QSettings empty = store("empty.ini");
    EXPECT_FALSE(s.load(empty));
    EXPECT_EQ(s, changed());
    // The parts are also loaded directly, since each has its own check for its marker key.
    EXPECT_FALSE(s.trajectory.load(empty));
    EXPECT_FALSE(s.soundVelocity.load(empty));
    EXPECT_EQ(s, changed());

    const MbeProcSettings d;
    EXPECT_EQ(d.soundVelocity.source, 1);
    EXPECT_EQ(d.soundVelocity.advancedMode, 3);
    EXPECT_TRUE(d.soundVelocity.isTimeInterpolated());
    EXPECT_EQ(d.soundVelocity.timeGateBefore, 10.0);
    EXPECT_EQ(d.soundVelocity.maxRange, 10000.0);
    EXPECT_EQ(d.trajectory.limitUpdateRate, 50.0);
    s.reset();
    EXPECT_EQ(s, d);
}

TEST_F(MbeProcSettingsTest, MissingKeys)
{
    QSettings partial = store("partial.ini");
    // A slash in a key stands for a group, so these three lines write what nested beginGroup calls
    // would read.
    partial.setValue(QStringLiteral("MbeProcSettings/UseOneCore"), true);
    partial.setValue(QStringLiteral("MbeProcSettings/SVP/Source"), 2);
    partial.setValue(QStringLiteral("MbeProcSettings/Trajectory/Mode"), 0);
    MbeProcSettings s = changed();
    ASSERT_TRUE(s.load(partial));
    // The record's own keys keep their values, the parts' missing keys read as nothing.
    EXPECT_EQ(s.prefix, QStringLiteral("P_"));
    // The SVP group has only its marker key, so the source becomes 2 while the gate reads 0.0
    // instead of the default 10.0, and the mode 0 instead of 3.
    EXPECT_EQ(s.soundVelocity.source, 2);
    EXPECT_EQ(s.soundVelocity.timeGateBefore, 0.0);
    EXPECT_EQ(s.soundVelocity.advancedMode, 0);
    // This is the fallback for a missing rate; the record held 20.0 before the load.
    EXPECT_EQ(s.trajectory.limitUpdateRate, 50.0);
    EXPECT_EQ(s.trajectory.offsetDown, 0.0);
    // Import options not in the store stay.
    EXPECT_EQ(s.trajectory.importSettings.size(), 2);
}

// Pins the key names themselves, which a round trip alone cannot do: a name changed in both load
// and save would still pass it, but values stored earlier would no longer be found.
TEST_F(MbeProcSettingsTest, SaveLayout)
{
    QSettings out = store("out.ini");
    changed().save(out);
    out.sync();
    EXPECT_EQ(out.value(QStringLiteral("MbeProcSettings/SVP/File")).toString(),
        QStringLiteral("/svp/season.svp"));
    EXPECT_EQ(out.value(QStringLiteral("MbeProcSettings/Trajectory/OffsetLocation-Dwn")).toDouble(),
        -1.25);
    EXPECT_EQ(
        out.value(QStringLiteral("MbeProcSettings/Trajectory/ImportSettings/Leap")).toInt(), 18);
    EXPECT_EQ(out.value(QStringLiteral("MbeProcSettings/SplitResultsizeMB")).toInt(), 512);
    // Only the key's presence is checked here, as changed() sets no value for it.
    EXPECT_TRUE(out.value(QStringLiteral("MbeProcSettings/CopyTvlRaw")).isValid());
    MbeProcSettings back;
    ASSERT_TRUE(back.load(out));
    EXPECT_EQ(back, changed());
}

// The map uses the same key paths as the store, but without the leading "MbeProcSettings/".
TEST_F(MbeProcSettingsTest, VariantMapRoundTrip)
{
    const QVariantMap map = changed().toVariantMap();
    EXPECT_EQ(map.value(QStringLiteral("SVP/Source")).toInt(), 4);
    EXPECT_EQ(map.value(QStringLiteral("Trajectory/ImportSettings/Week")).toString(),
        QStringLiteral("2291"));
    EXPECT_EQ(map.value(QStringLiteral("UseOneCore")).toBool(), true);
    EXPECT_FALSE(map.contains(QStringLiteral("MbeProcSettings/UseOneCore")));
    MbeProcSettings other;
    ASSERT_TRUE(other.fromVariantMap(map));
    EXPECT_EQ(other, changed());
    // An empty map is refused, just as an empty store is.
    EXPECT_FALSE(other.fromVariantMap({}));
}

TEST_F(MbeProcSettingsTest, DescriptionsAndValidity)
{
    SVPSettings svp;
    svp.file = QStringLiteral("/any/where/season.svp");
    struct Row
    {
        int mode;
        const char *text;
    };
    // The last two rows lie on either side of the mode table and expect an empty text without the
    // file name.
    const Row rows[] = { { 0, "<not set>" }, { 1, "Closest In Time,season.svp" },
        { 2, "Closest In Time, Older,season.svp" }, { 3, "Time Interpolated,season.svp" },
        { 4, "Closest In Range,season.svp" }, { 5, "" }, { -1, "" } };
    for (const Row &row : rows) {
        svp.advancedMode = row.mode;
        // The mode is added to the failure message, as the line number is the same for every row.
        EXPECT_EQ(svp.description(), QString::fromLatin1(row.text)) << row.mode;
    }

    TrajectorySettings trajectory;
    // A new object has mode 0 and an empty path, and is valid without any file.
    EXPECT_TRUE(trajectory.isValid());
    trajectory.mode = 2;
    trajectory.file = folder.filePath(QStringLiteral("missing.sbet"));
    EXPECT_FALSE(trajectory.isValid());
    // An empty file is enough, because isValid looks at existence and not at content.
    QFile file(trajectory.file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(trajectory.isValid());

    MbeProcSettings s;
    s.setLogFolder(QStringLiteral("/logs"));
    // Only the folder and the ending are checked; what stands between them is left open.
    EXPECT_TRUE(s.logFile.startsWith(QStringLiteral("/logs/")));
    EXPECT_TRUE(s.logFile.endsWith(QStringLiteral("_RawProcessingLog.txt")))
        << s.logFile.toStdString();
}
