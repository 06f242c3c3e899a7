/*
 * Checks which triangles Triangulation produces and which it drops for being too long. The calls
 * go in a fixed order: resize(), setPoint() for each index, triangulate(), then triangles().
 * Triangles are compared by their sorted corners, since neither their order nor their starting
 * corner matters. The last test compares with a result computed beforehand and read from a data
 * file.
 */
#include "grid/tools/Triangulation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <set>

using Tvl::Math::Triangulation;

namespace {

using Corners = std::array<int, 3>;

// Makes triangles comparable whichever corner they start from and whichever way they turn.
Corners sorted(const int *corners)
{
    Corners result {corners[0], corners[1], corners[2]};
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

TEST(Triangulation, FewerThanThreePointsGiveNothing)
{
    Triangulation triangulation;
    triangulation.resize(2);
    triangulation.setPoint(0, 0.0, 0.0, 0);
    triangulation.setPoint(1, 1.0, 0.0, 1);
    EXPECT_FALSE(triangulation.triangulate());
    EXPECT_TRUE(triangulation.triangles().empty());
}

TEST(Triangulation, CornersAreTheCallersIndices)
{
    Triangulation triangulation;
    triangulation.resize(3);
    // The last argument is the number that comes back in corners, here 10, 20, 30 and not the
    // positions 0, 1, 2.
    triangulation.setPoint(0, 0.0, 0.0, 10);
    triangulation.setPoint(1, 3.0, 0.0, 20);
    triangulation.setPoint(2, 0.0, 4.0, 30);
    ASSERT_TRUE(triangulation.triangulate());
    ASSERT_EQ(triangulation.triangles().size(), 1u);
    EXPECT_EQ(sorted(triangulation.triangles()[0].corners), (Corners {10, 20, 30}));
    // The sides are 3, 4 and 5, so the longest one squared is 25.
    EXPECT_DOUBLE_EQ(triangulation.triangles()[0].longestEdgeSquared, 25.0);
    // The input lists are emptied.
    EXPECT_TRUE(triangulation.coordinates.empty());
    EXPECT_TRUE(triangulation.indices.empty());
}

TEST(Triangulation, FixedEdgeLimitDropsLongTriangles)
{
    // Unit square and a far point: the triangles reaching the far point go.
    Triangulation triangulation(2.0);
    triangulation.resize(5);
    const double xy[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {10, 0.5}};
    for (int i = 0; i < 5; ++i)
        triangulation.setPoint(i, xy[i][0], xy[i][1], i);
    ASSERT_TRUE(triangulation.triangulate());
    // The square's diagonal is 1.41 long and stays under the limit of 2, while each edge to node 4
    // is at least 9 long. Either diagonal may be chosen, so only the count and the absence of node
    // 4 are checked.
    ASSERT_EQ(triangulation.triangles().size(), 2u);
    for (const auto &triangle : triangulation.triangles())
        EXPECT_LT(sorted(triangle.corners)[2], 4);
}

// Random points with one outlier: the triangles are those of qhull's qdelaunay, less the ones
// whose longest edge exceeds three times the RMS of all longest edges.
TEST(Triangulation, MatchesQhullLessTheLongTriangles)
{
    QFile file(QStringLiteral(TVL_TEST_DATA_DIR "/delaunay_random.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    QString word;
    int count = 0;
    while (!in.atEnd() && word != QLatin1String("points")) {
        in >> word;
        // The rest of a comment line is dropped and word cleared, so that text in a comment cannot
        // end the loop.
        if (word.startsWith('#'))
            in.readLine(), word.clear();
    }
    in >> count;
    Triangulation triangulation;
    triangulation.resize(count);
    for (int i = 0; i < count; ++i) {
        double x = 0.0;
        double y = 0.0;
        in >> x >> y;
        triangulation.setPoint(i, x, y, i);
    }
    // In the file a word stands before each of the two numbers; it is read and ignored.
    double rms = 0.0;
    int expectedCount = 0;
    in >> word >> rms >> word >> expectedCount;
    std::set<Corners> expected;
    for (int i = 0; i < expectedCount; ++i) {
        int c[3];
        in >> c[0] >> c[1] >> c[2];
        expected.insert(sorted(c));
    }
    // An equal size shows that the file lists no triangle twice.
    ASSERT_EQ(int(expected.size()), expectedCount);

    ASSERT_TRUE(triangulation.triangulate());
    // The limit for dropping triangles is worked out from this figure, so a wrong one would show
    // up as missing or extra triangles below.
    EXPECT_NEAR(triangulation.rmsLongestEdge(), rms, 1e-6);
    std::set<Corners> got;
    for (const auto &triangle : triangulation.triangles())
        got.insert(sorted(triangle.corners));
    EXPECT_EQ(got, expected);
}
