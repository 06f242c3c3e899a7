/*
 * Checks the chart catalogue in memory and on disk, and the display settings' conversion to and
 * from a variant map. Catalogues are built by hand from folder paths and made-up cell entries, so
 * no chart file is read. The tests that read the catalogue from its global file first create an
 * EncTestSettings, which moves that file into a scratch folder. The last test hands the save
 * function to a helper that runs it against full disks.
 */
#include "EncTestSettings.h"

#include "testing/FullDisk.h"
#include "viewlayers/enc/EncCatalog.h"
#include "viewlayers/enc/EncDisplaySettings.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace Tvl::Enc;

namespace {

// The bounds are given as left, top, right, bottom, so the north edge 55 comes before the south
// edge 54. No usage band is set here.
EncCellEntry entry(const QString &id, const QString &file)
{
    EncCellEntry e;
    e.id = id;
    e.fileName = file;
    e.modificationTime = 100.0;
    e.bounds = Tvl::Math::Rect2D(10.0, 55.0, 11.0, 54.0);
    return e;
}

} // namespace

TEST(EncCatalog, SummaryTextAndHashOfEmptyAndFilledCatalogues)
{
    EncCatalog catalog;
    EXPECT_EQ(catalog.summaryText(), QString("No Folders defined."));
    EXPECT_EQ(encFolderHash(catalog), 0u);
    catalog.addFolder("/charts/a", false);
    EXPECT_EQ(catalog.summaryText(), QString("No Cells found in folder(s)."));
    catalog.addFolder("/charts/b", true);
    // Twelve cells under two folders must give exactly these numbers in the summary, and a hash
    // that differs from the 0 of an empty catalogue.
    for (int i = 0; i < 12; ++i)
        catalog.cells[QString("C%1").arg(i)] = entry(QString("C%1").arg(i), QString("/charts/a/C%1.000").arg(i));
    EXPECT_EQ(catalog.summaryText(), QString("Found 12 cells in 2 folder(s)."));
    EXPECT_NE(encFolderHash(catalog), 0u);
}

TEST(EncCatalog, SavedAndReadBackIsKeyedByFileName)
{
    EncTestSettings settingsFolder;
    // Stops before the first save if the scratch folder is not in effect, as the test would
    // otherwise write to the real settings.
    ASSERT_TRUE(settingsFolder.isScratch());
    EncCatalog scanned;
    for (int i = 1; i <= 5; ++i)
        scanned.addFolder(QString("/charts/f%1").arg(i), i % 2 == 0);
    scanned.cells["GB300001"] = entry("GB300001", "/charts/f1/GB300001.000");
    saveEncCatalog(scanned);
    // Saving two folders over five shows that the file is updated, not rewritten: the keys of
    // folder 5 stay behind, yet reading back yields only two folders.
    EncCatalog shorter = scanned;
    shorter.folders.resize(2);
    shorter.folders[0].bounds = Tvl::Math::Rect2D(1.0, 4.0, 3.0, 2.0);
    shorter.folders[0].modificationTime = 12.5;
    saveEncCatalog(shorter);

    QSettings raw(EncCatalog::globalFilePath(), QSettings::IniFormat);
    EXPECT_TRUE(raw.contains("EncFolders/Folder-5-Path"));
    // Folder keys count from 1, so Folder-1 is folders[0]. Its rectangle (1, 4, 3, 2) puts 4 in N
    // and 1 in W.
    EXPECT_EQ(raw.value("EncFolders/Folder-1-N").toDouble(), 4.0);
    EXPECT_EQ(raw.value("EncFolders/Folder-1-W").toDouble(), 1.0);

    EncCatalog read(true);
    ASSERT_EQ(read.folders.size(), 2u);
    EXPECT_EQ(read.folders[0], shorter.folders[0]);
    EXPECT_TRUE(read.folders[1].includeSubfolders);
    // Cells were stored under their id but come back under their file name. This is why the
    // catalogue read differs from the one saved.
    ASSERT_EQ(read.cells.count("/charts/f1/GB300001.000"), 1u);
    // The band was never set on the entry; 3 is the digit after "GB" in the cell's name.
    EXPECT_EQ(read.cells.at("/charts/f1/GB300001.000").usageBand, 3);
    EXPECT_NE(read, shorter);
    EXPECT_NE(encFolderHash(read), encFolderHash(shorter));
}

TEST(EncCatalog, LoadWithoutFileAnswersFalse)
{
    // A fresh scratch folder guarantees that there is no file to load.
    EncTestSettings settingsFolder;
    EncCatalog catalog;
    EXPECT_FALSE(catalog.load());
    EXPECT_TRUE(catalog.folders.empty());
}

TEST(EncCatalog, FoldersCellsRemovalAndMerge)
{
    EncCatalog catalog;
    catalog.addFolder("/charts/north", false);
    catalog.addFolder("/charts/south", true);
    catalog.cells["A"] = entry("A", "/charts/north/A.000");
    catalog.cells["B"] = entry("B", "/charts/northern/B.000");
    catalog.cells["C"] = entry("C", "/charts/south/deep/C.000");
    // A sibling whose name begins with the folder's belongs to it too.
    EXPECT_EQ(catalog.cellsInFolder("/charts/north").size(), 2u);
    // Paths are normalised before they are compared, so "/./" and a trailing slash do not matter.
    EXPECT_TRUE(catalog.findFolder("/charts/./south/").has_value());
    EXPECT_FALSE(catalog.findFolder("/charts/east").has_value());
    EXPECT_FALSE(catalog.removeFolder("/charts/east"));
    // Takes A and B along, by the same prefix rule, and leaves only C.
    EXPECT_TRUE(catalog.removeFolder("/charts/north"));
    EXPECT_EQ(catalog.folders.size(), 1u);
    EXPECT_EQ(catalog.cells.size(), 1u);

    EncCatalog other;
    other.addFolder("/charts/west", false);
    other.folders[0].bounds = Tvl::Math::Rect2D(5.0, 50.0, 6.0, 49.0);
    EncCellEntry replaced = entry("C", "/elsewhere/C.000");
    other.cells["C"] = replaced;
    other.cells["D"] = entry("D", "/charts/west/D.000");
    // On a clash the existing cell stays: C keeps its old file name, and only D is added.
    catalog.merge(other);
    EXPECT_EQ(catalog.folders.size(), 2u);
    EXPECT_EQ(catalog.cells.at("C").fileName, QString("/charts/south/deep/C.000"));
    EXPECT_EQ(catalog.cells.count("D"), 1u);
    // The result is the rectangle of "west" alone. Cell bounds (10 to 11) do not count, nor does
    // "south", which never got any.
    EXPECT_EQ(catalog.bounds(), Tvl::Math::Rect2D(5.0, 50.0, 6.0, 49.0));
    EXPECT_EQ(catalog.findAnyFolder(other.folders)->path, QString("/charts/west"));
}

TEST(EncDisplaySettings, DefaultsAndPartialMaps)
{
    EncDisplaySettings s;
    // An empty map leaves the defaults in place.
    s.fromVariantMap({});
    EXPECT_TRUE(s.drawSoundings);
    EXPECT_EQ(s.safetyDepth, 7.0);
    EXPECT_EQ(s.graphicsStyle, 5);
    EXPECT_EQ(s.boundaryStyle, 2);
    // As soon as the map holds one key, the missing ones no longer keep their defaults:
    // safetyDepth drops from 7 to 0 and drawSoundings to false, while colorScheme becomes 1.
    s.fromVariantMap({{"MsShallowDepth", 2.0}});
    EXPECT_EQ(s.shallowDepth, 2.0);
    EXPECT_EQ(s.safetyDepth, 0.0);
    EXPECT_FALSE(s.drawSoundings);
    EXPECT_EQ(s.colorScheme, 1);
    EncDisplaySettings changed;
    changed.colorScheme = 3;
    changed.deepDepth = 30.0;
    changed.drawDepthContours = true;
    // Larger than 2147483647, so a detour through a signed 32-bit integer would be noticed.
    changed.folderHash = 4000000000u;
    const QVariantMap map = changed.toVariantMap();
    EXPECT_EQ(map.size(), 10);
    EncDisplaySettings back;
    back.fromVariantMap(map);
    EXPECT_EQ(back.colorScheme, 3);
    EXPECT_EQ(back.deepDepth, 30.0);
    EXPECT_TRUE(back.drawDepthContours);
    EXPECT_EQ(back.folderHash, 4000000000u);
}

TEST(EncCatalog, ASaveOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    EncCatalog catalog;
    // Forty folders make the file larger than one DiskPage, which is checked below along with the
    // last folder's line.
    for (int i = 1; i <= 40; ++i)
        catalog.addFolder(QString("/charts/folder %1").arg(i), i % 2 == 0);
    catalog.cells["GB300001"] = entry("GB300001", "/charts/folder 1/GB300001.000");
    const QByteArray saved = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) { return saveEncCatalog(catalog, path, reason); },
        QStringLiteral("TvlGlobalEncSettings.ini"));
    EXPECT_GT(saved.size(), Tvl::Testing::DiskPage);
    EXPECT_TRUE(saved.contains("Folder-40-Path=/charts/folder 40\n"));
}
