#include "shape/BlockShape.h"
#include "shape/ObjShapeReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Gantrel::BlockShape;
using Tvl::Gantrel::ObjShapeReader;

namespace {

// A unit cube, outward normals, corners counter-clockwise seen from outside,
// the sides in the order bottom, top, left, right, fore, aft of the block.
const char *const kCube = "o cube\n"
                          "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                          "vn 0 -1 0\nvn 0 1 0\nvn -1 0 0\nvn 1 0 0\nvn 0 0 1\nvn 0 0 -1\n"
                          "s off\n"
                          "f 1//1 2//1 6//1\nf 1//1 6//1 5//1\n"
                          "f 4//2 8//2 7//2\nf 4//2 7//2 3//2\n"
                          "f 1//3 5//3 8//3\nf 1//3 8//3 4//3\n"
                          "f 2//4 3//4 7//4\nf 2//4 7//4 6//4\n"
                          "f 5//5 6//5 7//5\nf 5//5 7//5 8//5\n"
                          "f 1//6 4//6 3//6\nf 1//6 3//6 2//6\n";

QString writeObj(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

QStringList facetNames(const BlockShape &shape)
{
    return shape.sideNames();
}

} // namespace

TEST(ObjShapeReader, CubeBecomesSixNamedFourCornerSides)
{
    QTemporaryDir dir;
    BlockShape shape;
    ASSERT_TRUE(shape.loadObj(writeObj(dir, QStringLiteral("cube.obj"), kCube)));
    EXPECT_EQ(shape.controlPoints().size(), 8u);
    EXPECT_EQ(facetNames(shape),
        (QStringList{QStringLiteral("Bottom1"), QStringLiteral("Top1"), QStringLiteral("Left1"),
            QStringLiteral("Right1"), QStringLiteral("Fore1"), QStringLiteral("Aft1")}));
    for (const auto &facet : shape.facets()) {
        EXPECT_EQ(facet.pointIds.size(), 4u) << facet.name.toStdString();
        EXPECT_TRUE(facet.isResolved());
    }
    // IDs follow the ascending (Fwd, Stbd, Down) order: Fwd = Z, Stbd = X, Down = -Y.
    const auto &first = shape.controlPoints().at(1);
    EXPECT_DOUBLE_EQ(first.fwd, 0.0);
    EXPECT_DOUBLE_EQ(first.stbd, 0.0);
    EXPECT_DOUBLE_EQ(first.down, -1.0);
    const auto &last = shape.controlPoints().at(8);
    EXPECT_DOUBLE_EQ(last.fwd, 1.0);
    EXPECT_DOUBLE_EQ(last.stbd, 1.0);
    EXPECT_DOUBLE_EQ(last.down, 0.0);

    // The bottom's joined outline: the two triangles (1,2,6) and (1,6,5) of the file.
    const auto &bottom = shape.facets()[0];
    std::vector<std::tuple<double, double, double>> corners;
    for (const auto *p : bottom.points)
        corners.emplace_back(p->fwd, p->stbd, p->down);
    const std::vector<std::tuple<double, double, double>> expected = {
        {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    EXPECT_EQ(corners, expected);
}

TEST(ObjShapeReader, SampledCubeLiesOnItsSides)
{
    QTemporaryDir dir;
    BlockShape shape;
    ASSERT_TRUE(shape.loadObj(writeObj(dir, QStringLiteral("cube.obj"), kCube)));
    shape.sampleFacets(0.25, 0.0);
    ASSERT_FALSE(shape.templatePoints().empty());
    for (const auto &p : shape.templatePoints()) {
        const double distanceToSurface = std::min({std::fabs(p.x), std::fabs(p.x - 1.0), std::fabs(p.y),
            std::fabs(p.y - 1.0), std::fabs(p.z), std::fabs(p.z + 1.0)});
        EXPECT_LE(distanceToSurface, 0.0005);
    }
    // Every side holds points: 4 x 4 per side at 0.25 on a unit square.
    for (const auto &facet : shape.facets())
        EXPECT_FALSE(shape.pointsOfSide(facet.name).empty()) << facet.name.toStdString();
}

TEST(ObjShapeReader, LineRules)
{
    ObjShapeReader::Vector zero = {0.0, 0.0, 0.0};
    BlockShape shape;
    ObjShapeReader reader(shape);
    reader.setLines({QStringLiteral("v 1 2 3 # comment"), QStringLiteral("v\t4\t5\t6"), QStringLiteral("v 1 2 3"),
        QStringLiteral("v 1 2 3"), QStringLiteral("v 0 0 0 1"), QStringLiteral("vn 0 0 1"), QStringLiteral("vn 1 0 0"),
        QStringLiteral("vn 0 1 0"),
        // Three normals: not flat.
        QStringLiteral("f 1//1 2//2 3//3"),
        // No normals, an index 0, a reference past the end: nothing to read.
        QStringLiteral("f 1 2 3"), QStringLiteral("f 1/1 2/2 3/3"), QStringLiteral("f 0//1 2//1 3//1"),
        QStringLiteral("f 1//1 2//1 9//1"),
        // Relative references count back from the end.
        QStringLiteral("f -3//-3 -2//-3 -1//-3")});
    reader.parseLines();
    EXPECT_EQ(reader.vertices().count(), 3u);
    EXPECT_DOUBLE_EQ(reader.vertices().at(0).x, 3.0);
    EXPECT_DOUBLE_EQ(reader.vertices().at(0).y, 1.0);
    EXPECT_DOUBLE_EQ(reader.vertices().at(0).z, -2.0);
    ASSERT_EQ(reader.faces().size(), 1u);
    EXPECT_EQ(*reader.faces()[0][0].vertex, 0);
    EXPECT_EQ(*reader.faces()[0][2].vertex, 2);
    EXPECT_EQ(*reader.faces()[0][0].normal, 0);
    EXPECT_EQ(reader.faceNormal(ObjShapeReader::Face()), zero);

    reader.mergeDuplicateVertices();
    EXPECT_EQ(reader.vertices().count(), 2u);
    EXPECT_EQ(*reader.faces()[0][0].vertex, *reader.faces()[0][1].vertex);
}

TEST(ObjShapeReader, TrianglesSharingOneCornerStayApart)
{
    QTemporaryDir dir;
    BlockShape shape;
    ASSERT_TRUE(shape.loadObj(writeObj(dir, QStringLiteral("two.obj"),
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv -1 0 0\nv 0 -1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 1//1 4//1 5//1\n")));
    EXPECT_EQ(shape.facets().size(), 2u);
}

TEST(ObjShapeReader, FileWithoutUsableFacesFails)
{
    QTemporaryDir dir;
    BlockShape shape;
    EXPECT_FALSE(shape.loadObj(writeObj(dir, QStringLiteral("bad.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")));
    EXPECT_TRUE(shape.facets().empty());
    EXPECT_FALSE(shape.loadObj(dir.filePath(QStringLiteral("missing.obj"))));
    EXPECT_TRUE(shape.controlPoints().empty());
}

TEST(ObjShapeReader, BoxExportedByAnotherToolImports)
{
    // A 2 x 1 x 1 box (X, Y, Z) written as STL and turned into OBJ by assimp 5.2.
    BlockShape shape;
    ASSERT_TRUE(shape.loadObj(QStringLiteral(TVL_TEST_DATA_DIR "/assimp_box.obj")));
    EXPECT_EQ(shape.controlPoints().size(), 8u);
    QStringList names = shape.sideNames();
    names.sort();
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("Aft1"), QStringLiteral("Bottom1"), QStringLiteral("Fore1"),
            QStringLiteral("Left1"), QStringLiteral("Right1"), QStringLiteral("Top1")}));

    // Every template point on the mesh: Fwd 0 to 1, Stbd 0 to 2, Down -1 to 0.
    shape.sampleFacets(0.05, 0.0);
    ASSERT_GT(shape.templatePoints().size(), 1000u);
    for (const auto &p : shape.templatePoints()) {
        EXPECT_TRUE(p.x >= -0.0005 && p.x <= 1.0005 && p.y >= -0.0005 && p.y <= 2.0005 && p.z >= -1.0005
            && p.z <= 0.0005);
        const double toSurface = std::min({std::fabs(p.x), std::fabs(p.x - 1.0), std::fabs(p.y), std::fabs(p.y - 2.0),
            std::fabs(p.z), std::fabs(p.z + 1.0)});
        EXPECT_LE(toSurface, 0.0005);
    }
}
