/*
 * Compares TriangleIndex with a plain search through all triangles and demands the same triangle
 * for every query. Each test builds a set of nodes and query points and hands them to
 * expectSameChoices(), which triangulates the nodes, adds queries where triangles meet, and asks
 * both searches in turn. The plain search remembers its last hit, and on shared edges that decides
 * the answer, so both must see the queries in the same order. The node sets cover regular,
 * scattered, hollow and degenerate layouts; two further tests cover an empty index and points that
 * are not finite.
 */
#include "grid/tools/TriangleIndex.h"
#include "grid/tools/Triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

using Tvl::Math::Point3D;
using Tvl::Math::TinTriangle;
using Tvl::Math::TriangleIndex;
using Tvl::Math::Triangulation;

namespace {

// The choice made by trying every triangle in order: the one found last if it holds the point
// strictly, else the first whose box holds the point and that holds it strictly, else the
// first within 1e-10 of an edge.
class EveryTriangle
{
public:
    EveryTriangle(const Triangulation &triangulation, const std::vector<Point3D> &vertices)
    {
        for (const Triangulation::Triangle &t : triangulation.triangles()) {
            m_corners.push_back({ vertices[t.corners[0]], vertices[t.corners[1]], vertices[t.corners[2]] });
            const auto &c = m_corners.back();
            // std::minmax over a braced list returns values, not references, so the names stay
            // valid after the list is gone.
            const auto [left, right] = std::minmax({ c[0].x, c[1].x, c[2].x });
            const auto [bottom, top] = std::minmax({ c[0].y, c[1].y, c[2].y });
            m_boxes.push_back({ left, right, bottom, top });
        }
    }

    int find(double x, double y)
    {
        // The last hit is tried before all others and without its box, so the answer to a query
        // can depend on the queries before it.
        if (m_last >= 0 && strictly(m_corners[m_last], x, y))
            return m_last;
        int nearest = -1;
        for (int i = 0; i < int(m_corners.size()); ++i) {
            const auto &c = m_corners[i];
            const auto &[left, right, bottom, top] = m_boxes[i];
            if (x < left || x > right || y < bottom || y > top)
                continue;
            if (strictly(c, x, y))
                return m_last = i;
            // Being near an edge does not end the search, because a later triangle that holds the
            // point strictly takes precedence. Only the first near one is kept.
            if (nearest < 0 && nearEdge(c, x, y))
                nearest = i;
        }
        // A miss leaves m_last as it was, so the triangle found before the miss is still tried
        // first next time.
        if (nearest >= 0)
            m_last = nearest;
        return nearest;
    }

    const std::array<Point3D, 3> &corners(int i) const { return m_corners[i]; }

private:
    // Twice the signed area of the triangle a, b, (x, y): positive when the point lies to the left
    // of the direction from a to b.
    static double cross(const Point3D &a, const Point3D &b, double x, double y)
    {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    }
    // The values of the three edges add up to the whole, so the last condition says that the third
    // is not negative. A point on edge c[2]-c[0] therefore counts as held, one on the other two
    // edges does not. With corners (0, 0), (1, 0), (0, 1), the point (0, 0.5) gives 0.5 + 0.5 <= 1
    // and is held; (0.5, 0) gives first = 0 and is not. The sign makes either turning direction
    // work, and a triangle without area holds nothing.
    static bool strictly(const std::array<Point3D, 3> &c, double x, double y)
    {
        const double whole = cross(c[0], c[1], c[2].x, c[2].y);
        const double sign = whole < 0.0 ? -1.0 : 1.0;
        const double first = sign * cross(c[0], c[1], x, y);
        const double second = sign * cross(c[1], c[2], x, y);
        return first > 0.0 && second > 0.0 && first + second <= sign * whole;
    }
    static bool nearEdge(const std::array<Point3D, 3> &c, double x, double y)
    {
        for (int k = 0; k < 3; ++k) {
            const Point3D &a = c[k];
            const Point3D &b = c[(k + 1) % 3];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double l = dx * dx + dy * dy;
            // The foot of the perpendicular is clamped to the edge, so beyond an end the distance
            // is to that corner. Two corners in the same place give l = 0; t = 0 then avoids the
            // division and measures to a.
            const double t = l > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
            if (std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) <= 1e-10)
                return true;
        }
        return false;
    }

    // Both lists follow the order of triangulation.triangles(), so one index serves for corners
    // and box, and "first" means the same as in that list.
    std::vector<std::array<Point3D, 3>> m_corners;
    std::vector<std::array<double, 4>> m_boxes;
    int m_last = -1;
};

// Every vertex and every edge's middle of each `every`th triangle are added to the queries: the
// points where triangles meet.
void expectSameChoices(const std::vector<Point3D> &vertices, std::vector<std::pair<double, double>> queries,
    std::size_t every = 1, bool mostlyInside = true)
{
    // The largest double as edge limit keeps every triangle, however long its edges.
    Triangulation triangulation(std::numeric_limits<double>::max());
    triangulation.resize(int(vertices.size()));
    // Each node's position in the list is its caller's index, so the corners read back can be
    // looked up in vertices directly.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        triangulation.setPoint(int(i), vertices[i].x, vertices[i].y, int(i));
    ASSERT_TRUE(triangulation.triangulate());
    for (std::size_t n = 0; n < triangulation.triangles().size(); n += every)
        for (int k = 0; k < 3; ++k) {
            const Triangulation::Triangle &t = triangulation.triangles()[n];
            const Point3D &a = vertices[t.corners[k]];
            const Point3D &b = vertices[t.corners[(k + 1) % 3]];
            queries.emplace_back(a.x, a.y);
            queries.emplace_back((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        }
    TriangleIndex index(triangulation, vertices);
    EXPECT_EQ(index.count(), triangulation.triangles().size());
    EveryTriangle reference(triangulation, vertices);
    int found = 0;
    for (const auto &[x, y] : queries) {
        const int expected = reference.find(x, y);
        const TinTriangle *triangle = index.triangleAt(x, y);
        // Ends this helper at the first disagreement, after which the remembered triangles could
        // differ too. The calling test carries on, so the later node sets of a loop are still run.
        ASSERT_EQ(triangle != nullptr, expected >= 0) << x << " " << y;
        if (!triangle)
            continue;
        ++found;
        for (int k = 0; k < 3; ++k) {
            // Corners are compared one by one and exactly: the index must keep both their order
            // and their unrounded coordinates.
            EXPECT_EQ(triangle->vertex(k).x, reference.corners(expected)[k].x) << x << " " << y;
            EXPECT_EQ(triangle->vertex(k).y, reference.corners(expected)[k].y) << x << " " << y;
        }
    }
    // Guards against two searches that agree only because neither finds anything.
    EXPECT_GT(found, mostlyInside ? int(queries.size()) / 2 : 0);
}

// Gives (steps + 1) x (steps + 1) points, row by row from the bottom, with all four sides of the
// box included.
std::vector<std::pair<double, double>> lattice(double left, double bottom, double width, double height, int steps)
{
    std::vector<std::pair<double, double>> points;
    for (int j = 0; j <= steps; ++j)
        for (int k = 0; k <= steps; ++k)
            points.emplace_back(left + width * k / steps, bottom + height * j / steps);
    return points;
}

} // namespace

TEST(TriangleIndex, RegularNodesGiveTheTriangleThatTryingEachInOrderGives)
{
    // Four nodes on each circle: the triangulation's diagonals and the shared edges are where
    // the order of trying decides.
    std::vector<Point3D> vertices;
    for (int j = 0; j < 25; ++j)
        for (int k = 0; k < 30; ++k)
            vertices.push_back({ 4.0 + 0.01 * k, 50.0 + 0.01 * j, 0.0 });
    auto queries = lattice(3.995, 49.995, 0.30, 0.25, 97);
    // A fixed seed gives the same numbers on each run. The shuffled queries jump about, so the
    // last hit seldom helps; the rows added after them move from neighbour to neighbour, where it
    // often does.
    std::mt19937 random(7);
    std::shuffle(queries.begin(), queries.end(), random);
    // The x step is 0.31 / 62 = 0.005, half the node spacing, so the points fall by turns on node
    // columns and midway between them, up to rounding.
    auto rows = lattice(3.99, 49.99, 0.31, 0.26, 62);
    queries.insert(queries.end(), rows.begin(), rows.end());
    expectSameChoices(vertices, queries);
}

TEST(TriangleIndex, ScatteredNodesGiveTheTriangleThatTryingEachInOrderGives)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> east(500000.0, 502000.0);
    std::uniform_real_distribution<double> north(5800000.0, 5800500.0);
    std::vector<Point3D> vertices;
    for (int i = 0; i < 600; ++i)
        vertices.push_back({ east(random), north(random), 0.0 });
    // The box reaches 100 m and 50 m beyond the range of the nodes, so misses are compared as
    // well.
    auto queries = lattice(499900.0, 5799950.0, 2200.0, 600.0, 120);
    std::shuffle(queries.begin(), queries.end(), random);
    expectSameChoices(vertices, queries);
}

// Nodes two rows deep round an empty square (a land-only geoid, a survey round a harbour): the
// triangles across the middle are long, and a cell grid over their boxes grew with the square
// of the nodes past any int count. Nodes along an L-shaped corridor likewise.
TEST(TriangleIndex, NodesRoundAnEmptyMiddleGiveTheTriangleThatTryingEachInOrderGives)
{
    // 8 x 23500 + 16 nodes, 1 m apart.
    constexpr int hole = 23500;
    // Two rows of nodes on each side. The count is (hole + 4)² - hole² = 8 x hole + 16 = 188016.
    // The loops below still try all side x side places, about 552 million.
    constexpr int side = hole + 4;
    std::vector<Point3D> vertices;
    for (int j = 0; j < side; ++j)
        for (int k = 0; k < side; ++k)
            if (j < 2 || j >= side - 2 || k < 2 || k >= side - 2)
                vertices.push_back({ 500000.0 + k, 5800000.0 + j, 0.0 });
    ASSERT_EQ(vertices.size(), 188016U);
    auto queries = lattice(499990.0, 5799990.0, side + 20.0, side + 20.0, 8);
    // The large step adds queries from only a few triangles, since the plain search may have to go
    // through the whole list for each one.
    expectSameChoices(vertices, queries, 37501);
}

TEST(TriangleIndex, NodesAlongAnLGiveTheTriangleThatTryingEachInOrderGives)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> across(0.0, 20.0);
    std::uniform_real_distribution<double> along(0.0, 1000.0);
    std::vector<Point3D> vertices;
    // One node in each arm per turn: one arm runs along x, the other along y, and they share the
    // corner at the origin.
    for (int i = 0; i < 400; ++i) {
        vertices.push_back({ along(random), across(random), 0.0 });
        vertices.push_back({ across(random), along(random), 0.0 });
    }
    auto queries = lattice(-5.0, -5.0, 1010.0, 1010.0, 60);
    std::shuffle(queries.begin(), queries.end(), random);
    expectSameChoices(vertices, queries);
}

TEST(TriangleIndex, NoTrianglesFindNothing)
{
    // triangulate() is not called, so the index is built from empty lists.
    Triangulation triangulation;
    TriangleIndex index(triangulation, {});
    EXPECT_EQ(index.triangleAt(0.0, 0.0), nullptr);
    EXPECT_EQ(index.count(), 0U);
}

// Inputs at the edges of what callers give: one triangle at UTM northings, nodes given twice,
// nodes a hair off a line, a circle of nodes (every triangle long) at UTM and in degrees, and
// one node far off.
TEST(TriangleIndex, DegenerateAndLargeCoordinatesGiveTheTriangleThatTryingEachInOrderGives)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto circle = [](double x, double y, double radius, int count) {
        std::vector<Point3D> nodes;
        for (int i = 0; i < count; ++i) {
            const double angle = 2.0 * M_PI * i / count;
            nodes.push_back({ x + radius * std::cos(angle), y + radius * std::sin(angle), double(i) });
        }
        return nodes;
    };
    std::vector<Point3D> twice;
    for (int i = 0; i < 200; ++i)
        twice.push_back({ 10.0 * unit(random), 10.0 * unit(random), 0.0 });
    // The same x and y again with another height. The braces build a complete new point before
    // push_back() can move the storage being read.
    for (int i = 0; i < 200; ++i)
        twice.push_back({ twice[std::size_t(i)].x, twice[std::size_t(i)].y, 1.0 });
    std::vector<Point3D> line;
    for (int i = 0; i < 100; ++i)
        line.push_back({ double(i), 1e-9 * unit(random), 0.0 });
    std::vector<Point3D> farOff;
    for (int i = 0; i < 300; ++i)
        farOff.push_back({ 6e6 + 10.0 * unit(random), 6e6 + 10.0 * unit(random), 0.0 });
    farOff.push_back({ 6e6, 1e12, 0.0 });
    const std::vector<std::vector<Point3D>> cases {
        { { 500000.0, 6e6, 1.0 }, { 500001.0, 6e6, 2.0 }, { 500000.0, 6e6 + 1.0, 3.0 } },
        twice,
        line,
        circle(500000.0, 6e6, 1000.0, 2000),
        circle(4.0, 52.0, 0.01, 2000),
        farOff,
    };
    for (const std::vector<Point3D> &nodes : cases) {
        double left = nodes[0].x, right = left, bottom = nodes[0].y, top = bottom;
        for (const Point3D &p : nodes) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        const double width = right - left;
        // The nodes near a line differ by less than 1e-9 in y. The lower bound keeps the query
        // rows apart and on both sides of the line.
        const double height = std::max(top - bottom, 1e-6);
        // Only some hit is asked for here: round the nodes near a line, for one, most of the
        // lattice lies outside every triangle.
        expectSameChoices(
            nodes, lattice(left - width / 20, bottom - height / 20, width * 1.1, height * 1.1, 80), 1, false);
    }
}

TEST(TriangleIndex, APointThatIsNoNumberFindsNothing)
{
    Triangulation triangulation;
    triangulation.resize(3);
    triangulation.setPoint(0, 0.0, 0.0, 0);
    triangulation.setPoint(1, 1.0, 0.0, 1);
    triangulation.setPoint(2, 0.0, 1.0, 2);
    ASSERT_TRUE(triangulation.triangulate());
    TriangleIndex index(triangulation, { { 0.0, 0.0, 0.0 }, { 1.0, 0.0, 0.0 }, { 0.0, 1.0, 0.0 } });
    // An ordinary hit comes first, so the odd points are asked when a triangle has already been
    // found, and must not get that one back.
    ASSERT_NE(index.triangleAt(0.2, 0.2), nullptr);
    EXPECT_EQ(index.triangleAt(std::nan(""), 0.2), nullptr);
    EXPECT_EQ(index.triangleAt(0.2, std::nan("")), nullptr);
    EXPECT_EQ(index.triangleAt(INFINITY, 0.2), nullptr);
}
