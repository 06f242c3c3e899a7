/*
 * Checks the boulder search on small hand-made contours, one stage after another. Contour lines go
 * through findContourCandidates, which keeps rings by box size. buildCandidates then groups nested
 * rings into candidates, measureCandidates takes their heights from a grid, and rejectCandidates
 * sets a status from the limits. Each stage works on what the one before it left, so the calls
 * must keep this order. A candidate reaches its rings through pointers, and the tests keep the
 * ring vector alive beside the container.
 */
#include "areas/BoulderCandidateSearch.h"

#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "util/IProgress.h"
#include "util/areas/CadObjectCollection.h"

#include <gtest/gtest.h>

#include <cmath>

using BoulderDetect::BoulderCandidate;
using BoulderDetect::BoulderContainer;
using BoulderDetect::BoulderSearchParameters;
using BoulderDetect::ContourRing;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// A closed ring of 36 vertices around (cx, cy) with semi-axes a (x) and b (y) at level z.
PolyLine3D ellipse(double cx, double cy, double a, double b, double z)
{
    PolyLine3D ring;
    for (int i = 0; i < 36; ++i) {
        // The steps are 10 degrees, so i = 0, 9, 18 and 27 land on the axes. The bounding box is
        // therefore 2a by 2b up to rounding, which the length and width checks rely on.
        const double t = i * 2.0 * M_PI / 36.0;
        ring.addPoint(Point3D(cx + a * std::cos(t), cy + b * std::sin(t), z));
    }
    ring.close();
    return ring;
}

// Puts all lines into a single object, in the order given, so a test can decide which ring the
// search meets first.
Tvl::Util::CadObjectCollection collectionOf(const std::vector<PolyLine3D> &lines)
{
    Tvl::Util::CadObjectCollection collection;
    Tvl::Util::CadObject object;
    object.lines = lines;
    collection.objects.push_back(object);
    return collection;
}

// Progress sink that asks for a stop once a given percentage is reached, to test cancelling
// without a user.
class StopAt : public Tvl::Util::IProgress
{
public:
    explicit StopAt(int percent)
        : m_stop(percent)
    { }
    // The assigned value is also the result: with a stop at 50, 49 gives false and 50 gives true.
    // The flag is set anew on every call, so a lower percentage afterwards would clear it.
    bool setProgress(int percent) override { return m_cancelled = percent >= m_stop; }
    bool isCancelled() override { return m_cancelled; }
    void setText(const QString &) override { }

private:
    int m_stop;
    bool m_cancelled = false;
};

} // namespace

TEST(BoulderCandidateSearch, ClosedRingsOfAFittingSizeAreKept)
{
    // Has the level and radius of the first ring in the list, so only the missing last point can
    // keep it out of the result.
    PolyLine3D open = ellipse(0.0, 0.0, 0.5, 0.5, 1.0);
    open.removeLast();
    const Tvl::Util::CadObjectCollection contours = collectionOf({ ellipse(0.0, 0.0, 0.5, 0.5, 1.0),
        open, ellipse(0.0, 0.0, 1.5, 1.5, 0.5), ellipse(0.0, 0.0, 0.1, 0.1, 2.0),
        // A box of exactly the largest size is not kept.
        ellipse(0.0, 0.0, 1.0, 0.5, 1.0) });
    std::vector<ContourRing> rings;
    // The boxes are 1.0, 3.0, 0.2 and 2.0 long beside the open line, and the limits are 0.25 and
    // 2.0, so one ring fits. The result 5 equals the number of lines passed in, not the number of
    // rings kept.
    EXPECT_EQ(BoulderDetect::findContourCandidates(contours, rings, 0.25, 2.0, nullptr), 5);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_DOUBLE_EQ(rings[0].level, 1.0);
    EXPECT_NEAR(rings[0].box.length(), 1.0, 1e-9);

    std::vector<ContourRing> cancelled;
    StopAt stop(50);
    // Cancelling is reported by -1 alone. The ring found before the stop stays in the vector, so a
    // caller must go by the return value and not by the vector being empty.
    EXPECT_EQ(BoulderDetect::findContourCandidates(contours, cancelled, 0.25, 2.0, &stop), -1);
    EXPECT_EQ(cancelled.size(), 1u);
}

TEST(BoulderCandidateSearch, NestedRingsMakeOneCandidateFootFirst)
{
    // The levels are given out of order (-9.8, -10.0, -9.9) so that the foot-first order checked
    // below has to come from buildCandidates.
    const Tvl::Util::CadObjectCollection contours
        = collectionOf({ ellipse(5.0, 5.0, 0.4, 0.4, -9.8), ellipse(5.0, 5.0, 0.8, 0.8, -10.0),
            ellipse(5.0, 5.0, 0.6, 0.6, -9.9),
            // Beside the bump, two rings only.
            ellipse(9.0, 5.0, 0.5, 0.5, -10.0), ellipse(9.0, 5.0, 0.3, 0.3, -9.9) });
    std::vector<ContourRing> rings;
    BoulderDetect::findContourCandidates(contours, rings, 0.05, 2.0, nullptr);
    ASSERT_EQ(rings.size(), 5u);
    BoulderContainer container;
    // The last argument is the least number of rings for a candidate: the bump with three passes,
    // the pair beside it does not.
    BoulderDetect::buildCandidates(container, BoulderSearchParameters(), rings, 3);
    ASSERT_EQ(container.size(), 1u);
    const BoulderCandidate &c = container[0];
    ASSERT_EQ(c.rings.size(), 3u);
    EXPECT_DOUBLE_EQ(c.rings[0]->level, -10.0);
    EXPECT_DOUBLE_EQ(c.rings[2]->level, -9.8);
    // Without a grid the heights come from the contours alone: the foot ring's level stands for
    // the seabed and the highest ring's level for the top.
    EXPECT_DOUBLE_EQ(c.seabedMean, -10.0);
    EXPECT_DOUBLE_EQ(c.top, -9.8);
    // Length and width are those of the foot ring, 2 * 0.8, not of the smaller rings above it.
    EXPECT_NEAR(c.length, 1.6, 1e-9);
    EXPECT_NEAR(c.width, 1.6, 1e-9);
    // The 36-gon's shoelace area: 18 sin(10 degrees) r^2.
    EXPECT_NEAR(c.footArea, 18.0 * std::sin(M_PI / 18.0) * 0.64, 1e-9);
    // A candidate starts out as Accepted; rejectCandidates has not been called here.
    EXPECT_EQ(c.status, BoulderCandidate::Accepted);
    // The two rings of the pair are used up without a candidate.
    for (const ContourRing &r : rings)
        EXPECT_TRUE(r.used) << r.level;
}

TEST(BoulderCandidateSearch, ShapeRatioAndAreaTests)
{
    struct Case
    {
        const char *name;
        double a;
        double b;
        BoulderSearchParameters settings;
        size_t candidates;
    };
    BoulderSearchParameters plain;
    BoulderSearchParameters noRatio;
    // The ratio test and the shape tolerance are switched off together, so that neither can drop
    // the thin ring.
    noRatio.useMaxLengthWidthRatio = false;
    noRatio.useNonEllipticalTolerance = 0;
    BoulderSearchParameters outside;
    // The round case spans x from 4.2 to 5.8 around a centre at 5.0. An area ending at 5.2 holds
    // the centre but not the whole box, which is enough to drop the candidate.
    outside.searchArea.setRectXY(0.0, 0.0, 5.2, 10.0);
    BoulderSearchParameters around;
    around.searchArea.setRectXY(0.0, 0.0, 10.0, 10.0);
    const Case cases[] = {
        { "round", 0.8, 0.8, plain, 1 },
        // Length 1.8, width 0.3: ratio 6.
        { "long and thin", 0.9, 0.15, plain, 0 },
        { "long and thin, no ratio test", 0.9, 0.15, noRatio, 1 },
        { "box reaching outside the area", 0.8, 0.8, outside, 0 },
        { "inside the area", 0.8, 0.8, around, 1 },
    };
    for (const Case &c : cases) {
        // Three rings shrinking to 75 and 50 percent meet the minimum of three exactly.
        const Tvl::Util::CadObjectCollection contours = collectionOf(
            { ellipse(5.0, 5.0, c.a, c.b, 0.0), ellipse(5.0, 5.0, c.a * 0.75, c.b * 0.75, 0.1),
                ellipse(5.0, 5.0, c.a * 0.5, c.b * 0.5, 0.2) });
        std::vector<ContourRing> rings;
        // The low limit of 0.01 lets even the thinnest inner ring through, so a count of 0 comes
        // from the shape or area test and not from a lost ring.
        BoulderDetect::findContourCandidates(contours, rings, 0.01, 2.0, nullptr);
        BoulderContainer container;
        BoulderDetect::buildCandidates(container, c.settings, rings, 3);
        EXPECT_EQ(container.size(), c.candidates) << c.name;
    }
}

TEST(BoulderCandidateSearch, HeightsFromTheGridAndTheLimits)
{
    // 0.1 m cells on a seabed at -10, the lower side (x < 5) at -10.2; the four cells at the
    // centre at -9.5.
    Tvl::Grid::Grid grid;
    grid.setOrigin(0.0, 0.0, 0.1, false);
    {
        // The inner block ends the updater's life before the grid is measured.
        Tvl::Grid::GridUpdater updater(grid, 0);
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                // Each point lies at a cell centre, half a cell from the borders, so rounding
                // cannot move it into a neighbouring cell.
                const double x = i * 0.1 + 0.05;
                const double y = j * 0.1 + 0.05;
                double z = x < 5.0 ? -10.2 : -10.0;
                // The four centres next to (5, 5) are 0.05 away on both axes, a distance of about
                // 0.071. The next ones are about 0.158 away, so 0.08 picks exactly four.
                if (std::hypot(x - 5.0, y - 5.0) < 0.08)
                    z = -9.5;
                updater.addPoint(x, y, z);
            }
    }
    // The ring levels differ from all heights in the grid, so the values checked below can only
    // come from measureCandidates.
    const Tvl::Util::CadObjectCollection contours
        = collectionOf({ ellipse(5.0, 5.0, 0.6, 0.6, -9.9), ellipse(5.0, 5.0, 0.4, 0.4, -9.8),
            ellipse(5.0, 5.0, 0.2, 0.2, -9.7) });
    std::vector<ContourRing> rings;
    BoulderDetect::findContourCandidates(contours, rings, 0.05, 2.0, nullptr);
    BoulderContainer container;
    BoulderDetect::buildCandidates(container, BoulderSearchParameters(), rings, 3);
    ASSERT_EQ(container.size(), 1u);
    BoulderDetect::measureCandidates(container, grid);
    EXPECT_DOUBLE_EQ(container[0].top, -9.5);
    // The lowest cell around the foot: the downhill side.
    EXPECT_DOUBLE_EQ(container[0].seabedMinimum, -10.2);
    // The foot straddles x = 5, so the mean mixes both seabed heights and lies strictly between
    // them.
    EXPECT_GT(container[0].seabedMean, -10.2);
    EXPECT_LT(container[0].seabedMean, -10.0);

    struct Case
    {
        const char *name;
        double minHeight;
        double minWidth;
        double maxLength;
        int32_t status;
    };
    // The candidate is 1.2 long and wide, and its top is at most 0.7 above the seabed (-9.5
    // against -10.2). Each rejecting row moves one limit just past these values: height 0.8, width
    // 1.3 or length 1.1.
    const Case cases[] = {
        { "accepted", 0.3, 0.2, 2.0, BoulderCandidate::Accepted },
        { "too low", 0.8, 0.2, 2.0, BoulderCandidate::TooLow },
        { "too narrow", 0.3, 1.3, 2.0, BoulderCandidate::TooNarrow },
        { "too long", 0.3, 0.2, 1.1, BoulderCandidate::TooLong },
    };
    for (const Case &c : cases) {
        // Every case judges a fresh copy, because rejectCandidates writes the status and a status
        // already given would carry over into the next case.
        BoulderContainer judged = container;
        BoulderSearchParameters settings;
        settings.minHeightAboveSeabed = c.minHeight;
        settings.minWidth = c.minWidth;
        settings.maxLength = c.maxLength;
        BoulderDetect::rejectCandidates(judged, settings);
        EXPECT_EQ(judged[0].status, c.status) << c.name;
    }
    // A status once given stays.
    container[0].status = BoulderCandidate::TooNarrow;
    BoulderDetect::rejectCandidates(container, BoulderSearchParameters());
    EXPECT_EQ(container[0].status, BoulderCandidate::TooNarrow);
}
