#include "util/areas/CadObjectCollection.h"
#include "util/areas/AreaFile.h"
#include "util/areas/TvlGeometryCollection.h"

#include "testing/TestLines.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Util;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Testing::lineOf;

namespace {

CadObject object(const QString &name, std::vector<PolyLine3D> lines)
{
    CadObject o;
    o.name = name;
    o.lines = std::move(lines);
    return o;
}

} // namespace

TEST(CadObject, NewObjectHasBlackStyleAndNoLines)
{
    const CadObject o;
    EXPECT_EQ(o.featureId, 0);
    EXPECT_EQ(o.style.penColor, QColor(Qt::black));
    EXPECT_EQ(o.style.labelColor, QColor(Qt::black));
    EXPECT_TRUE(o.style.labelFont.isEmpty());
    EXPECT_EQ(o.style.labelSize, 0.0);
    EXPECT_EQ(o.style.labelPlacement, 0);
    EXPECT_EQ(o.vertexCount(), 0u);
    EXPECT_EQ(o.centre().x, 0.0);
}

TEST(CadObject, VertexCountIsTheShortestLineAndCentreTheMeanOfAllVertices)
{
    const CadObject o = object(
        QString(), { lineOf({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 } }), lineOf({ { 8, 8, 4 } }) });
    EXPECT_EQ(o.vertexCount(), 1u);
    EXPECT_DOUBLE_EQ(o.centre().x, 4.0);
    EXPECT_DOUBLE_EQ(o.centre().y, 3.0);
    EXPECT_DOUBLE_EQ(o.centre().z, 1.0);
}

TEST(CadObject, DuplicateLinesAreRemovedExactly)
{
    CadObject o = object(QString(),
        { lineOf({ { 0, 0, 0 }, { 1, 1, 1 } }), lineOf({ { 0, 0, 0 }, { 1, 1, 1.0000001 } }),
            lineOf({ { 0, 0, 0 }, { 1, 1, 1 } }), lineOf({ { 0, 0, 0 } }) });
    o.removeDuplicateLines();
    ASSERT_EQ(o.lines.size(), 3u);
    EXPECT_EQ(o.lines[1].at(1).z, 1.0000001);
    EXPECT_EQ(o.lines[2].count(), 1u);
}

class CadAreaFileTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(CadAreaFileTest, ObjectsWithoutLinesWriteAnEmptyFileThatDoesNotRead)
{
    CadObjectCollection source;
    source.objects.push_back(object(QStringLiteral("nothing"), {}));
    ASSERT_TRUE(writeCadObjectsToAreaFile(path("a.bin"), source));
    TvlGeometryCollection areas;
    EXPECT_TRUE(readAreaFile(path("a.bin"), areas));
    EXPECT_TRUE(areas.isEmpty());

    CadObjectCollection target;
    target.objects.push_back(object(QStringLiteral("kept"), {}));
    target.fileTime = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    EXPECT_FALSE(readCadObjectsFromAreaFile(path("a.bin"), target));
    ASSERT_EQ(target.objects.size(), 1u);
    EXPECT_EQ(target.objects[0].name, "kept");
    EXPECT_EQ(target.fileTime.toSecsSinceEpoch(), 1000);
    EXPECT_FALSE(readCadObjectsFromAreaFile(path("missing.bin"), target));
    EXPECT_EQ(target.objects.size(), 1u);
}

TEST_F(CadAreaFileTest, EntriesWithoutVerticesAreSkipped)
{
    TvlGeometryCollection areas;
    GeometryEntry empty;
    empty.name = QStringLiteral("empty");
    areas.append(empty);
    GeometryEntry three;
    three.name = QStringLiteral("three");
    three.color = QColor(0, 255, 0, 128);
    three.id = 8;
    three.selected = true;
    three.line = lineOf({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } });
    areas.append(three);
    ASSERT_TRUE(writeAreaFile(path("a.bin"), areas));

    CadObjectCollection target;
    ASSERT_TRUE(readCadObjectsFromAreaFile(path("a.bin"), target));
    ASSERT_EQ(target.objects.size(), 1u);
    const CadObject &o = target.objects[0];
    EXPECT_EQ(o.name, "three");
    ASSERT_EQ(o.lines.size(), 1u);
    EXPECT_EQ(o.lines[0].count(), 3u);
    // A half-transparent entry colour stays half-transparent.
    EXPECT_EQ(o.style.penColor.rgba(), QColor(0, 255, 0, 128).rgba());
    EXPECT_EQ(o.style.labelColor.rgba(), QColor(0, 255, 0, 128).rgba());
    EXPECT_EQ(o.featureId, 0);
    EXPECT_EQ(target.fileTime, QFileInfo(path("a.bin")).lastModified());

    target.clear();
    EXPECT_TRUE(target.objects.empty());
    EXPECT_TRUE(target.fileTime.isNull());
}

TEST_F(CadAreaFileTest, EachLineBecomesAnOpaqueEntryOfTheObject)
{
    CadObjectCollection source;
    CadObject two = object(
        QStringLiteral("pier"), { lineOf({ { 1, 2, 3 } }), lineOf({ { 4, 5, 6 }, { 7, 8, 9 } }) });
    two.style.penColor = QColor(255, 0, 0, 128);
    two.featureId = 77;
    source.objects.push_back(two);
    ASSERT_TRUE(writeCadObjectsToAreaFile(path("a.bin"), source));

    TvlGeometryCollection areas;
    ASSERT_TRUE(readAreaFile(path("a.bin"), areas));
    ASSERT_EQ(areas.count(), 2u);
    for (const GeometryEntry &entry : areas.entries()) {
        EXPECT_EQ(entry.name, "pier");
        EXPECT_EQ(entry.color.rgba(), qRgba(255, 0, 0, 255));
        EXPECT_EQ(entry.id, 0);
        EXPECT_FALSE(entry.selected);
    }
    EXPECT_EQ(areas.entries()[1].line.count(), 2u);

    CadObjectCollection back;
    ASSERT_TRUE(readCadObjectsFromAreaFile(path("a.bin"), back));
    ASSERT_EQ(back.objects.size(), 2u);
    EXPECT_EQ(back.objects[1].lines[0].at(1).z, 9.0);
}
