/*
 * Checks how GlobalSettings and its nested set-ups are stored in QSettings, read back, compared
 * and reset. The storage tests work on an INI file in a temporary folder that is new for each
 * test. A shared table of single-field changes feeds both the save and load test and the
 * comparison test, so a field forgotten in either place shows up. Other tests cover keys of an
 * older layout, the rule for splitting files by size, and colour maps, which take part in
 * comparison but are not stored.
 */
#include "acquisition/settings/GlobalSettings.h"
#include "data/ItemId.h"

#include <QDataStream>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Tvl::OrvixShared::GlobalSettings;

namespace {

class GlobalSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so settings() is not called
        // while m_settings is still null.
        ASSERT_TRUE(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(
            m_dir.filePath(QStringLiteral("Global.ini")), QSettings::IniFormat);
    }

    QSettings &settings() { return *m_settings; }

private:
    // Declared before m_settings and therefore destroyed after it. QSettings writes pending
    // changes in its destructor, and the folder must still exist then.
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

using Change = std::function<void(GlobalSettings &)>;

// One named change to a record. The name serves only to tell which entry failed.
struct FieldChange
{
    const char *field;
    Change change;
};

// One change away from the default for every stored field.
const std::vector<FieldChange> &fieldChanges()
{
    // Each entry must give a value that differs from the default, or the comparison test fails for
    // it. The entries are also applied one after another to a single record, so none may undo
    // another; those for the same nested set-up touch different members. A new stored field needs
    // an entry here to be covered by both tests.
    static const std::vector<FieldChange> changes = {
        { "ProjectFolder", [](GlobalSettings &s) { s.ProjectFolder = QStringLiteral("/p"); } },
        { "LastSurveyConfiguration",
            [](GlobalSettings &s) { s.LastSurveyConfiguration = QStringLiteral("/c.xml"); } },
        { "OnlineOnStartup", [](GlobalSettings &s) { s.OnlineOnStartup = true; } },
        { "HideWhenMinimized", [](GlobalSettings &s) { s.HideWhenMinimized = true; } },
        { "AlwaysOnTop", [](GlobalSettings &s) { s.AlwaysOnTop = true; } },
        { "DisplaysReadOnly", [](GlobalSettings &s) { s.DisplaysReadOnly = true; } },
        { "DisplayUpdateRate", [](GlobalSettings &s) { s.DisplayUpdateRate = 0.25; } },
        { "SteeredLocationID", [](GlobalSettings &s) { s.SteeredLocationID = 30001; } },
        { "GridFileName", [](GlobalSettings &s) { s.GridFileName = QStringLiteral("g.grd"); } },
        { "GridUpdateMode", [](GlobalSettings &s) { s.GridUpdateMode = 2; } },
        { "DefaultGridCellSize", [](GlobalSettings &s) { s.DefaultGridCellSize = 0.5; } },
        { "DredgeGridUpdateMode", [](GlobalSettings &s) { s.DredgeGridUpdateMode = 0; } },
        { "GeoLocators", [](GlobalSettings &s) { s.GeoLocators = QStringLiteral("geo.csv"); } },
        { "LogFileNameFormat",
            [](GlobalSettings &s) { s.LogFileNameFormat = QStringLiteral("%L_%D"); } },
        { "SplitSizeMethod", [](GlobalSettings &s) { s.SplitSizeMethod = 1; } },
        { "SplitSizeMB", [](GlobalSettings &s) { s.SplitSizeMB = 4096; } },
        { "SequenceNrMode", [](GlobalSettings &s) { s.SequenceNrMode = 0; } },
        { "AutoLineSelect", [](GlobalSettings &s) { s.AutoLineSelect = 2; } },
        { "AutoLineBearing", [](GlobalSettings &s) { s.AutoLineBearing = 0; } },
        { "AutoLineSelectIncrement", [](GlobalSettings &s) { s.AutoLineSelectIncrement = -1; } },
        { "BackgroundColor", [](GlobalSettings &s) { s.BackgroundColor = QColor(10, 20, 30); } },
        { "ToolbarHeight", [](GlobalSettings &s) { s.ToolbarHeight = 64; } },
        { "AutoGridSave", [](GlobalSettings &s) { s.AutoGridSave = true; } },
        { "AutoGridSaveInterval", [](GlobalSettings &s) { s.AutoGridSaveInterval = 60; } },
        { "AllowSingleInstance", [](GlobalSettings &s) { s.AllowSingleInstance = false; } },
        { "RanvelOnStartup", [](GlobalSettings &s) { s.RanvelOnStartup = true; } },
        { "Remoting", [](GlobalSettings &s) { s.Remoting.role = 1; } },
        { "GridFillSetup", [](GlobalSettings &s) { s.GridFill.synchronise({ 3 }, {}, false); } },
        { "ASCIILogWriterSetup", [](GlobalSettings &s) { s.ASCIILogWriter.Mode = 3; } },
        { "ASCIILogWriterSetup period",
            [](GlobalSettings &s) { s.ASCIILogWriter.periodBased.PeriodBasedTimePeriod = 600; } },
        { "AutoLineCreationSetup", [](GlobalSettings &s) { s.AutoLineCreation.Direction = 45; } },
        { "AutoLineCreationSetup transit",
            [](GlobalSettings &s) { s.AutoLineCreation.TransitExtension = 2.5; } },
        { "DelayedHeaveIsEnabled",
            [](GlobalSettings &s) { s.DelayedHeave.DelayedHeaveIsEnabled = true; } },
        { "DelayedHeaveSplitInterval",
            [](GlobalSettings &s) { s.DelayedHeave.DelayedHeaveSplitInterval = 3600.0; } },
        { "DelayedHeaveSplitMode",
            [](GlobalSettings &s) { s.DelayedHeave.DelayedHeaveSplitMode = 2; } },
        { "ItemFormatting", [](GlobalSettings &s) { s.ItemFormatting.DistanceUnit = 100; } },
        { "ItemFormatting suffix",
            [](GlobalSettings &s) { s.ItemFormatting.AddUnitSuffix = false; } },
    };
    return changes;
}

} // namespace

TEST_F(GlobalSettingsTest, EmptyStoreGivesTheDefaultRecord)
{
    // The record starts with values that are not defaults, to show that load puts a default in
    // place of each missing key instead of keeping what was there before.
    GlobalSettings loaded;
    loaded.ProjectFolder = QStringLiteral("/elsewhere");
    loaded.Remoting.port = 1;
    loaded.load(settings());

    EXPECT_EQ(
        loaded.ProjectFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(loaded.LastSurveyConfiguration.isEmpty());
    EXPECT_FALSE(loaded.OnlineOnStartup);
    EXPECT_FALSE(loaded.HideWhenMinimized);
    EXPECT_FALSE(loaded.AlwaysOnTop);
    EXPECT_FALSE(loaded.DisplaysReadOnly);
    EXPECT_EQ(loaded.DisplayUpdateRate, 2.0);
    EXPECT_EQ(loaded.SteeredLocationID, 0);
    EXPECT_TRUE(loaded.GridFileName.isEmpty());
    EXPECT_EQ(loaded.GridUpdateMode, 0);
    EXPECT_EQ(loaded.DefaultGridCellSize, 1.0);
    EXPECT_EQ(loaded.DredgeGridUpdateMode, 1);
    EXPECT_TRUE(loaded.GeoLocators.isEmpty());
    EXPECT_TRUE(loaded.LogFileNameFormat.isEmpty());
    EXPECT_EQ(loaded.SplitSizeMethod, 3);
    EXPECT_EQ(loaded.SplitSizeMB, 100);
    EXPECT_EQ(loaded.SequenceNrMode, 1);
    EXPECT_EQ(loaded.AutoLineSelect, 0);
    EXPECT_EQ(loaded.AutoLineBearing, 1);
    EXPECT_EQ(loaded.AutoLineSelectIncrement, 1);
    EXPECT_EQ(loaded.BackgroundColor, QColor(255, 255, 255));
    EXPECT_EQ(loaded.ToolbarHeight, 40);
    EXPECT_FALSE(loaded.AutoGridSave);
    EXPECT_EQ(loaded.AutoGridSaveInterval, 300);
    EXPECT_TRUE(loaded.AllowSingleInstance);
    EXPECT_FALSE(loaded.RanvelOnStartup);
    EXPECT_EQ(loaded.Remoting.port, 33333);
    // Also covers the fields that are not checked one by one above.
    EXPECT_EQ(loaded, GlobalSettings());
}

TEST_F(GlobalSettingsTest, SaveThenLoadGivesAnEqualRecord)
{
    // All changes pile up in one record, so a field saved under another field's key, or not saved
    // at all, makes the loaded record differ.
    GlobalSettings changed;
    for (const FieldChange &c : fieldChanges())
        c.change(changed);
    changed.Remoting.ip = QStringLiteral("192.168.1.20");
    changed.Remoting.maxRateResDredge = 0;
    changed.save(settings());
    // Writes the pending changes to the file before a second QSettings object opens it.
    settings().sync();

    QSettings reopened(settings().fileName(), QSettings::IniFormat);
    GlobalSettings loaded;
    loaded.load(reopened);
    EXPECT_EQ(loaded, changed);
}

TEST_F(GlobalSettingsTest, SavesEveryStoredKeyAndNoOlderOnes)
{
    // Even a record of defaults must write all its keys, so a key skipped because its value is the
    // default would be missed here.
    GlobalSettings().save(settings());
    // childKeys gives only the keys at the top level. Keys inside a nested set-up show up through
    // their group name, which is checked further down.
    QStringList keys = settings().childKeys();
    keys.sort();
    QStringList expected = {
        "LastSurveyConfiguration",
        "ProjectFolder",
        "OnlineOnStartup",
        "HideWhenMinimized",
        "AlwaysOnTop",
        "DisplaysReadOnly",
        "DisplayUpdateRate",
        "BackgroundColor",
        "ToolbarHeight",
        "GridUpdateMode",
        "GridFileName",
        "DefaultGridCellSize",
        "AutoGridSave",
        "AutoGridSaveInterval",
        "DredgeGridUpdateMode",
        "GeoLocators",
        "LogFileNameFormat",
        "SequenceNrMode",
        "SplitSizeMethod",
        "SplitSizeMB",
        "AutoLineSelect",
        "AutoLineBearing",
        "AutoLineSelectIncrement",
        "SteeredLocationID",
        "AllowSingleInstance",
        "RanvelOnStartup",
        "FixMethod",
        "FixInterval",
        "FixIncrement",
        "ExternalFixSystemID",
        "BeepOnFix",
        "CreateGeoLocator",
        "ResetOnNextFix",
        "NextFixNumber",
        "DelayedHeaveIsEnabled",
        "DelayedHeaveSplitInterval",
        "DelayedHeaveSplitMode",
    };
    // Both lists are sorted, so the order in which they are written here does not matter. The
    // comparison is exact: an additional key fails the test just as a missing one does.
    expected.sort();
    EXPECT_EQ(keys, expected);
    QStringList groups = settings().childGroups();
    groups.sort();
    EXPECT_EQ(groups,
        (QStringList { "ASCIILogWriterSetup", "AutoLineCreationSetup", "AutoLogging",
            "GridFillSetup", "ItemFormatting", "Remoting" }));
}

TEST_F(GlobalSettingsTest, StoredValuesAreReadUnderTheirKeys)
{
    settings().setValue(QStringLiteral("SplitSizeMB"), 250);
    // Given as text, the form in which an INI file holds its values, so load has to convert it to
    // a number. The same goes for the boolean below.
    settings().setValue(QStringLiteral("DisplayUpdateRate"), QStringLiteral("0.5"));
    settings().setValue(QStringLiteral("AllowSingleInstance"), QStringLiteral("false"));
    settings().setValue(QStringLiteral("Remoting/Role"), 2);
    // The nested set-up writes itself under the group name that GlobalSettings reads, so this also
    // ties the two to the same name.
    Tvl::OrvixShared::ItFmt::Setup formatting;
    formatting.AddUnitSuffix = false;
    formatting.DistanceUnit = 103;
    formatting.save(settings(), QStringLiteral("ItemFormatting"));
    GlobalSettings loaded;
    loaded.load(settings());
    // Starts from the defaults, so the comparison also shows that keys absent from the store leave
    // their fields at the default.
    GlobalSettings expected;
    expected.SplitSizeMB = 250;
    expected.DisplayUpdateRate = 0.5;
    expected.AllowSingleInstance = false;
    expected.Remoting.role = 2;
    expected.ItemFormatting = formatting;
    EXPECT_EQ(loaded, expected);
}

TEST_F(GlobalSettingsTest, OlderDisabledGridSystemsGiveTheirNonZeroIds)
{
    // Entries 1 to 3 count. Entry 2 holds 0 and is dropped, which leaves 4 and 7.
    settings().setValue(QStringLiteral("DisabledGridSystemCount"), 3);
    settings().setValue(QStringLiteral("DisabledGridSystem1"), 4);
    settings().setValue(QStringLiteral("DisabledGridSystem2"), 0);
    settings().setValue(QStringLiteral("DisabledGridSystem3"), 7);
    // Beyond the count, or not the decimal form of a number: not read.
    settings().setValue(QStringLiteral("DisabledGridSystem4"), 9);
    settings().setValue(QStringLiteral("DisabledGridSystem01"), 11);
    // Numbering starts at 1, so an entry numbered 0 is left out although it is below the count.
    settings().setValue(QStringLiteral("DisabledGridSystem0"), 12);
    EXPECT_EQ(
        GlobalSettings::readOlderDisabledGridSystems(settings()), (std::set<qint32> { 4, 7 }));
}

TEST_F(GlobalSettingsTest, OlderDisabledGridSystemsWithoutOrWithAHugeCount)
{
    // Without a count no entry is read, even though entry 1 exists.
    settings().setValue(QStringLiteral("DisabledGridSystem1"), 4);
    EXPECT_TRUE(GlobalSettings::readOlderDisabledGridSystems(settings()).empty());

    // The largest 32-bit count must neither overflow nor hide the entry numbered 2000000000.
    // Trying every number up to the count would mean over two billion look-ups, whereas going
    // through the keys that exist finds both entries at once.
    settings().setValue(QStringLiteral("DisabledGridSystemCount"), 2147483647);
    settings().setValue(QStringLiteral("DisabledGridSystem2000000000"), 8);
    EXPECT_EQ(
        GlobalSettings::readOlderDisabledGridSystems(settings()), (std::set<qint32> { 4, 8 }));
}

TEST_F(GlobalSettingsTest, OlderLoggingControlSystemId)
{
    // A missing key reads as 0.
    EXPECT_EQ(GlobalSettings::readOlderLoggingControlSystemId(settings()), 0);
    settings().setValue(QStringLiteral("LoggingControlSystemID"), 4);
    EXPECT_EQ(GlobalSettings::readOlderLoggingControlSystemId(settings()), 4);
}

// Method 1 looks only at the result size, method 2 only at the raw size, and method 3 is due as
// soon as either one reaches the limit. Any other method in the table, such as 0, 4 or -1, is not
// due at any size.
TEST(GlobalSettingsSplitTest, SplitRule)
{
    // The limit is given in units of 1048576 bytes, while the raw and result sizes are in bytes.
    struct Case
    {
        qint32 method;
        qint32 sizeMB;
        qint64 raw;
        qint64 result;
        bool due;
    };
    const qint64 mib100 = 104857600;
    // The shift is done in 64 bits because 2 to the power of 31 does not fit a signed 32-bit
    // integer.
    const qint64 gib2 = qint64(1) << 31;
    // Reaching the limit is enough: 100 MB is 104857600 bytes, which is due, while one byte less
    // is not. The large rows guard the 64-bit arithmetic. A limit of 4096 MB is 2 to the power of
    // 32 bytes and would wrap to 0 in 32 bits, making every size due. A limit of 0 or below means
    // no splitting; a plain comparison would find 0 bytes due at a limit of 0.
    const Case cases[] = {
        { 3, 100, mib100, 0, true },
        { 3, 100, mib100 - 1, 0, false },
        { 3, 100, 0, mib100, true },
        { 3, 100, mib100 - 1, mib100 - 1, false },
        { 1, 100, mib100 * 5, 0, false },
        { 1, 100, 0, mib100, true },
        { 2, 100, mib100, 0, true },
        { 2, 100, 0, mib100 * 5, false },
        { 0, 100, mib100 * 5, mib100 * 5, false },
        { 4, 100, mib100 * 5, mib100 * 5, false },
        { -1, 100, mib100 * 5, mib100 * 5, false },
        { 3, 2048, gib2 - 1, 0, false },
        { 3, 2048, gib2, 0, true },
        { 3, 4096, gib2, 0, false },
        { 3, 2147483647, qint64(2147483647) * 1048576, 0, true },
        { 3, 0, 0, 0, false },
        { 3, -5, mib100, mib100, false },
    };
    for (const Case &c : cases) {
        GlobalSettings s;
        s.SplitSizeMethod = c.method;
        s.SplitSizeMB = c.sizeMB;
        // The rows have no names, so the message repeats the whole input to identify the one that
        // failed.
        EXPECT_EQ(s.isSplitDue(c.raw, c.result), c.due)
            << "method " << c.method << " size " << c.sizeMB << " raw " << c.raw << " result "
            << c.result;
    }
}

TEST(GlobalSettingsCompareTest, EveryFieldTakesPartInTheComparison)
{
    const GlobalSettings base;
    for (const FieldChange &c : fieldChanges()) {
        // A new record for each entry, so that exactly one change separates it from the base. A
        // field left out of the comparison then shows up as two equal records.
        GlobalSettings other;
        c.change(other);
        EXPECT_NE(base, other) << c.field;
        // Checks the equality operator itself, since the line above goes through the inequality
        // operator.
        EXPECT_FALSE(base == other) << c.field;
        const GlobalSettings copy = other;
        EXPECT_EQ(copy, other) << c.field;
        // The record differs from the default at this point, so clear has to reset precisely the
        // field that was changed.
        other.clear();
        EXPECT_EQ(base, other) << c.field;
    }
}

TEST_F(GlobalSettingsTest, ColourMapsCompareButAreNotStored)
{
    GlobalSettings withMaps;
    withMaps.ColorMaps.addBuiltInColorMaps();
    GlobalSettings other = withMaps;
    // The copy has maps of its own, so equality here has to depend on their content.
    EXPECT_EQ(other, withMaps);
    Tvl::View::ColorMapCollection inverted = withMaps.ColorMaps.invertedCopy();
    other.ColorMaps = inverted;
    EXPECT_NE(other, withMaps);
    // The copy is deep: changing it leaves the original alone.
    other = withMaps;
    other.ColorMaps.setUnderflowColorAll(Qt::green);
    // Blue is the colour the map had before the copy was set to green. Shared maps would show
    // green here.
    EXPECT_EQ(withMaps.ColorMaps.findColorMap("Polar")->underflowColor(), QColor(Qt::blue));
    EXPECT_NE(other, withMaps);

    withMaps.save(settings());
    settings().sync();
    QSettings reopened(settings().fileName(), QSettings::IniFormat);
    GlobalSettings loaded;
    loaded.load(reopened);
    // The record was saved with maps, yet none come back.
    EXPECT_TRUE(loaded.ColorMaps.isEmpty());
    // The expected record differs from the saved one only in its cleared maps, so every other
    // field still has to survive the save and load.
    GlobalSettings expected = withMaps;
    expected.ColorMaps.clear();
    EXPECT_EQ(loaded, expected);
}

TEST(GlobalSettingsCompareTest, DataItemWithoutStreamForm)
{
    const GlobalSettings s;
    EXPECT_EQ(s.getKind(), 500);
    EXPECT_EQ(s.getTime(), 0.0);
    EXPECT_TRUE(s.isValid());
    std::vector<Tvl::Data::ItemId> ids;
    EXPECT_FALSE(s.getItemIds(ids));

    // Stays empty because a refused write must not leave part of a record behind. Reading is
    // refused as well.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    EXPECT_FALSE(s.writeToStream(out));
    EXPECT_TRUE(bytes.isEmpty());
    QDataStream in(bytes);
    GlobalSettings read;
    EXPECT_FALSE(read.readFromStream(in));
}

using Tvl::OrvixShared::AutoLineCreationSetup;
using Tvl::OrvixShared::DelayedHeaveSetup;

// The Direction key decides whether the group counts as stored. Without it load returns false and
// ignores even the overlap of 55 that is present. Once Direction is there, the same 55 is read,
// and MaxVertexCount, which has no key, falls back to its default of 20.
TEST_F(GlobalSettingsTest, AutoLineCreationWithoutDirectionKeepsItsDefaults)
{
    settings().setValue(QStringLiteral("AutoLineCreationSetup/OverlapPercentage"), 55);
    AutoLineCreationSetup setup;
    EXPECT_FALSE(setup.load(settings(), QStringLiteral("AutoLineCreationSetup")));
    EXPECT_EQ(setup, AutoLineCreationSetup::defaults());
    settings().setValue(QStringLiteral("AutoLineCreationSetup/Direction"), 180);
    EXPECT_TRUE(setup.load(settings(), QStringLiteral("AutoLineCreationSetup")));
    EXPECT_EQ(setup.Direction, 180);
    EXPECT_EQ(setup.OverlapPercentage, 55);
    EXPECT_EQ(setup.MaxVertexCount, 20);
}

TEST_F(GlobalSettingsTest, DelayedHeaveKeysAndComparison)
{
    DelayedHeaveSetup changed;
    changed.DelayedHeaveSplitInterval = 600.0;
    EXPECT_NE(changed, DelayedHeaveSetup::defaults());
    // Takes no group name: these keys lie at the top level beside those of GlobalSettings, so
    // their names must not clash with them.
    changed.save(settings());
    EXPECT_EQ(settings().value(QStringLiteral("DelayedHeaveSplitInterval")).toDouble(), 600.0);
    DelayedHeaveSetup read;
    read.load(settings());
    EXPECT_EQ(read, changed);
}

TEST_F(GlobalSettingsTest, WithoutFillCountTheOlderDisabledSystemsAreConverted)
{
    // This fill entry has no count beside it and is therefore ignored. System 5 must not appear in
    // the result.
    settings().setValue(QStringLiteral("GridFillSetup/FillLayer0IDValue"), 5);
    settings().setValue(QStringLiteral("DisabledGridSystemCount"), 1);
    settings().setValue(QStringLiteral("DisabledGridSystem1"), 4);
    GlobalSettings loaded;
    loaded.load(settings());
    // Fatal on failure, because the next line reads the first entry.
    ASSERT_EQ(loaded.GridFill.entries().size(), 1);
    EXPECT_EQ(loaded.GridFill.entries()[0].IDValue.toInt(), 4);
    // The converted system keeps an entry, but with layer -1, so it fills no layer.
    EXPECT_EQ(loaded.GridFill.layerIndexOf(4, 0), -1);
}
