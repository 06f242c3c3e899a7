#include "view/colormaps/ColorMapCollection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

using Tvl::View::ColorMap;
using Tvl::View::ColorMapCollection;

namespace {

const QStringList kBuiltInNames = {"ALA_carte_1", "ALA_carte_2", "Deep-Ara", "Deep-Chic", "Default",
    "Geo", "Grayscale", "Grayscale-Inverted", "Polar", "Spectrum", "Thermal", "WaterColumn"};

ColorMap namedMap(const QString &name, const QColor &top)
{
    ColorMap map;
    map.reset();
    map.setName(name);
    map.setColorStopAt(0.0, Qt::black);
    map.setColorStopAt(1.0, top);
    return map;
}

void writeMap(const QString &path, const QColor &top)
{
    ASSERT_TRUE(namedMap(QString(), top).writeXml(path));
}

} // namespace

TEST(ColorMapCollectionTest, SeedingAnEmptyFolderWritesTheBuiltIns)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Settings/ColorScales");
    ColorMapCollection maps;
    EXPECT_EQ(maps.loadFolder(folder, true), 12);
    EXPECT_EQ(maps.names(), kBuiltInNames);
    EXPECT_EQ(maps.folder(), folder);
    EXPECT_GT(maps.newestFileTime(), 0.0);
    QStringList files = QDir(folder).entryList({"*.xml"}, QDir::Files, QDir::Name);
    QStringList expectedFiles;
    for (const QString &name : kBuiltInNames)
        expectedFiles << name + ".xml";
    files.sort();
    expectedFiles.sort();
    EXPECT_EQ(files, expectedFiles);
    // The file format keeps two decimals.
    EXPECT_TRUE(maps.findColorMap("WaterColumn")->stops.hasValue(0.01));
}

TEST(ColorMapCollectionTest, SeedingKeepsEditedAndRestoresDeletedMaps)
{
    QTemporaryDir dir;
    ColorMapCollection maps;
    maps.loadFolder(dir.path(), true);
    writeMap(dir.filePath("Polar.xml"), Qt::green);
    ASSERT_TRUE(QFile::remove(dir.filePath("Thermal.xml")));

    EXPECT_EQ(maps.loadFolder(dir.path(), true), 12);
    EXPECT_EQ(maps.findColorMap("Polar")->stops.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Thermal.xml")));
    EXPECT_EQ(maps.findColorMap("Thermal")->stops.size(), 6u);
}

TEST(ColorMapCollectionTest, WithoutSeedOnlyTheFiles)
{
    QTemporaryDir dir;
    ColorMapCollection maps;
    EXPECT_EQ(maps.loadFolder(dir.filePath("none"), false), 0);
    EXPECT_EQ(maps.folder(), dir.filePath("none"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none")));

    const ColorMapCollection missing(dir.filePath("none"));
    EXPECT_TRUE(missing.folder().isEmpty());
    EXPECT_EQ(missing.newestFileTime(), 0.0);
}

TEST(ColorMapCollectionTest, LaterFileOfOneNameWins)
{
    QTemporaryDir dir;
    writeMap(dir.filePath("Depth.old.xml"), Qt::red);
    writeMap(dir.filePath("Depth.xml"), Qt::green);
    QFile bad(dir.filePath("Bad.xml"));
    bad.open(QIODevice::WriteOnly);
    bad.write("not xml");
    bad.close();

    const ColorMapCollection maps(dir.path());
    EXPECT_EQ(maps.names(), QStringList({"Depth"}));
    EXPECT_EQ(maps.findColorMap("Depth")->stops.front().color, QColor(Qt::green));
}

TEST(ColorMapCollectionTest, LookupByName)
{
    ColorMapCollection maps;
    EXPECT_EQ(maps.colorMapByName("Polar").name(), "Default");
    maps.addBuiltInColorMaps();
    EXPECT_EQ(maps.count(), 12);
    EXPECT_EQ(maps.findColorMap("GreenRed"), nullptr);
    EXPECT_EQ(maps.findColorMap("polar"), nullptr);
    EXPECT_EQ(maps.colorMapByName("Nothing").name(), "ALA_carte_1");
    EXPECT_TRUE(maps.colorMapByName("Polar", true).isInverted());
    EXPECT_FALSE(maps.findColorMap("Polar")->isInverted());
    EXPECT_FALSE(maps.addBuiltIn(101));
    EXPECT_TRUE(maps.addBuiltIn(104));
    EXPECT_EQ(maps.count(), 13);
}

TEST(ColorMapCollectionTest, AllMapsChangeTogether)
{
    ColorMapCollection maps;
    maps.addBuiltInColorMaps();
    maps.setUnderflowColorAll(Qt::gray);
    maps.setOverflowColorAll(Qt::cyan);
    for (const ColorMap &map : maps.maps()) {
        EXPECT_EQ(map.underflowColor(), QColor(Qt::gray));
        EXPECT_EQ(map.overflowColor(), QColor(Qt::cyan));
    }
    const ColorMapCollection inverted = maps.invertedCopy();
    EXPECT_TRUE(inverted.findColorMap("Geo")->isInverted());
    EXPECT_EQ(inverted.newestFileTime(), 0.0);
    const QList<QImage> images = maps.gradientImages(20, 4);
    ASSERT_EQ(images.size(), 12);
    EXPECT_EQ(images[0].size(), QSize(20, 4));
}

TEST(ColorMapCollectionTest, ReloadOnlyWhenChanged)
{
    QTemporaryDir dir;
    ColorMapCollection maps;
    EXPECT_FALSE(maps.reload(false));
    maps.loadFolder(dir.path(), true);
    const ColorMapCollection before = maps;
    EXPECT_TRUE(maps.reload(true));
    EXPECT_EQ(maps, before);

    // File times have whole-second resolution on some file systems.
    QThread::msleep(1100);
    writeMap(dir.filePath("Added.xml"), Qt::red);
    EXPECT_TRUE(maps.reload(true));
    EXPECT_EQ(maps.count(), 13);
    EXPECT_NE(maps, before);
}

TEST(ColorMapCollectionTest, SavingNamesFilesSafely)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("ColorScales");
    QDir().mkpath(folder);
    ColorMapCollection empty;
    EXPECT_TRUE(empty.saveToFolder(folder));
    EXPECT_TRUE(empty.folder().isEmpty());

    ColorMapCollection maps;
    maps.insert(namedMap(QString(), Qt::green));
    maps.insert(namedMap("../escape", Qt::blue));
    maps.insert(namedMap("Depth", Qt::red));
    maps.insert(namedMap("depth", Qt::yellow));
    ASSERT_EQ(maps.count(), 4);
    EXPECT_TRUE(maps.saveToFolder(folder));
    EXPECT_EQ(maps.folder(), folder);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("escape.xml")));
    EXPECT_TRUE(QFileInfo::exists(folder + "/..escape.xml"));

    // "..escape.xml" is a hidden file, which a folder listing leaves out.
    const ColorMapCollection back(folder);
    EXPECT_EQ(back.names(), QStringList({"Depth", "Unnamed", "depth"}));
    EXPECT_EQ(back.findColorMap("depth")->stops.front().color, QColor(Qt::yellow));
}

TEST(ColorMapCollectionTest, SavingReportsUnwritableFiles)
{
    QTemporaryDir dir;
    ColorMapCollection maps;
    maps.insert(namedMap("a", Qt::red));
    EXPECT_FALSE(maps.saveToFolder(dir.filePath("missing")));
    EXPECT_TRUE(maps.folder().isEmpty());
}
