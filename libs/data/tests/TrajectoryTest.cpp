/*
 * Tests the in-memory trajectory: sorting, section marks, edits, time ranges, interpolation, heave
 * corrections, export to raw data items and coordinate conversion. Many of them rest on one rule:
 * a record keeps a measured value and a separate correction (x and dx, heading and dHeading), and
 * the corrected value is the sum of the two. Helpers build records from a time and compare whole
 * lists, while CancelAfter and ShiftTransform stand in for a user who cancels and for an outside
 * transform. The conversion tests compare with reference coordinates listed before them.
 */
#include "data/traject/Trajectory.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/traject/HeaveSeries.h"
#include "data/traject/ITrajectoryTransform.h"
#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Tvl::Traject;
using Tvl::Math::CRSDef;
using Tvl::Math::Point3D;

namespace {

// The remaining fields keep their defaults, and the tests count on corrections and flags being
// zero there.
Position positionAt(double time, qint16 section = 0)
{
    Position p;
    p.time = time;
    p.section = section;
    return p;
}

Motion motionAt(double time)
{
    Motion m;
    m.time = time;
    return m;
}

// Field by field: the records hold padding.
bool samePosition(const Position &a, const Position &b)
{
    return a.fileNumber == b.fileNumber && a.section == b.section && a.quality == b.quality
        && a.rejectCode == b.rejectCode && a.flags == b.flags && a.time == b.time && a.x == b.x
        && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.z == b.z && a.dz == b.dz
        && a.secondHeight == b.secondHeight && a.extra1 == b.extra1 && a.extra2 == b.extra2
        && a.extra3 == b.extra3 && a.extra4 == b.extra4 && a.extra5 == b.extra5
        && a.sigmaX == b.sigmaX && a.sigmaY == b.sigmaY && a.sigmaZ == b.sigmaZ;
}

// This form of std::equal takes both ends, so lists of different length compare as unequal instead
// of being read past the shorter one.
bool samePositions(const std::vector<Position> &a, const std::vector<Position> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), samePosition);
}

// Lets the given number of progress reports pass and cancels on the next one. With 1, the first
// call brings the counter to 0 and answers false; the second brings it to -1 and answers true, and
// from then on isCancelled is true as well. Work is thus already under way when the cancel comes.
class CancelAfter : public Tvl::Util::IProgress
{
public:
    explicit CancelAfter(int calls)
        : m_left(calls)
    { }
    bool setProgress(int) override { return --m_left < 0; }
    bool isCancelled() override { return m_left < 0; }

private:
    int m_left;
};

} // namespace

// An empty trajectory answers 0.0 as its earliest time and a null rectangle, so neither call needs
// a check beforehand. Clearing resets the records, names and ids but keeps the reference system.
TEST(Trajectory, NewAndClearedTrajectoriesAreEmpty)
{
    Trajectory t;
    EXPECT_EQ(t.earliestTime(), 0.0);
    EXPECT_TRUE(t.boundingRect().isNull());
    t.vehicleId = 3;
    t.coordinateState = 2;
    t.sourceFormat = 1;
    t.crs = CRSDef(32631);
    t.positions.push_back(positionAt(5.0));
    t.fileNames[1] = QStringLiteral("a.tvlraw");
    t.clear();
    EXPECT_TRUE(t.positions.empty());
    EXPECT_TRUE(t.fileNames.empty());
    EXPECT_EQ(t.vehicleId, 0);
    EXPECT_EQ(t.coordinateState, 0);
    EXPECT_EQ(t.sourceFormat, 0);
    EXPECT_EQ(t.crs, CRSDef(32631)); // kept
}

TEST(Trajectory, SortIsStableOnTime)
{
    Trajectory t;
    // The first pair fixes the element type for the braced ones after it. Records 1 and 3 share
    // the time 2.0 and must stay in this order, which gives 4, 2, 1, 3 for positions and motions
    // alike.
    for (auto [time, number] : { std::pair(2.0, 1), { 1.0, 2 }, { 2.0, 3 }, { 0.5, 4 } }) {
        Position p = positionAt(time);
        p.fileNumber = static_cast<qint16>(number);
        t.positions.push_back(p);
        Motion m = motionAt(time);
        m.attr0 = static_cast<qint16>(number);
        t.motions.push_back(m);
    }
    t.sort();
    const int expected[] = { 4, 2, 1, 3 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.positions[i].fileNumber, expected[i]);
        EXPECT_EQ(t.motions[i].attr0, expected[i]);
    }
    EXPECT_EQ(t.earliestTime(), 0.5);
}

// A section is a run of neighbouring positions with the same section number. Its first position
// gets 0x10 and its last 0x20, so a section of one position gets both, 0x30.
TEST(Trajectory, MarkSections)
{
    Trajectory one;
    one.positions.push_back(positionAt(1.0));
    one.markSections();
    EXPECT_EQ(one.positions[0].flags, Position::FlagSectionStart | Position::FlagSectionEnd);

    Trajectory t;
    for (qint16 s : { 1, 1, 2, 2, 2, 3 })
        t.positions.push_back(positionAt(t.positions.size(), s));
    t.positions[1].flags = 0x100; // other bits stay
    t.markSections();
    // The sections are 1, 1, 2, 2, 2, 3. The second position ends section 1 and had 0x100 before,
    // hence 0x120; the fourth lies inside section 2 and stays 0.
    const quint32 expected[] = { 0x10, 0x120, 0x10, 0, 0x20, 0x30 };
    for (size_t i = 0; i < t.positions.size(); ++i)
        EXPECT_EQ(t.positions[i].flags, expected[i]) << i;
}

// Positions 1 and 3 carry the added flag and are removed, which leaves the times 0, 2 and 4. On
// the others the corrections and the reject code go back to zero, while motions stay and lose just
// their corrections.
TEST(Trajectory, ResetEditsRemovesAddedPositionsAndKeepsOrder)
{
    Trajectory t;
    for (int i = 0; i < 5; ++i) {
        Position p = positionAt(i);
        // 0x203 holds bits that the reset has to clear, while 0x100 has to survive it.
        p.flags = (i % 2 == 1 ? Position::FlagAdded : 0) | 0x203 | 0x100;
        p.rejectCode = 7;
        p.dx = 1.0;
        p.dy = 2.0;
        p.dz = 3.0f;
        t.positions.push_back(p);
    }
    Motion m = motionAt(0.0);
    m.pitch = 1.0f;
    m.dPitch = m.dRoll = m.dHeading = m.dHeave = 0.5f;
    t.motions.push_back(m);

    t.resetEdits();
    ASSERT_EQ(t.positions.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Position &p = t.positions[i];
        EXPECT_EQ(p.time, double(2 * i));
        EXPECT_EQ(p.flags, 0x100u);
        EXPECT_EQ(p.rejectCode, 0);
        EXPECT_EQ(p.dx, 0.0);
        EXPECT_EQ(p.dy, 0.0);
        EXPECT_EQ(p.dz, 0.0f);
    }
    EXPECT_EQ(t.motions[0].pitch, 1.0f);
    EXPECT_EQ(t.motions[0].dPitch, 0.0f);
    EXPECT_EQ(t.motions[0].dRoll, 0.0f);
    EXPECT_EQ(t.motions[0].dHeading, 0.0f);
    EXPECT_EQ(t.motions[0].dHeave, 0.0f);
}

TEST(Trajectory, ClearMotionValuesAndShiftTime)
{
    Trajectory t;
    Motion m = motionAt(10.0);
    m.pitch = m.roll = m.heave = m.heading = 1.0f;
    m.dPitch = m.dRoll = m.dHeave = m.dHeading = 2.0f;
    t.motions.push_back(m);
    t.positions.push_back(positionAt(20.0));
    // Pitch and heave are cleared together with their corrections, since a correction left behind
    // would still count in the sum. Roll and heading are not chosen and stay.
    t.clearMotionValues(true, false, true, false);
    EXPECT_EQ(t.motions[0].pitch, 0.0f);
    EXPECT_EQ(t.motions[0].dPitch, 0.0f);
    EXPECT_EQ(t.motions[0].roll, 1.0f);
    EXPECT_EQ(t.motions[0].heave, 0.0f);
    EXPECT_EQ(t.motions[0].dHeave, 0.0f);
    EXPECT_EQ(t.motions[0].dHeading, 2.0f);
    // The shift is added to the time of motions and positions alike: 10 - 2.5 = 7.5 and 20 - 2.5 =
    // 17.5. Moving just one list would pull the two apart.
    t.shiftTime(-2.5);
    EXPECT_EQ(t.motions[0].time, 7.5);
    EXPECT_EQ(t.positions[0].time, 17.5);
}

// The view gives a begin index and a count into the list, which is filled in order of time. A
// range after the last record gives a begin index of 4, one past the end, with a count of 0.
TEST(Trajectory, PositionsInTimeRange)
{
    Trajectory t;
    for (double time : { 1.0, 2.0, 3.0, 4.0 })
        t.positions.push_back(positionAt(time));
    struct Case
    {
        double start, end;
        qint64 begin, count;
    };
    const Case cases[] = {
        { 2.0, 3.0, 1, 2 }, // end equal to a record's time: included
        { 1.5, 3.5, 1, 2 },
        { 0.0, 1.0, 0, 0 }, // the first record is not taken in by the end time
        { 0.0, 4.0, 0, 4 }, // the last record is
        { 0.0, 10.0, 0, 4 },
        { 5.0, 6.0, 4, 0 },
    };
    for (const Case &c : cases) {
        const TimeRangeView<Position> view = t.positionsInTimeRange(c.start, c.end);
        EXPECT_EQ(view.beginIndex(), c.begin) << c.start << " " << c.end;
        EXPECT_EQ(view.count(), c.count) << c.start << " " << c.end;
    }
    t.motions.push_back(motionAt(1.0));
    t.motions.push_back(motionAt(2.0));
    EXPECT_EQ(t.motionsInTimeRange(1.0, 2.0).count(), 2);
}

// At the time of the first record the result equals that record in every field that samePosition
// compares.
TEST(Trajectory, InterpolatePosition)
{
    Position a = positionAt(10.0);
    a.flags = 0x13;
    a.quality = 4;
    a.sigmaX = 0.1f;
    a.sigmaY = 0.2f;
    a.sigmaZ = 0.3f;
    a.x = 100.0;
    a.dx = 1.0;
    a.z = 2.0f;
    a.extra5 = 1.0f;
    Position b = positionAt(14.0);
    b.flags = 0x1;
    b.sigmaX = 9.0f;
    b.x = 200.0;
    b.dx = 3.0;
    b.z = 6.0f;
    b.extra5 = 5.0f;

    const Position same = Trajectory::interpolatePosition(10.0, a, b);
    EXPECT_TRUE(samePosition(same, a));

    // The time 11 lies a quarter of the way from 10 to 14, so x is 100 + 0.25 * 100 = 125 and dx
    // is 1 + 0.25 * 2 = 1.5. Flags, quality and sigmas are not blended but taken from the first
    // record.
    const Position mid = Trajectory::interpolatePosition(11.0, a, b);
    EXPECT_EQ(mid.time, 11.0);
    EXPECT_DOUBLE_EQ(mid.x, 125.0);
    EXPECT_DOUBLE_EQ(mid.dx, 1.5);
    EXPECT_FLOAT_EQ(mid.z, 3.0f);
    EXPECT_FLOAT_EQ(mid.extra5, 2.0f);
    EXPECT_EQ(mid.flags, 0x13u);
    EXPECT_EQ(mid.quality, 4);
    EXPECT_EQ(mid.sigmaX, 0.1f);

    // Two records with the same time leave no span to divide by. The values then come from the
    // first record, and the time is the one asked for.
    const Position equalTimes = Trajectory::interpolatePosition(12.0, a, a);
    EXPECT_EQ(equalTimes.x, 100.0);
    EXPECT_EQ(equalTimes.time, 12.0);
}

TEST(Trajectory, InterpolateMotion)
{
    Motion a = motionAt(0.0);
    a.attr3 = 9;
    a.heading = 10.0f;
    a.dHeave = 1.0f;
    Motion b = motionAt(2.0);
    b.heading = 20.0f;
    b.dHeave = 3.0f;
    // The weight is 0.5 / 2 = 0.25, so heading is 10 + 0.25 * 10 = 12.5 and dHeave 1 + 0.25 * 2 =
    // 1.5. Attributes are copied from the first record.
    const Motion m = Trajectory::interpolateMotion(0.5, a, b);
    EXPECT_FLOAT_EQ(m.heading, 12.5f);
    EXPECT_FLOAT_EQ(m.dHeave, 1.5f);
    EXPECT_EQ(m.attr3, 9);
    EXPECT_EQ(Trajectory::interpolateMotion(0.0, a, b).heading, 10.0f);
}

// Runs are pairs of first and last index, both included. Either of the two edited flags counts, so
// 3, 4 and 5 form one run. The accepted flag alone does not, so 10 does not extend the run at 9,
// although editedIndexes finds it when asked for that flag.
TEST(Trajectory, EditedIndexesAndRuns)
{
    Trajectory t;
    for (int i = 0; i < 11; ++i)
        t.positions.push_back(positionAt(i));
    EXPECT_TRUE(t.editedRuns().empty());
    t.positions[3].flags = Position::FlagEdited;
    t.positions[4].flags = Position::FlagEditedOther;
    t.positions[5].flags = Position::FlagEdited;
    t.positions[9].flags = Position::FlagEdited | Position::FlagAccepted;
    t.positions[10].flags = Position::FlagAccepted;
    using Run = std::pair<qint64, qint64>;
    EXPECT_EQ(t.editedRuns(), (std::vector<Run> { { 3, 5 }, { 9, 9 } }));
    EXPECT_EQ(t.editedIndexes(Position::FlagAccepted), (std::vector<qint64> { 9, 10 }));
}

// The rectangle goes round the corrected points, here (9, 20) and (14, 23). The second position
// still has dx = -1 from the first because the same record is reused. Without the corrections, the
// y range would be 18 to 20.
TEST(Trajectory, BoundingRectOfCorrectedPositions)
{
    Trajectory t;
    Position p = positionAt(0.0);
    p.x = 10.0;
    p.y = 20.0;
    p.dx = -1.0;
    t.positions.push_back(p);
    p.x = 15.0;
    p.y = 18.0;
    p.dy = 5.0;
    t.positions.push_back(p);
    const Tvl::Math::Rect2D r = t.boundingRect();
    EXPECT_EQ(r.left, 9.0);
    EXPECT_EQ(r.right, 14.0);
    EXPECT_EQ(r.bottom, 20.0);
    EXPECT_EQ(r.top, 23.0);
}

// The series gives the delayed heave minus the real-time heave, interpolated between samples; the
// second argument is the largest distance in seconds allowed to a neighbouring sample. At 12.0 the
// result is halfway between 0.3 and 0, which is 0.15. Outside the series, or in an empty one, the
// answer is noValue and not zero, so that a missing value cannot pass for a correction of nothing.
TEST(Trajectory, HeaveSeries)
{
    // (time, real-time, delayed): differences 0.1 at 10 s and 0.3 at 11 s.
    const HeaveSeries series({ { 10.0, 0.5, 0.6 }, { 11.0, 0.2, 0.5 }, { 13.0, 0.0, 0.0 } });
    EXPECT_NEAR(series.valueAt(10.5, 1.0), 0.2, 1e-12);
    EXPECT_NEAR(series.valueAt(11.0, 1.0), 0.3, 1e-12);
    EXPECT_NEAR(series.valueAt(12.0, 1.0), 0.15, 1e-12); // 1 s to either side is within the gap
    EXPECT_EQ(series.valueAt(12.5, 1.0), HeaveSeries::noValue); // 1.5 s after 11
    EXPECT_EQ(series.valueAt(10.0, 1.0), HeaveSeries::noValue); // first sample, not zero
    EXPECT_EQ(series.valueAt(14.0, 1.0), HeaveSeries::noValue);
    EXPECT_EQ(HeaveSeries().valueAt(1.0, 1.0), HeaveSeries::noValue);
    EXPECT_EQ(HeaveSeries({ { 5.0, 0.0, 0.0 } }).valueAt(5.0, 1.0), 0.0);

    Trajectory t;
    for (double time : { 9.0, 10.5, 12.5 }) {
        Motion m = motionAt(time);
        m.heave = 1.0f;
        t.motions.push_back(m);
    }
    // The result is the number of motions changed. 9.0 lies before the series and 12.5 too far
    // from the sample at 11, so both keep their heave; 10.5 gets 1.0 + 0.2 = 1.2.
    EXPECT_EQ(t.applyHeaveSeries(series), 1);
    EXPECT_EQ(t.motions[0].heave, 1.0f);
    EXPECT_FLOAT_EQ(t.motions[1].heave, 1.2f);
    EXPECT_EQ(t.motions[2].heave, 1.0f);
}

// The exported items have no separate corrections, so each value is the sum: 4.5 + 0.25 = 4.75, 52
// - 0.5 = 51.5, 3 + 0.5 = 3.5. The numbers are exact in binary, so EXPECT_EQ can be used.
TEST(Trajectory, RawDataItems)
{
    Position p = positionAt(1700000000.5);
    p.x = 4.5;
    p.dx = 0.25;
    p.y = 52.0;
    p.dy = -0.5;
    p.z = 3.0f;
    p.dz = 0.5f;
    p.quality = 4;
    p.sigmaX = 0.5f;
    p.sigmaY = 0.25f;
    p.sigmaZ = 1.0f;
    const auto geo = Trajectory::toRawDataPos(p, 12, true);
    EXPECT_EQ(geo->getSourceId(), 12);
    EXPECT_EQ(geo->getTime(), 1700000000.5);
    EXPECT_TRUE(geo->isGeographic());
    EXPECT_EQ(geo->getLongitude(), 4.75);
    EXPECT_EQ(geo->getLatitude(), 51.5);
    EXPECT_EQ(geo->getZ(), 3.5);
    EXPECT_EQ(geo->getPositionMode(), 4);
    EXPECT_EQ(geo->getErrorY(), 0.25);
    // The flag selects whether the numbers are taken as longitude and latitude or as x and y;
    // nothing is converted.
    const auto grid = Trajectory::toRawDataPos(p, 12, false);
    EXPECT_FALSE(grid->isGeographic());
    EXPECT_EQ(grid->getX(), 4.75);
    EXPECT_EQ(grid->getY(), 51.5);

    Motion m = motionAt(5.0);
    m.heading = 90.0f;
    m.dHeading = 1.5f;
    m.pitch = 1.0f;
    m.dRoll = -2.0f;
    m.heave = 0.25f;
    m.dHeave = 0.25f;
    const auto motion = Trajectory::toRawDataMotion(m, 3);
    EXPECT_EQ(motion->getSourceId(), 3);
    EXPECT_EQ(motion->getTime(), 5.0);
    EXPECT_EQ(motion->getHeading(), 91.5);
    EXPECT_EQ(motion->getPitch(), 1.0);
    EXPECT_EQ(motion->getRoll(), -2.0);
    EXPECT_EQ(motion->getHeave(), 0.5);
}

namespace {

// The columns start with the longitude, whereas the cs2cs command reads the latitude first. The
// first reference point lies on 3 degrees east, the central meridian of UTM zone 31, hence its
// easting of exactly 500000.
struct Reference
{
    double lon, lat, z;
    double easting, northing;
};

// echo "lat lon z" | cs2cs -f %.4f EPSG:4326 EPSG:32631
const Reference utmReference[] = {
    { 3.0, 52.0, 10.0, 500000.0000, 5761038.2126 },
    { 4.9, 52.5, -3.25, 628971.7313, 5818348.8106 },
    { 2.1, 51.3, 0.0, 437256.0457, 5683571.4846 },
};
// The second position moved by (0.001, 0.0005) degrees: 629038.1405 5818406.2056
const double correctedEasting = 629038.1405;
const double correctedNorthing = 5818406.2056;
// GeoConvert -c -p 3 at the mean corrected position, geographic (51.9335 N, 3.3336667 E) and
// projected (31n 522098.062 5754338.634): the two means differ, and so do the convergences.
const double geographicMeanConvergence = 0.26269546;
const double gridMeanConvergence = 0.25310365;

// Three reference points in degrees, of which just the second has corrections, so a test can see
// both that a correction is converted and that a zero one stays zero. The second height is one
// unit above z, which shows whether the two are treated alike.
Trajectory wgs84Trajectory()
{
    Trajectory t;
    t.coordinateState = Trajectory::StateGeographic;
    for (const Reference &r : utmReference) {
        Position p = positionAt(t.positions.size());
        p.x = r.lon;
        p.y = r.lat;
        p.z = static_cast<float>(r.z);
        p.secondHeight = p.z + 1.0f;
        t.positions.push_back(p);
    }
    t.positions[1].dx = 0.001;
    t.positions[1].dy = 0.0005;
    t.positions[1].dz = 0.00005f; // vanishes as rounding noise once transformed
    Motion m = motionAt(0.0);
    m.heading = 90.0f;
    t.motions.push_back(m);
    return t;
}

} // namespace

// Uses one transform in both directions: toGrid runs it forward and toGeographic backward. The
// measured point and the corrected point are both checked, because a correction in degrees has no
// fixed size in metres and has to be worked out anew from the two converted points.
TEST(Trajectory, ToGridAndBackWithProj)
{
    const auto transform = Tvl::GDALWrapper::GeoTransform::fromEpsg(4326, 32631);
    ASSERT_TRUE(transform);
    Trajectory t = wgs84Trajectory();
    // Nothing changes the corrected means: the tiny dz counts only as a correction.
    ASSERT_TRUE(t.toGrid(*transform, nullptr));
    EXPECT_EQ(t.coordinateState, Trajectory::StateProjected);
    for (size_t i = 0; i < t.positions.size(); ++i) {
        const Position &p = t.positions[i];
        EXPECT_NEAR(p.x, utmReference[i].easting, 0.001) << i;
        EXPECT_NEAR(p.y, utmReference[i].northing, 0.001) << i;
        EXPECT_FLOAT_EQ(p.z, static_cast<float>(utmReference[i].z)) << i;
        EXPECT_FLOAT_EQ(p.secondHeight, p.z + 1.0f) << i;
    }
    EXPECT_NEAR(t.positions[1].x + t.positions[1].dx, correctedEasting, 0.001);
    EXPECT_NEAR(t.positions[1].y + t.positions[1].dy, correctedNorthing, 0.001);
    EXPECT_EQ(t.positions[1].dz, 0.0f);
    EXPECT_EQ(t.positions[0].dx, 0.0);
    // Grid north differs from true north by the convergence at the mean corrected position, so the
    // heading becomes 90 - 0.2627 = 89.7373.
    EXPECT_NEAR(t.motions[0].heading, 90.0 - geographicMeanConvergence, 1e-4);

    // A trajectory that is already projected answers true and is left as it is. Converting it
    // twice would treat metres as degrees.
    const std::vector<Position> grid = t.positions;
    EXPECT_TRUE(t.toGrid(*transform, nullptr));
    EXPECT_TRUE(samePositions(grid, t.positions));

    ASSERT_TRUE(t.toGeographic(*transform, nullptr));
    EXPECT_EQ(t.coordinateState, Trajectory::StateGeographic);
    for (size_t i = 0; i < t.positions.size(); ++i) {
        EXPECT_NEAR(t.positions[i].x, utmReference[i].lon, 1e-9) << i;
        EXPECT_NEAR(t.positions[i].y, utmReference[i].lat, 1e-9) << i;
    }
    EXPECT_NEAR(t.positions[1].dx, 0.001, 1e-9);
    EXPECT_NEAR(t.positions[1].dy, 0.0005, 1e-9);
    // The way back adds the convergence at the mean of the grid coordinates, which is not quite
    // the same point. The heading therefore ends at about 89.9904 and not at 90.
    EXPECT_NEAR(t.motions[0].heading, 90.0 - geographicMeanConvergence + gridMeanConvergence, 1e-4);
}

// The conversion takes effect as a whole or not at all. The cancel comes at the second progress
// report, and a trajectory with some points in degrees and others in metres would be unusable, so
// positions, state and heading must all be as before.
TEST(Trajectory, CancelledConversionChangesNothing)
{
    const auto transform = Tvl::GDALWrapper::GeoTransform::fromEpsg(4326, 32631);
    ASSERT_TRUE(transform);
    Trajectory t = wgs84Trajectory();
    const Trajectory before = t;
    CancelAfter cancel(1);
    EXPECT_FALSE(t.toGrid(*transform, &cancel));
    EXPECT_EQ(t.coordinateState, Trajectory::StateGeographic);
    EXPECT_TRUE(samePositions(before.positions, t.positions));
    EXPECT_EQ(t.motions[0].heading, 90.0f);
}

namespace {

// Records what applyTransform hands over, so that the test can check it, and moves points by a
// fixed step.
class ShiftTransform : public ITrajectoryTransform
{
public:
    bool acceptTimeSpan(double start, double end, int option) override
    {
        spanStart = start;
        spanEnd = end;
        seenOption = option;
        return acceptSpan;
    }
    bool acceptArea(const Tvl::Math::Rect2D &rect) override
    {
        area = rect;
        return true;
    }
    // Refuses points with x above 100 and leaves them unchanged, which gives the test a point that
    // fails among others that do not.
    bool transformPoint(Point3D &p) override
    {
        if (p.x > 100.0)
            return false;
        p.x += 1.0;
        p.z += 0.5;
        return true;
    }

    bool acceptSpan = true;
    double spanStart = 0.0;
    double spanEnd = 0.0;
    int seenOption = 0;
    Tvl::Math::Rect2D area;
};

} // namespace

// The trajectory must be geographic and have positions, or the call answers false. The time span
// is offered before any point is changed, so a transform that refuses it leaves the first x at 5.
TEST(Trajectory, ApplyTransform)
{
    Trajectory t;
    ShiftTransform shift;
    t.coordinateState = Trajectory::StateGeographic;
    EXPECT_FALSE(t.applyTransform(shift, nullptr, 0)); // no positions
    Position p = positionAt(4.0);
    p.x = 5.0;
    p.dx = 0.5;
    p.y = 50.0;
    t.positions.push_back(p);
    p.time = 8.0;
    p.x = 200.0;
    t.positions.push_back(p);

    shift.acceptSpan = false;
    EXPECT_FALSE(t.applyTransform(shift, nullptr, 7));
    EXPECT_EQ(shift.spanStart, 4.0);
    EXPECT_EQ(shift.spanEnd, 8.0);
    EXPECT_EQ(shift.seenOption, 7);
    EXPECT_EQ(t.positions[0].x, 5.0);

    shift.acceptSpan = true;
    EXPECT_TRUE(t.applyTransform(shift, nullptr, 0));
    // The area is built from corrected positions, 5 + 0.5 and 200 + 0.5.
    EXPECT_EQ(shift.area.left, 5.5);
    EXPECT_EQ(shift.area.right, 200.5);
    EXPECT_EQ(t.positions[0].x, 6.0);
    EXPECT_EQ(t.positions[0].dx, 0.5);
    EXPECT_EQ(t.positions[0].z, 0.5f);
    EXPECT_EQ(t.positions[1].x, 200.0); // refused point left as it was
    // Refused points do not make the call fail; they are counted through the optional last
    // argument. The start value of -1 shows that the count is really written.
    int failed = -1;
    EXPECT_TRUE(t.applyTransform(shift, nullptr, 0, &failed));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(t.positions[0].x, 7.0);

    // Each successful run adds 1 to the first x, so 7 after the cancelled run means that it kept
    // none of its work.
    CancelAfter cancel(1);
    EXPECT_FALSE(t.applyTransform(shift, &cancel, 0));
    EXPECT_EQ(t.positions[0].x, 7.0);

    t.coordinateState = Trajectory::StateProjected;
    EXPECT_FALSE(t.applyTransform(shift, nullptr, 0));
}
