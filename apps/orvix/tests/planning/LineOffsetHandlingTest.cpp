/*
 * Covers the steering figures of a position relative to the active line, first in the bare
 * computation and then in the module that publishes them. The computation is given a line, the
 * line to steer on and a direction, and fills in a result that already holds position and speed.
 * The module receives configuration, settings, positions and logger status by direct calls and
 * follows the planning service through its signal. A recording subclass keeps the results it would
 * send, so tests count and inspect them.
 */
#include "modules/LineOffsetHandling.h"
#include "lineplanning/LineOffsetComputation.h"
#include "lineplanning/LinePlanningHandling.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/VehiclePosResult.h"
#include "math/PolyLine3D.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/TestLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Tvl::Data::LineOffsetResult;
using Tvl::Math::Point3D;
using Tvl::Planning::PlannedLine;
using Tvl::Testing::lineOf;

namespace {

// Runs east for 200 m and drops by 1.5. The section length is still expected to be exactly 200, so
// heights play no part in the distances.
PlannedLine lineSeven()
{
    PlannedLine line;
    line.setId(7);
    line.setName("L7");
    line.setVertices(lineOf({ { 100, 200, 0 }, { 300, 200, -1.5 } }), 1000.0);
    return line;
}

// The speed matters for the remaining times; everything else is left for compute() to fill in.
LineOffsetResult at(double x, double y, double sog)
{
    LineOffsetResult r;
    r.offsetEasting = x;
    r.offsetNorthing = y;
    r.offsetSog = sog;
    return r;
}

// Keeps what it sends instead of putting it on the bus.
class RecordingLineOffset : public LineOffsetHandling
{
public:
    using LineOffsetHandling::LineOffsetHandling;
    // Messages with other data are passed over, so the counts in the tests refer to line offsets
    // alone. The result is copied and does not depend on the message afterwards.
    void sendMessage(const Tvl::OrvixShared::OrvixMessage &message) override
    {
        if (const auto *result = message.dataAs<LineOffsetResult>())
            sent.push_back(*result);
    }
    std::vector<LineOffsetResult> sent;
};

} // namespace

TEST(LineOffsetComputationTest, ForwardAndReversed)
{
    LineOffsetComputation computation;
    // The same line is given for both roles, which means there is no transit route in front of it.
    computation.setLines(lineSeven(), lineSeven(), false);
    LineOffsetResult r = at(150, 190, 2.0);
    computation.compute(r, 100.0);
    EXPECT_EQ(r.lineId, 7);
    EXPECT_EQ(r.lineName, QString("L7"));
    EXPECT_NEAR(r.offsetMp, 1050.0, 1e-9);
    EXPECT_NEAR(r.distanceAlongLine, 50.0, 1e-9);
    EXPECT_NEAR(r.distanceAcrossLine, 10.0, 1e-9);
    // Straight-line distance: the start lies 50 west and 10 north of the point, so it is sqrt(50²
    // + 10²) = 50.990, at a bearing of 281.310 degrees clockwise from north.
    EXPECT_EQ(QString::number(r.distanceToStart, 'f', 3), QString("50.990"));
    EXPECT_EQ(QString::number(r.bearingToStart, 'f', 3), QString("281.310"));
    EXPECT_EQ(QString::number(r.distanceToEnd, 'f', 3), QString("150.333"));
    EXPECT_NEAR(r.distanceToGo, 150.0, 1e-9);
    // The remaining 150 along the line at speed 2 takes 75. The time to the end of the section
    // uses the direct distance instead, 150.333 / 2 = 75.166.
    EXPECT_NEAR(r.timeToEnd, 75.0, 1e-9);
    EXPECT_EQ(QString::number(r.timeToEndOfSection, 'f', 3), QString("75.166"));
    EXPECT_EQ(r.sectionIndex, 0);
    EXPECT_NEAR(r.sectionBearing, 90.0, 1e-9);
    EXPECT_NEAR(r.sectionLength, 200.0, 1e-9);
    EXPECT_EQ(r.nextWaypointX, 300.0);
    EXPECT_EQ(r.lineReversed, 0);
    // Without a transit route the steering values are the line's.
    EXPECT_FALSE(r.lineFlag);
    EXPECT_EQ(r.lineValues[0], r.distanceAcrossLine);
    EXPECT_EQ(r.lineValues[1], r.distanceAlongLine);
    EXPECT_EQ(r.lineValues[2], r.sectionBearing);
    EXPECT_EQ(r.lineValues[4], r.nextWaypointX);
    EXPECT_EQ(r.lineValueInt, r.sectionIndex);

    computation.setLines(lineSeven(), lineSeven(), true);
    computation.setRecording(true);
    LineOffsetResult back = at(150, 190, 2.0);
    computation.compute(back, 100.0);
    // Chainage belongs to the line as stored and does not change with the direction. The distance
    // along it is now counted from the other end, 200 - 50 = 150, and the side changes its sign.
    EXPECT_NEAR(back.offsetMp, 1050.0, 1e-9);
    EXPECT_NEAR(back.distanceAlongLine, 150.0, 1e-9);
    EXPECT_NEAR(back.distanceAcrossLine, -10.0, 1e-9);
    // Only 50 are left towards the new end: 50 / 2 = 25 along the line, and 50.990 / 2 = 25.495
    // directly.
    EXPECT_NEAR(back.timeToEnd, 25.0, 1e-9);
    EXPECT_EQ(QString::number(back.timeToEndOfSection, 'f', 3), QString("25.495"));
    EXPECT_NEAR(back.sectionBearing, 270.0, 1e-9);
    // Two flags share this value: 1 for the reversed direction and 2 for recording.
    EXPECT_EQ(back.lineReversed, 3);
}

TEST(LineOffsetComputationTest, BeforeTheStartAndStandingStill)
{
    PlannedLine north;
    north.setId(1);
    north.setVertices(lineOf({ { 0, 0 }, { 0, 100 } }), 500.0);
    LineOffsetComputation computation;
    computation.setLines(north, north, false);
    LineOffsetResult r = at(5, -10, 0.0);
    computation.compute(r, 0.0);
    // The line is extended backwards past its first vertex, so the distance along it becomes
    // negative instead of stopping at 0. Chainage follows with 500 - 10 = 490, and 100 + 10 = 110
    // remain.
    EXPECT_NEAR(r.distanceAlongLine, -10.0, 1e-9);
    EXPECT_NEAR(r.distanceToGo, 110.0, 1e-9);
    EXPECT_NEAR(r.offsetMp, 490.0, 1e-9);
    EXPECT_NEAR(r.distanceAcrossLine, 5.0, 1e-9);
    // At zero speed the times are 0 rather than the result of a division by zero.
    EXPECT_EQ(r.timeToEnd, 0.0);
    EXPECT_EQ(r.timeToEndOfSection, 0.0);
    EXPECT_EQ(r.nextWaypointY, 0.0); // before the segment: its first vertex

    computation.setLines(north, north, true);
    computation.compute(r, 0.0);
    // Seen from the other end the same point is 10 past the finish, so 110 lie behind it and the
    // distance to go is negative.
    EXPECT_NEAR(r.distanceAlongLine, 110.0, 1e-9);
    EXPECT_NEAR(r.distanceToGo, -10.0, 1e-9);
    EXPECT_NEAR(r.distanceAcrossLine, -5.0, 1e-9);
}

TEST(LineOffsetComputationTest, NoGeometryAndNoLine)
{
    LineOffsetComputation computation;
    PlannedLine empty;
    empty.setId(4);
    empty.setName("Empty");
    computation.setLines(empty, empty, true);
    LineOffsetResult r = at(1, 2, 3);
    // A stale value from an earlier use; compute() has to reset it even though there is no
    // geometry to measure against.
    r.distanceAlongLine = 99.0;
    computation.compute(r, 0.0);
    EXPECT_EQ(r.lineId, 4);
    EXPECT_EQ(r.lineName, QString("Empty"));
    EXPECT_EQ(r.distanceAlongLine, 0.0);
    // -1 marks that there is no section, since 0 is the first one.
    EXPECT_EQ(r.sectionIndex, -1);
    // The reversed direction turns a bearing of 0 round to 180, even without a section.
    EXPECT_EQ(r.sectionBearing, 180.0);

    // A default line stands for no line at all: the id becomes 0 and the name a placeholder,
    // replacing what the previous call left in the result.
    computation.setLines(PlannedLine(), PlannedLine(), false);
    computation.compute(r, 0.0);
    EXPECT_EQ(r.lineId, 0);
    EXPECT_EQ(r.lineName, QString("<No Line>"));
}

TEST(LineOffsetComputationTest, SteeringOnTheJoinedLine)
{
    PlannedLine line;
    line.setId(1);
    line.setVertices(lineOf({ { 0, 0 }, { 0, 100 } }), 1000.0);
    PlannedLine transit;
    // The route ends at (0, 0), where the line begins, so the two can be joined. Its first leg is
    // sqrt(50² + 40²) = 64.031 long.
    transit.setVertices(lineOf({ { -50, -50 }, { 0, -10 }, { 0, 0 } }), 0.0);
    const PlannedLine joined = Tvl::Planning::joinTransitLine(line, transit, false);
    LineOffsetComputation computation;
    computation.setLines(line, joined, false);
    // On the first leg of the route, 40 m along it from its start.
    LineOffsetResult r
        = at(-50 + 50 * 40 / std::hypot(50.0, 40.0), -50 + 40 * 40 / std::hypot(50.0, 40.0), 1.0);
    computation.compute(r, 0.0);
    // The flag tells that the steering values come from the joined line and may differ from those
    // of the line itself.
    EXPECT_TRUE(r.lineFlag);
    EXPECT_EQ(r.lineValueInt, 0);
    EXPECT_NEAR(r.lineValues[0], 0.0, 1e-9);
    EXPECT_NEAR(r.lineValues[1], 40.0, 1e-9);
    // Taking east before north in atan2 gives the angle clockwise from north; the factor turns
    // radians into degrees. For this leg that is about 51.34.
    EXPECT_NEAR(r.lineValues[2], std::atan2(50.0, 40.0) * 57.29577951308232, 1e-9);
    // Still before the line itself: the leg's first vertex.
    EXPECT_EQ(r.lineValues[4], -50.0);
    EXPECT_EQ(r.lineValues[5], -50.0);
    EXPECT_NEAR(r.lineValues[3], r.lineValues[2], 1e-9); // on the leg, heading for its end
}

class LineOffsetHandlingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        using namespace Tvl::SurveyConfig;
        // The ids are taken from a generated configuration instead of being written down here.
        // Both lists are filled by one call, and their first entries belong together.
        Creator creator;
        SurveyConfiguration configuration = creator.createConfiguration(QStringLiteral("Ship"));
        std::vector<int32_t> vehicles;
        const OffsetLocationList locations = configuration.getAllOffsetLocations(&vehicles);
        ASSERT_FALSE(locations.isEmpty());
        locationId = locations.front().getId();
        vehicleId = vehicles.front();
        QByteArray xml;
        ASSERT_TRUE(configuration.saveToByteArray(xml));
        const Tvl::OrvixShared::Message_SurveyConfig message(QString(), xml, 1, -1);
        // Replaces both clocks, so that no test depends on the real time. The second is fixed at
        // 1.0e9, which a result without a position carries as its time.
        module.setClocks([this] { return sinceStartup; }, [] { return 1.0e9; });
        module.onSurveyConfiguration(&message);
        // The configuration has to arrive before this, because a location id that it does not
        // contain clears the steered location.
        settings.SteeredLocationID = locationId;
        module.onGlobalSettings(&settings);

        Tvl::Planning::PlannedLineList lines;
        lines.addLine(lineSeven(), false);
        lines.setActiveLine(7);
        service.setPlannedLines(lines, false);
        // The settings and planning changes above may already have sent results; tests count from
        // an empty list.
        module.sent.clear();
    }

    Tvl::Data::VehiclePosResult position(double time, double x, double y) const
    {
        Tvl::Data::VehiclePosResult item;
        item.vehicleId = vehicleId;
        item.time = time;
        item.speedOverGround = 2.0;
        Tvl::Data::VehicleOffsetPosition entry;
        entry.offsetId = locationId;
        entry.easting = x;
        entry.northing = y;
        item.offsetPositions.push_back(entry);
        return item;
    }

    // The module is handed the service's address, so the service is declared first and destroyed
    // last.
    LinePlanningHandling service;
    RecordingLineOffset module { &service };
    Tvl::OrvixShared::GlobalSettings settings;
    int32_t locationId = 0;
    int32_t vehicleId = 0;
    double sinceStartup = 100.0;
};

TEST_F(LineOffsetHandlingTest, PositionsAndPlanningChangesArePublished)
{
    // The planning change of SetUp reached the module directly (same thread).
    const auto first = position(1000.0, 150, 190);
    module.onVehiclePosResult(&first);
    ASSERT_FALSE(module.sent.empty());
    const LineOffsetResult &r = module.sent.back();
    EXPECT_EQ(r.offsetId, locationId);
    EXPECT_EQ(r.lineId, 7);
    EXPECT_NEAR(r.offsetMp, 1050.0, 1e-9);
    EXPECT_NEAR(r.distanceAcrossLine, 10.0, 1e-9);
    EXPECT_EQ(r.time, 1000.0);

    const size_t before = module.sent.size();
    // Only 0.04 s after the first position, which is too soon: it is not published.
    const auto close = position(1000.04, 151, 190);
    module.onVehiclePosResult(&close);
    EXPECT_EQ(module.sent.size(), before);
    // A planning change does not wait for that interval and brings exactly one result, already
    // with the new sign.
    service.setLineReverse(true, false);
    ASSERT_EQ(module.sent.size(), before + 1);
    EXPECT_NEAR(module.sent.back().distanceAcrossLine, -10.0, 1e-9);
    // This is 0.06 s after the first position but just 0.02 s after the held-back one. It must be
    // published, so a held-back position does not start the interval anew.
    const auto later = position(1000.06, 152, 190);
    module.onVehiclePosResult(&later);
    EXPECT_EQ(module.sent.size(), before + 2);
}

TEST_F(LineOffsetHandlingTest, OtherVehiclesAndClientsPublishNothing)
{
    auto other = position(1000.0, 150, 190);
    // The entry still names the steered location; the vehicle id alone is enough to have the
    // position ignored.
    other.vehicleId = vehicleId + 1;
    module.onVehiclePosResult(&other);
    EXPECT_TRUE(module.sent.empty());

    // As a client the module stays silent on positions and planning changes alike, and it also
    // leaves the logger status aside.
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
    module.onGlobalSettings(&settings);
    Tvl::Data::LoggerStatus logging;
    logging.state = 1;
    module.onLoggerStatus(&logging);
    const auto mine = position(1001.0, 150, 190);
    module.onVehiclePosResult(&mine);
    service.setLineReverse(true, false);
    EXPECT_TRUE(module.sent.empty());

    // Leaving the client role needs no new configuration: the next position is published again.
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleNone;
    module.onGlobalSettings(&settings);
    const auto again = position(1002.0, 150, 190);
    module.onVehiclePosResult(&again);
    ASSERT_FALSE(module.sent.empty());
    EXPECT_EQ(module.sent.back().lineReversed & 2, 0); // the client did not take the status
}

TEST_F(LineOffsetHandlingTest, AnUnknownSteeredLocationClearsIt)
{
    settings.SteeredLocationID = 9999;
    module.onGlobalSettings(&settings);
    // Exactly one result goes out, with id 0 and no name, so that receivers learn that the steered
    // location is gone.
    ASSERT_EQ(module.sent.size(), 1u);
    EXPECT_EQ(module.sent.back().offsetId, 0);
    EXPECT_TRUE(module.sent.back().offsetName.isEmpty());
    EXPECT_EQ(module.sent.back().time, 1.0e9);
}
