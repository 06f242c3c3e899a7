/*
 * Checks a datum shift that depends on the date, first as a parameter string, then on one point,
 * then on whole trajectories. The transform has to accept a time span before it moves a point, and
 * it accepts only areas that reach into Europe. Trajectory::applyTransform is expected to respect
 * both the area and the coordinate state, and to leave refused positions as they were.
 */
#include "traject/ITRFtoETRS89Transform.h"

#include "data/traject/Trajectory.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Tvl::Traject;

namespace {

// 2021-07-02 12:00 UTC
const double middle = QDateTime(QDate(2021, 7, 2), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();

} // namespace

// The 11 counts whole years from 2010.0, and 2 July lies 182 days after 1 January, so dt is
// 11.49863.
TEST(ITRFtoETRS89TransformTest, DefinitionAtTheMiddleEpoch)
{
    // dt = 11 + 182/365 applied to the 2014 row by hand, negated.
    EXPECT_EQ(itrfDefinitionAt(2014, QDate(2021, 7, 2)),
        QStringLiteral("+ellps=GRS80 +nodefs +proj=longlat +towgs84=-0.0558,-0.0533,0.0959,"
                       "-0.0026324,-0.0159243,0.0257389,-0.0033848"));
    // A year without realisation: no shift.
    EXPECT_EQ(itrfDefinitionAt(1995, QDate(2021, 7, 2)),
        QStringLiteral("+ellps=GRS80 +nodefs +proj=longlat +towgs84=0.0000,0.0000,0.0000,"
                       "0.0000000,0.0000000,0.0000000,0.0000000"));
}

// cct with +proj=helmert of the 2014 row (+t_epoch=2010.0 +convention=position_vector) at
// t = 2021.49863 gives 4.99999214 51.99999471 49.98147980 for 5 E 52 N 50 m.
TEST(ITRFtoETRS89TransformTest, MovesAPointAsProjDoes)
{
    ITRFtoETRS89Transform transform;
    Tvl::Math::Point3D point(5.0, 52.0, 50.0);
    // Without an accepted time span there is no epoch to compute the shift for: the call answers
    // false and leaves the point alone.
    EXPECT_FALSE(transform.transformPoint(point));
    EXPECT_DOUBLE_EQ(point.x, 5.0);

    ASSERT_TRUE(transform.acceptTimeSpan(middle - 3600.0, middle + 3600.0, 0));
    ASSERT_TRUE(transform.transformPoint(point));
    EXPECT_NEAR(point.x, 4.99999214, 1e-8);
    EXPECT_NEAR(point.y, 51.99999471, 1e-8);
    EXPECT_NEAR(point.z, 49.98148, 1e-3);
}

TEST(ITRFtoETRS89TransformTest, OnlyTrajectoriesReachingIntoEurope)
{
    ITRFtoETRS89Transform transform;
    EXPECT_FALSE(transform.acceptArea(Tvl::Math::Rect2D(-30.0, 50.0, -20.0, 40.0)));
    EXPECT_TRUE(transform.acceptArea(Tvl::Math::Rect2D(-20.0, 50.0, -10.0, 40.0)));

    // Two positions, one second and one degree apart: the crossing track spans -16.5 to -15.5, the
    // western one -20 to -19.
    const auto trajectoryAt = [](double lon, qint32 state) {
        Trajectory t;
        t.coordinateState = state;
        for (int i = 0; i < 2; ++i) {
            Position p;
            p.time = middle + i;
            p.x = lon + i;
            p.y = 52.0;
            p.z = 50.0f;
            t.positions.push_back(p);
        }
        return t;
    };
    // Crossing the western edge: every position moves.
    Trajectory crossing = trajectoryAt(-16.5, Trajectory::StateGeographic);
    EXPECT_TRUE(crossing.applyTransform(transform, nullptr, 0));
    // The position checked is the one outside the edge, which shows that the area is judged for
    // the track as a whole and not per point.
    EXPECT_NE(crossing.positions[0].x, -16.5);
    // Entirely west of it, or in grid coordinates: nothing changes.
    Trajectory west = trajectoryAt(-20.0, Trajectory::StateGeographic);
    EXPECT_FALSE(west.applyTransform(transform, nullptr, 0));
    EXPECT_DOUBLE_EQ(west.positions[0].x, -20.0);
    Trajectory grid = trajectoryAt(5.0, Trajectory::StateProjected);
    // Longitude 5 would pass the area test, so only the projected state can cause this refusal.
    EXPECT_FALSE(grid.applyTransform(transform, nullptr, 0));
    EXPECT_DOUBLE_EQ(grid.positions[0].x, 5.0);
}
