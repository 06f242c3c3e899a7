#include "filter/FilterGroup.h"
#include "filter/DefaultFilterGroups.h"
#include "filter/FilterFactory.h"
#include "filter/FilterGroupCollection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace Tvl::Filter;

namespace {

FilterGroup sampleGroup(const QString &description)
{
    FilterGroup group(description, QStringLiteral("surveyor"));
    group.filterApplication = FilterGroup::ApplyPerFile;
    auto mean = createFilter(18);
    mean->fromVariantMap({ { QStringLiteral("Threshold"), 0.75 },
        { QStringLiteral("NeighborCount"), 2 }, { QStringLiteral("ThresholdMode"), 1 } });
    group.addFilter(mean.get());
    auto reject = createFilter(15);
    reject->enabled = false;
    group.addFilter(reject.get());
    return group;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

} // namespace

TEST(FilterGroupTest, FileLayoutAndRoundTrip)
{
    QTemporaryDir dir;
    FilterGroup group = sampleGroup(QStringLiteral("Mine"));
    const QString path = dir.filePath("Mine.xml");
    ASSERT_TRUE(group.writeXml(path));
    EXPECT_EQ(group.filePath, path);

    QXmlStreamReader xml(readAll(path));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("Tarvelin"));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("Format"));
    EXPECT_EQ(xml.readElementText(), QStringLiteral("PointFilterDefinition"));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("Version"));
    EXPECT_EQ(xml.readElementText(), QStringLiteral("1.0"));
    EXPECT_TRUE(readAll(path).contains(
        "<FilterGroup Description=\"Mine\" Creator=\"surveyor\" FilterApplication=\"2\">"));

    FilterGroup back;
    ASSERT_TRUE(back.readXml(path));
    EXPECT_EQ(back.compare(group), 0);
    ASSERT_EQ(back.filters.size(), 2u);
    EXPECT_FALSE(back.filters[1]->enabled);
    EXPECT_EQ(back.filters[0]->toVariantMap().value(QStringLiteral("Threshold")).toDouble(), 0.75);
    EXPECT_EQ(
        back.describe(), QStringLiteral("Mine\n 1: Clip Mean Height [G:0.75,NB:2] 2: Reject All [DISABLED]"));
}

TEST(FilterGroupTest, CompareAndCopies)
{
    const FilterGroup a = sampleGroup(QStringLiteral("A"));
    FilterGroup b = a;
    EXPECT_EQ(a.compare(b), 0);
    EXPECT_NE(a.filters[0].get(), b.filters[0].get());
    b.description = QStringLiteral("B");
    b.creator = QStringLiteral("other");
    EXPECT_EQ(a.compare(b), FilterGroup::DiffDescription | FilterGroup::DiffCreator);
    b.filters[0]->enabled = false;
    EXPECT_TRUE(a.compare(b) & FilterGroup::DiffFilters);
    const FilterGroup &itself = b;
    b = itself;
    EXPECT_EQ(b.filters.size(), 2u);
    b.swapFilters(0, 5);
    EXPECT_EQ(b.filters[0]->getTypeId(), 18);
    b.swapFilters(0, 1);
    EXPECT_EQ(b.filters[0]->getTypeId(), 15);
    EXPECT_TRUE(b.removeFilter(b.filters[0].get()));
    EXPECT_FALSE(b.removeFilter(nullptr));
    EXPECT_EQ(a.maxBorderCells(false), 2);
    EXPECT_TRUE(a.hasCellFilter());
    EXPECT_FALSE(a.hasPingOnlyFilter()); // the ping-only filter is disabled
}

TEST(FilterGroupTest, UnknownIdsAndMissingEnabled)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("g.xml");
    writeText(path,
        "<?xml version=\"1.0\"?><Tarvelin><Format>PointFilterDefinition</Format>"
        "<FilterGroups><FilterGroup Description=\"g\" Creator=\"c\" FilterApplication=\"1\">"
        "<Filter><ID>99</ID><FilterSettings><Enabled Type=\"bool\" Value=\"true\"/>"
        "</FilterSettings></Filter>"
        "<Filter><ID>11</ID><FilterSettings/></Filter>"
        "</FilterGroup></FilterGroups></Tarvelin>");
    FilterGroup group;
    ASSERT_TRUE(group.readXml(path));
    ASSERT_EQ(group.filters.size(), 1u);
    EXPECT_EQ(group.filters[0]->getTypeId(), 11);
    EXPECT_FALSE(group.filters[0]->enabled);

    writeText(path, "<?xml version=\"1.0\"?><Other><Format>PointFilterDefinition</Format></Other>");
    EXPECT_FALSE(group.readXml(path));
    writeText(path, "<Tarvelin><Format>PointFilterDefinition</Format><broken");
    EXPECT_FALSE(group.readXml(path));

    FilterGroup empty(QStringLiteral("e"), QString());
    ASSERT_TRUE(empty.writeXml(path));
    FilterGroup back;
    EXPECT_TRUE(back.readXml(path));
    EXPECT_TRUE(back.filters.empty());
}

TEST(FilterGroupTest, UnwritableFileIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const FilterGroup group = sampleGroup(QStringLiteral("x"));
    FilterGroup copy = group;
    EXPECT_FALSE(copy.writeXml(dir.filePath("missing/folder/x.xml")));
    EXPECT_TRUE(copy.filePath.isEmpty());
}

TEST(FilterGroupTest, DescriptionsThatCannotNameAFile)
{
    for (const char *bad : { "../evil", "a/b", "a\\b", "..", ".", "a:b", "a*b", "", "trail." })
        EXPECT_FALSE(FilterGroup::isUsableFileName(QString::fromLatin1(bad))) << bad;
    for (const char *good : { "a.b", "Tvl High Detail (Spline)", "Mine" })
        EXPECT_TRUE(FilterGroup::isUsableFileName(QString::fromLatin1(good))) << good;

    QTemporaryDir dir;
    const QString folder = dir.filePath("Filters");
    QDir().mkpath(folder);
    FilterGroupCollection collection;
    collection.add(sampleGroup(QStringLiteral("../escape")));
    collection.add(sampleGroup(QStringLiteral("fine")));
    EXPECT_FALSE(collection.saveToFolder(folder));
    EXPECT_FALSE(QFile::exists(dir.filePath("escape.xml")));
    EXPECT_TRUE(QFile::exists(folder + "/fine.xml"));
}

class FilterFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }
    QTemporaryDir m_home;
};

TEST_F(FilterFolderTest, MissingFolderGetsTheBuiltInGroups)
{
    const QString folder = m_home.filePath("app/Filters");
    FilterGroupCollection collection;
    ASSERT_TRUE(collection.loadOrCreateFolder(folder));
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files,
        QStringList({ "Tvl Coarse.xml", "Tvl Detail.xml", "Tvl High Detail (Spline).xml",
            "Tvl Overlap Fix.xml" }));
    ASSERT_EQ(collection.groups.size(), 4u);
    EXPECT_EQ(collection.groups[0].filters.size(), 4u);
    EXPECT_EQ(collection.groups[0].creator, QStringLiteral("Tarvelin"));
    EXPECT_EQ(collection.maxBorderCells(), 5);

    FilterGroupCollection loaded;
    ASSERT_TRUE(loaded.loadOrCreateFolder(folder));
    ASSERT_EQ(loaded.groups.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(loaded.groups[i].compare(collection.groups[i]), 0) << i;
}

TEST_F(FilterFolderTest, OrphansGoDotsStayAndFileNamesWin)
{
    const QString folder = m_home.filePath("Filters");
    QDir().mkpath(folder);
    writeText(folder + "/Old.XML", "<Tarvelin/>");
    writeText(folder + "/notes.txt", "keep");
    FilterGroupCollection collection;
    collection.add(sampleGroup(QStringLiteral("a.b")));
    ASSERT_TRUE(collection.saveToFolder(folder));
    EXPECT_FALSE(QFile::exists(folder + "/Old.XML"));
    EXPECT_TRUE(QFile::exists(folder + "/notes.txt"));
    EXPECT_TRUE(QFile::exists(folder + "/a.b.xml"));

    // The file name names the group, whatever its attribute says.
    QFile::copy(folder + "/a.b.xml", folder + "/renamed.xml");
    FilterGroupCollection loaded;
    ASSERT_TRUE(loaded.loadFromFolder(folder));
    ASSERT_EQ(loaded.groups.size(), 2u);
    EXPECT_EQ(loaded.groups[0].description, QStringLiteral("a.b"));
    EXPECT_EQ(loaded.groups[1].description, QStringLiteral("renamed"));
}

TEST_F(FilterFolderTest, DeleteFileMovesToTheRecycleBin)
{
    const QString path = m_home.filePath("Gone.xml");
    FilterGroup group = sampleGroup(QStringLiteral("Gone"));
    ASSERT_TRUE(group.writeXml(path));
    EXPECT_TRUE(group.deleteFile());
    EXPECT_FALSE(QFile::exists(path));
    // Nothing there any more: nothing to do.
    EXPECT_TRUE(group.deleteFile());
    EXPECT_TRUE(FilterGroupCollection::filterFolder().endsWith(QStringLiteral("/Filters")));
}

TEST(DefaultFilterGroupsTest, BuiltInGroups)
{
    FilterGroup g;
    createDefaultFilterGroup(g, 0);
    EXPECT_EQ(g.description, QStringLiteral("<empty>"));
    EXPECT_TRUE(g.filters.empty());
    createDefaultFilterGroup(g, 2);
    EXPECT_EQ(g.description, QStringLiteral("Tvl Detail"));
    ASSERT_EQ(g.filters.size(), 4u);
    EXPECT_EQ(g.filters[0]->getTypeId(), 25);
    const QVariantMap cluster = g.filters[0]->toVariantMap();
    EXPECT_TRUE(cluster.value("UseZScale").toBool());
    EXPECT_DOUBLE_EQ(cluster.value("ZScale").toDouble(), 1.5);
    // Settings the group does not change keep the type's defaults.
    EXPECT_EQ(g.filters[3]->toVariantMap().value("ThresholdMode").toInt(), 0);
    EXPECT_EQ(g.filters[3]->toVariantMap().value(QStringLiteral("Threshold")).toDouble(), 0.1);
    EXPECT_EQ(g.filters[3]->getBorderCells(), 1);
    createDefaultFilterGroup(g, 4);
    ASSERT_EQ(g.filters.size(), 1u);
    EXPECT_EQ(g.filters[0]->getTypeId(), 20);
    createDefaultFilterGroup(g, 7);
    EXPECT_TRUE(g.description.isEmpty());
    EXPECT_TRUE(g.filters.empty());
}
