/*
 * Checks how export settings start out and how they travel through an INI file by way of
 * writeSettings and readSettings. The tests write with one object or with plain keys and read with
 * another, so a value can reach the second object through the QSettings store alone. Lists are
 * stored as a count plus keys numbered from 1, and the advanced settings as a subgroup. Reading
 * filters out blank entries and replaces the map, while writing merges into what is already
 * stored.
 */
#include "export/ExportSettings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

using GenericExport::ExportSettings;

namespace {

// GoogleTest builds a new fixture for each test, so each one works in its own temporary folder and
// path() can return a fixed file name without tests seeing each other's keys.
class ExportSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("export.ini")); }
};

} // namespace

TEST_F(ExportSettingsTest, DefaultsAreEmpty)
{
    const ExportSettings settings;
    EXPECT_TRUE(settings.InputFiles.isEmpty());
    EXPECT_FALSE(settings.ExportToSingleFile);
    EXPECT_FALSE(settings.IncludeRunInOut);
    EXPECT_EQ(settings.ExportFormatID, 0);
    EXPECT_TRUE(settings.SelectedDevices.empty());
    EXPECT_TRUE(settings.AdvancedSettings.isEmpty());
}

TEST_F(ExportSettingsTest, WrittenSettingsReadBack)
{
    ExportSettings written;
    written.InputFiles = QStringList { "c:/a/line_001.tvlraw", "c:/a/line_002.tvlraw" };
    written.ExportToSingleFile = true;
    written.ExportConfig = true;
    written.ExportSvp = true;
    written.IncludeRunInOut = true;
    written.ExportPath = "c:/out/all.xtf";
    written.ExportFormatID = ExportSettings::FormatXTF;
    // SelectedDevices is a std::set, so 7 and 3 are iterated as 3, 7, and that order decides the
    // numbered keys checked below.
    written.SelectedDevices = { 7, 3 };
    written.AdvancedSettings.insert("PosSysID", 4);
    {
        // The inner scope destroys the writing QSettings, which flushes its pending changes to the
        // file before the reading one is used.
        QSettings settings(path(), QSettings::IniFormat);
        settings.beginGroup("DiaExportRawPackets");
        written.writeSettings(settings);
    }
    QSettings settings(path(), QSettings::IniFormat);
    // The keys are relative to the current group, so reading must enter the same group as writing
    // or it finds nothing.
    settings.beginGroup("DiaExportRawPackets");
    // Devices are stored in ascending order.
    EXPECT_EQ(settings.value("SelectedDevice1").toInt(), 3);
    EXPECT_EQ(settings.value("SelectedDevice2").toInt(), 7);
    ExportSettings read;
    read.readSettings(settings);
    EXPECT_EQ(read.InputFiles, written.InputFiles);
    EXPECT_TRUE(read.ExportToSingleFile);
    EXPECT_TRUE(read.ExportConfig);
    EXPECT_TRUE(read.ExportSvp);
    EXPECT_TRUE(read.IncludeRunInOut);
    EXPECT_EQ(read.ExportPath, written.ExportPath);
    EXPECT_EQ(read.ExportFormatID, ExportSettings::FormatXTF);
    EXPECT_EQ(read.SelectedDevices, written.SelectedDevices);
    EXPECT_EQ(read.AdvancedSettings.value("PosSysID").toInt(), 4);
}

TEST_F(ExportSettingsTest, EmptyFilesAndDeviceZeroAreDroppedAndOtherFormatsKeysKept)
{
    {
        QSettings settings(path(), QSettings::IniFormat);
        // The count covers the blank second entry too. Reading has to walk all three keys and skip
        // the blank one, which leaves a and c in order.
        settings.setValue("InputFileCount", 3);
        settings.setValue("InputFile1", "a.tvlraw");
        settings.setValue("InputFile2", "");
        settings.setValue("InputFile3", "c.tvlraw");
        settings.setValue("SelectedDeviceCount", 2);
        settings.setValue("SelectedDevice1", 0);
        settings.setValue("SelectedDevice2", 5);
        settings.setValue("AdvancedSettings/AddHeader", true);
        settings.setValue("AdvancedSettings/Stream1/Active", true);
    }
    ExportSettings read;
    // This key is in the object but not in the file, so it shows whether reading clears the map
    // first or merges into it.
    read.AdvancedSettings.insert("Stale", 1);
    QSettings settings(path(), QSettings::IniFormat);
    read.readSettings(settings);
    EXPECT_EQ(read.InputFiles, (QStringList { "a.tvlraw", "c.tvlraw" }));
    EXPECT_EQ(read.SelectedDevices, (std::set<int> { 5 }));
    EXPECT_FALSE(read.AdvancedSettings.contains("Stale"));
    EXPECT_TRUE(read.AdvancedSettings.value("AddHeader").toBool());
    EXPECT_TRUE(read.AdvancedSettings.contains("Stream1/Active"));
}

TEST_F(ExportSettingsTest, AdvancedKeysTheMapNoLongerHasStayInTheFile)
{
    QSettings settings(path(), QSettings::IniFormat);
    ExportSettings first;
    first.AdvancedSettings.insert("AddHeader", true);
    first.writeSettings(settings);
    ExportSettings second;
    second.AdvancedSettings.insert("PosSysID", 2);
    // The second write adds PosSysID without removing AddHeader, so formats sharing one store do
    // not erase each other's keys. The third object therefore reads both.
    second.writeSettings(settings);
    ExportSettings read;
    read.readSettings(settings);
    EXPECT_TRUE(read.AdvancedSettings.contains("AddHeader"));
    EXPECT_TRUE(read.AdvancedSettings.contains("PosSysID"));
}
