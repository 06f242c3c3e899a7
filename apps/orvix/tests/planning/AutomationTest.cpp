/*
 * Checks the rules that choose a line's direction, transit route and name, first as plain
 * functions and then through the automation that applies them. The rule tests pass in a situation
 * or a line with a vessel position and compare the return value. The automation tests use a
 * fixture that feeds in settings, offsets and logger states and records the signals sent in reply.
 * Time comes from a settable clock, so the waiting periods between checks are tested without
 * delay.
 */
#include "modules/Automation.h"
#include "lineplanning/LineAutomationRules.h"
#include "lineplanning/LinePlanningHandling.h"

#include "acquisition/settings/AutoLineCreationSetup.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "math/PolyLine3D.h"
#include "planning/lines/PlannedLine.h"
#include "testing/TestLines.h"

#include <gtest/gtest.h>

#include <vector>

using Rules = LineAutomationRules;
using Tvl::Data::LineOffsetResult;
using Tvl::Math::PolyLine3D;
using Tvl::Planning::PlannedLine;
using Tvl::Testing::lineOf;

namespace {

// A 200 m line with bearing 90, from x 100 to x 300 on y 200. A vessel at x therefore lies x - 100
// along it.
PlannedLine eastLine()
{
    PlannedLine line;
    line.setId(7);
    line.setName("L7");
    line.setVertices(lineOf({ { 100, 200, 0 }, { 300, 200, 0 } }), 1000.0);
    return line;
}

// Heading and offsetCmg get the same angle; a test that needs heading and course to differ fills a
// Situation directly. The line fields stay at their defaults, so a test that depends on them sets
// them itself.
LineOffsetResult vesselAt(double x, double y, double heading)
{
    LineOffsetResult r;
    r.offsetEasting = x;
    r.offsetNorthing = y;
    r.offsetGridHeading = heading;
    r.offsetCmg = heading;
    return r;
}

// Records requests without carrying them out: the active line stays as it was until a test changes
// it. The constructor does not pass the settings on, so each test has to call apply() after
// editing them.
struct Fixture
{
    Fixture()
    {
        settings.AutoLineBearing = Rules::HeadingBased;
        // The clock reads the member on each call, so adding to now moves the automation's time
        // forward.
        automation.setClock([this] { return now; });
        QObject::connect(
            &automation, &Automation::changeLineReverse, [this](bool r) { reverses.push_back(r); });
        QObject::connect(
            &automation, &Automation::requestActiveLineSelection, [this](int id, bool r) {
                selections.push_back({ id, r });
            });
    }
    void apply() { automation.onGlobalSettings(&settings); }
    // Lines run east from x 0 to x 100 and differ only in y, which makes the nearest one easy to
    // see.
    void addLine(double y, bool active)
    {
        service.addPlannedLine(lineOf({ { 0, y, 0 }, { 100, y, 0 } }), "", active, false);
    }

    LinePlanningHandling service;
    Automation automation { &service };
    Tvl::OrvixShared::GlobalSettings settings;
    double now = 100.0;
    std::vector<bool> reverses;
    // Line id and reverse flag of each request; id 0 asks for no line.
    std::vector<std::pair<int, bool>> selections;
};

} // namespace

// The heading decides only between the ends; at or beyond an end the position does. At 0 the line
// runs forward even with heading 270, and at 200, its full length, it is reversed even with
// heading 90.
TEST(LineAutomationRulesTest, HeadingStartEndRule)
{
    struct Case
    {
        double along;
        double heading;
        bool reversed;
    } cases[] = {
        { -5.0, 270.0, false }, // before the start: forward whatever the heading
        { 0.0, 270.0, false },
        { 200.0, 90.0, true }, // past the end: reversed
        { 250.0, 90.0, true },
        { 50.0, 90.0, false },
        { 50.0, 181.0, true },
        { 50.0, 170.0, false },
        { 50.0, 359.0, true },
    };
    // Between the ends the line is reversed once the heading is more than 90 degrees off the
    // bearing of 90: 170 is 80 off and stays forward, 181 is 91 off and reverses. 359 is 269 off
    // one way but 91 the other, and the smaller angle counts.
    for (const Case &c : cases) {
        Rules::Situation s;
        s.length = 200.0;
        s.sectionBearing = 90.0;
        s.along = c.along;
        s.heading = c.heading;
        EXPECT_EQ(Rules::reverseFor(Rules::HeadingStartEnd, s), c.reversed)
            << c.along << " " << c.heading;
    }
}

// Heading 200 is 170 degrees off the bearing of 10 and reverses, course 20 is 10 off and does not.
// With 40 m to the last point and 60 m to the first, the closest end is the last one, so the line
// is run from there.
TEST(LineAutomationRulesTest, OtherRules)
{
    Rules::Situation s;
    s.sectionBearing = 10.0;
    s.heading = 200.0;
    s.course = 20.0;
    s.toFirst = 60.0;
    s.toLast = 40.0;
    EXPECT_TRUE(Rules::reverseFor(Rules::HeadingBased, s));
    EXPECT_FALSE(Rules::reverseFor(Rules::CourseBased, s));
    EXPECT_TRUE(Rules::reverseFor(Rules::ClosestEnd, s));
    EXPECT_FALSE(Rules::reverseFor(Rules::ManualOnly, s));
    // Equal distances keep the line's own direction.
    s.toLast = 60.0;
    EXPECT_FALSE(Rules::reverseFor(Rules::ClosestEnd, s));
}

// The position along the line is worked out from the coordinates: x 50 gives -50, before the
// start, and x 350 gives 250, past the end, so both override the heading. At x 150 the vessel is
// 50 m along and heading 270 reverses the line.
TEST(LineAutomationRulesTest, ReverseForLineProjectsTheVessel)
{
    PlannedLine line = eastLine();
    EXPECT_FALSE(Rules::reverseForLine(Rules::HeadingStartEnd, line, vesselAt(50, 190, 270)));
    EXPECT_TRUE(Rules::reverseForLine(Rules::HeadingStartEnd, line, vesselAt(350, 190, 90)));
    EXPECT_TRUE(Rules::reverseForLine(Rules::HeadingStartEnd, line, vesselAt(150, 190, 270)));
    EXPECT_TRUE(Rules::reverseForLine(Rules::ClosestEnd, line, vesselAt(290, 190, 90)));
    // A line without vertices has no ends to compare and must give false.
    PlannedLine empty;
    EXPECT_FALSE(Rules::reverseForLine(Rules::ClosestEnd, empty, vesselAt(290, 190, 90)));
}

// With a turn radius of 0 the route is the vessel, a point 10 m before the line's start, and the
// start. The middle point lies on the line's extension, at x 90, so the vessel is lined up when it
// arrives.
TEST(LineAutomationRulesTest, StraightTransitHasTwoOrThreeVertices)
{
    Tvl::OrvixShared::AutoLineCreationSetup setup;
    setup.AddTransitLine = true;
    setup.TransitTurnRadius = 0.0;
    setup.TransitExtension = 10.0;
    PolyLine3D route = Rules::transitRoute(eastLine(), false, setup, vesselAt(50, 100, 0));
    ASSERT_EQ(route.count(), 3u);
    EXPECT_EQ(route[0].x, 50.0);
    EXPECT_EQ(route[0].y, 100.0);
    EXPECT_NEAR(route[1].x, 90.0, 1e-9);
    EXPECT_NEAR(route[1].y, 200.0, 1e-9);
    EXPECT_EQ(route[2].x, 100.0);

    // Reversed, the line starts at x 300, so its extension point moves to the other side, x 310.
    route = Rules::transitRoute(eastLine(), true, setup, vesselAt(50, 100, 0));
    ASSERT_EQ(route.count(), 3u);
    EXPECT_NEAR(route[1].x, 310.0, 1e-9);
    EXPECT_EQ(route[2].x, 300.0);

    // Without an extension the middle point would coincide with the start, so it is left out.
    setup.TransitExtension = 0.0;
    EXPECT_EQ(Rules::transitRoute(eastLine(), false, setup, vesselAt(50, 100, 0)).count(), 2u);
    // Without a vessel position or switched off: no route.
    EXPECT_EQ(Rules::transitRoute(eastLine(), false, setup, vesselAt(0, 0, 0)).count(), 0u);
    setup.AddTransitLine = false;
    EXPECT_EQ(Rules::transitRoute(eastLine(), false, setup, vesselAt(50, 100, 0)).count(), 0u);
}

TEST(LineAutomationRulesTest, TurningTransitEndsAtRunInAndStart)
{
    Tvl::OrvixShared::AutoLineCreationSetup setup;
    setup.AddTransitLine = true;
    setup.TransitTurnRadius = 20.0;
    setup.TransitExtension = 30.0;
    // Heading away from the line, so the route must turn.
    const PolyLine3D route = Rules::transitRoute(eastLine(), false, setup, vesselAt(0, 100, 180));
    // The turn is made of extra vertices, so there must be more than the three of a straight
    // route.
    ASSERT_GT(route.count(), 3u);
    EXPECT_EQ(route[0].x, 0.0);
    EXPECT_EQ(route[0].y, 100.0);
    const Tvl::Math::Point3D &runIn = route[route.count() - 2];
    EXPECT_NEAR(runIn.x, 70.0, 1e-9);
    EXPECT_NEAR(runIn.y, 200.0, 1e-9);
    EXPECT_EQ(route[route.count() - 1].x, 100.0);
    // Compares all pairs and not just neighbours, with exact equality: joining the turn to the
    // straight parts must not repeat a point.
    for (uint32_t i = 0; i < route.count(); ++i)
        for (uint32_t j = i + 1; j < route.count(); ++j)
            EXPECT_FALSE(route[i].x == route[j].x && route[i].y == route[j].y) << i << " " << j;
}

// Counts up the trailing number, which may gain a digit as from A9 to A10. A name without one gets
// 1 appended, and an empty name is replaced by NoLine first.
TEST(LineAutomationRulesTest, CreatedLineNames)
{
    const std::pair<const char *, const char *> cases[] = {
        { "Line12", "Line13" },
        { "Line", "Line1" },
        { "", "NoLine1" },
        { "A9", "A10" },
        { "42", "43" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Rules::createdLineName(c.first), QString(c.second)) << c.first;
}

// The active line has index 2; two further on is index 4, past the last index 3. The request is
// then for id 0 and not for the last line or a wrap to the first.
TEST(AutomationTest, NextLineAfterRecordingRunsOutToNoLine)
{
    Fixture f;
    f.settings.AutoLineSelect = 1;
    f.settings.AutoLineSelectIncrement = 2;
    f.apply();
    f.addLine(0, false);
    f.addLine(50, false);
    f.addLine(100, true); // last but one enabled line
    f.addLine(150, false);
    Tvl::Data::LoggerStatus status;
    status.state = 1;
    f.automation.onLoggerStatus(&status);
    // The start of a recording asks for nothing; the request comes with the change back to state
    // 0.
    EXPECT_TRUE(f.selections.empty());
    status.state = 0;
    f.automation.onLoggerStatus(&status);
    ASSERT_EQ(f.selections.size(), 1u);
    EXPECT_EQ(f.selections[0].first, 0);
    EXPECT_FALSE(f.selections[0].second);
}

TEST(AutomationTest, NextLineAfterRecordingWithItsDirection)
{
    Fixture f;
    f.settings.AutoLineSelect = 1;
    f.settings.AutoLineBearing = Rules::ClosestEnd;
    f.apply();
    f.addLine(0, true);
    f.addLine(50, false);
    const int second = f.service.getPlannedLines().lineAt(1)->id();
    // The position has to arrive before the recording stops, since the direction of the next line
    // is worked out from it. At x 95 the far end is 5 m away and the start 95 m, so the request is
    // for a reversed line.
    LineOffsetResult r = vesselAt(95, 10, 0);
    f.automation.onLineOffsetResult(&r);
    Tvl::Data::LoggerStatus status;
    // State 2 followed by 0 ends a recording just as 1 followed by 0 does.
    status.state = 2;
    f.automation.onLoggerStatus(&status);
    status.state = 0;
    f.automation.onLoggerStatus(&status);
    ASSERT_EQ(f.selections.size(), 1u);
    EXPECT_EQ(f.selections[0].first, second);
    EXPECT_TRUE(f.selections[0].second);
}

// The heading of 270 is opposite to the bearing of 90, so each check that is carried out reports
// true, even when nothing has changed since the last one.
TEST(AutomationTest, ReverseChecksAreThrottled)
{
    Fixture f;
    f.apply();
    f.service.addPlannedLine(lineOf({ { 100, 200, 0 }, { 300, 200, 0 } }), "L", true, false);
    LineOffsetResult r = vesselAt(150, 190, 270);
    r.lineId = f.service.getActiveLine().id();
    r.sectionBearing = 90.0;
    r.distanceAlongLine = 50.0;
    f.automation.onLineOffsetResult(&r);
    f.now += 0.5;
    f.automation.onLineOffsetResult(&r);
    EXPECT_EQ(f.reverses, std::vector<bool> { true });
    // Now 1.1 s after the first check, which is long enough; the 0.5 s before was not.
    f.now += 0.6;
    f.automation.onLineOffsetResult(&r);
    EXPECT_EQ(f.reverses.size(), 2u);
    // Not for another line's offsets.
    r.lineId += 1;
    // The long pause rules out the throttle, leaving the line id as the reason for silence.
    f.now += 2.0;
    f.automation.onLineOffsetResult(&r);
    EXPECT_EQ(f.reverses.size(), 2u);
}

// At y 40 the vessel is 10 m from the second line and 40 m from the active one. The fixture does
// not switch lines, so the second line is still wanted after 2 s and only the interval holds back
// another request.
TEST(AutomationTest, NearestLineEveryThreeSeconds)
{
    Fixture f;
    f.settings.AutoLineSelect = 2;
    f.settings.AutoLineBearing = Rules::ManualOnly;
    f.apply();
    f.addLine(0, true);
    f.addLine(50, false);
    const int second = f.service.getPlannedLines().lineAt(1)->id();
    LineOffsetResult r = vesselAt(50, 40, 0);
    f.automation.onLineOffsetResult(&r);
    ASSERT_EQ(f.selections.size(), 1u);
    EXPECT_EQ(f.selections[0].first, second);
    f.now += 2.0;
    f.automation.onLineOffsetResult(&r);
    EXPECT_EQ(f.selections.size(), 1u);
}

// The same kind of input makes the tests above send requests: a vessel close to an inactive line,
// then a recording that starts and stops. In the client role all of it must stay silent.
TEST(AutomationTest, ClientDoesNothing)
{
    Fixture f;
    f.settings.AutoLineSelect = 2;
    f.settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
    f.apply();
    f.addLine(0, false);
    LineOffsetResult r = vesselAt(50, 40, 0);
    f.automation.onLineOffsetResult(&r);
    Tvl::Data::LoggerStatus status;
    status.state = 1;
    f.automation.onLoggerStatus(&status);
    status.state = 0;
    f.automation.onLoggerStatus(&status);
    EXPECT_TRUE(f.selections.empty());
    EXPECT_TRUE(f.reverses.empty());
}

TEST(AutomationTest, TransitFollowsTheActiveLine)
{
    Fixture f;
    f.settings.AutoLineCreation.AddTransitLine = true;
    f.settings.AutoLineCreation.TransitTurnRadius = 0.0;
    f.settings.AutoLineCreation.TransitExtension = 10.0;
    f.apply();
    LineOffsetResult r = vesselAt(50, 100, 90);
    f.automation.onLineOffsetResult(&r);
    // The vessel position is already known, so adding an active line is enough to create the
    // route; no further offset result is needed.
    f.service.addPlannedLine(lineOf({ { 100, 200, 0 }, { 300, 200, 0 } }), "L", true, false);
    EXPECT_EQ(f.service.getTransitLine().geometry().toPolyLine(false).count(), 3u);
    // Applying the settings with the transit switched off must also remove the route that exists.
    f.settings.AutoLineCreation.AddTransitLine = false;
    f.apply();
    EXPECT_FALSE(f.service.getTransitLine().hasGeometry());
}
