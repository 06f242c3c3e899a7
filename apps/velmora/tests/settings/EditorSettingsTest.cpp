/*
 * Checks how EditorSettings loads from and saves to a QSettings object, using an INI file in a
 * temporary folder. An empty file must give the defaults, the list of accepted qualities must be
 * read loosely and written in one form, and a full set of values must come back equal. The writing
 * QSettings objects live in their own blocks, so their content is on disk before another object
 * reads the file.
 */
#include "settings/EditorSettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EditorSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_F(EditorSettingsTest, EmptyFileGivesDefaults)
{
    QSettings s(dir.filePath(QStringLiteral("v.ini")), QSettings::IniFormat);
    EditorSettings e;
    // These two fields are set to other values first, so the test shows that load replaces what is
    // there when a key is missing.
    e.lastFolder = QStringLiteral("/elsewhere");
    e.maxTimeGap = 1.0;
    e.load(s);
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(e.lastFolder, docs);
    EXPECT_EQ(e.lastRawFolder, docs);
    EXPECT_EQ(e.projectFolder, docs);
    EXPECT_EQ(e.cursorMode, 0);
    EXPECT_EQ(e.selectionMode, 2);
    EXPECT_EQ(e.mapServiceId, 2);
    EXPECT_EQ(e.maxVertexCount, 50000u);
    EXPECT_FALSE(e.splitOnTimeGap);
    EXPECT_EQ(e.maxTimeGap, 5.0);
    EXPECT_EQ(e.vtideAcceptedQuality, (std::set<int32_t> { 4 }));
    EXPECT_EQ(e.vtideFilterPeriod, 30.0);
    EXPECT_TRUE(e.surveyConfigFile.isEmpty());
}

TEST_F(EditorSettingsTest, AcceptedQualityReadsAnySeparatorAndWritesCommas)
{
    const QString path = dir.filePath(QStringLiteral("v.ini"));
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("VTide_AcceptedQI"), QStringLiteral("4, 5 2"));
    }
    EditorSettings e;
    {
        QSettings s(path, QSettings::IniFormat);
        e.load(s);
    }
    // The comma, the blank and the two together all separate numbers. The set sorts them, which is
    // why save writes 2,4,5 and not the order of the file.
    EXPECT_EQ(e.vtideAcceptedQuality, (std::set<int32_t> { 2, 4, 5 }));
    {
        QSettings s(path, QSettings::IniFormat);
        e.save(s);
    }
    QSettings s(path, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("VTide_AcceptedQI")).toString(), QStringLiteral("2,4,5"));
}

TEST_F(EditorSettingsTest, RoundTripKeepsEveryStoredField)
{
    const QString path = dir.filePath(QStringLiteral("v.ini"));
    EditorSettings e;
    e.projectFolder = QStringLiteral("/p");
    e.surveyConfigFile = QStringLiteral("/c.tvlcfg");
    e.selectedVehicleId = 3;
    e.lastFolder = QStringLiteral("/l");
    e.lastRawFolder = QStringLiteral("/r");
    e.vtideAcceptedQuality = { 1, 2, 3 };
    e.vtideFilterPeriod = 12.5;
    e.splitOnFileId = false;
    e.splitOnVertexCount = false;
    e.splitOnTimeGap = true;
    // Larger than 2^32 = 4294967296, so a count cut to 32 bits on the way would not come back
    // equal.
    e.maxVertexCount = 6000000000ull;
    e.maxTimeGap = 2.5;
    e.cursorMode = 5;
    e.selectionMode = 3;
    e.mapServiceId = 0;
    {
        QSettings s(path, QSettings::IniFormat);
        e.save(s);
    }
    QSettings s(path, QSettings::IniFormat);
    EditorSettings back;
    back.load(s);
    // Compares the whole objects, so a field that is saved but not loaded, or the reverse, shows
    // up when its value here differs from the default.
    EXPECT_EQ(back, e);
}
