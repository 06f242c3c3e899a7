/*
 * Drives the automation with logger states and multibeam pings and checks the planned lines that
 * come out. SetUp hands over settings, survey configuration and an active line, in that order;
 * record() then plays one recording, from start status through pings to stop status. On the stop,
 * the automation passes the collected coverage to the planning service and, if the recording was
 * long enough, adds a new active line there. The tests read both results back from the service,
 * which the automation and the geo locators share.
 */
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "modules/Automation.h"

#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "lineplanning/MbeLineCoverage.h"
#include "math/PolyLine3D.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "testing/TestLines.h"

#include <QFile>

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

using Tvl::Testing::lineOf;

namespace {

// A configuration whose multibeam system has the id 3, announced as a whole new one.
Tvl::OrvixShared::Message_SurveyConfig multibeamConfiguration()
{
    QFile file(QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml"));
    // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; SetUp checks the parsed result fatally.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return Tvl::OrvixShared::Message_SurveyConfig(
        QString(), file.readAll(), 1, Tvl::OrvixShared::Message_SurveyConfig::AllChanged);
}

// Heading east along y 0 at 10 m/s; the port edge on y 40, the starboard edge on y -60.
Tvl::Data::PingResult pingAt(double t)
{
    Tvl::Data::PingResult ping;
    ping.systemId = 3;
    ping.time = t;
    ping.tdEasting = 10.0 * (t - 1000.0);
    // One outermost beam per side is enough for the swath edges: the positive angle is port, the
    // negative one starboard.
    for (const auto &[angle, northing] :
        { std::pair<float, double> { 60.0f, 40.0 }, std::pair<float, double> { -60.0f, -60.0 } }) {
        Tvl::Data::PingBeam beam;
        beam.beamAngle = angle;
        beam.easting = ping.tdEasting;
        beam.northing = northing;
        ping.beams.push_back(beam);
    }
    return ping;
}

class AutomationCoverageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        settings.AutoLineSelect = 3;
        settings.AutoLineBearing = 0;
        // Both sides use system 3, the id that pingAt() puts into its pings. An overlap of 50
        // leaves the new line on the swath edge itself, and direction 180 picks the starboard edge
        // of an eastward track.
        settings.AutoLineCreation.PortSystemID = 3;
        settings.AutoLineCreation.StbdSystemID = 3;
        settings.AutoLineCreation.OverlapPercentage = 50;
        settings.AutoLineCreation.MaxVertexCount = 0;
        settings.AutoLineCreation.Direction = 180;
        automation.onGlobalSettings(&settings);
        const auto configuration = multibeamConfiguration();
        const auto parsed = surveyConfigFromMessage(configuration);
        // A fatal failure in SetUp keeps the test body from running, so a changed data file shows
        // up here and not as missing coverage later.
        ASSERT_NE(parsed, nullptr);
        ASSERT_EQ(parsed->getSystems(4).size(), 1);
        ASSERT_EQ(parsed->getSystems(4).front()->getId(), 3);
        automation.onSurveyConfiguration(&configuration);
        // The trailing number matters: the name of the created line is this one counted up,
        // Line13.
        service.addPlannedLine(lineOf({ { 0, 0 }, { 100, 0 } }), "Line12", true, false);
    }

    void record(double from, double to, bool split = false)
    {
        Tvl::Data::LoggerStatus status;
        status.state = 1;
        status.time = from;
        status.firstFilePath = "/data/Line12.tvlraw";
        automation.onLoggerStatus(&status);
        // Steps of 0.5 are exact in binary, so the ping at the end time is included: 1000 to 1020
        // gives 41 pings, from x 0 to x 200.
        for (double t = from; t <= to; t += 0.5) {
            const Tvl::Data::PingResult ping = pingAt(t);
            automation.onPingResult(&ping);
        }
        // The same status object is reused, so the stop still carries the file path given at the
        // start.
        status.state = 0;
        status.time = to;
        status.flagB = split;
        automation.onLoggerStatus(&status);
    }

    // The service must be declared before the two members below, since both receive its address on
    // construction and are destroyed before it.
    LinePlanningHandling service;
    GeoLocatorHandling geoLocators { &service };
    Automation automation { &service, &geoLocators };
    Tvl::OrvixShared::GlobalSettings settings;
};

} // namespace

TEST_F(AutomationCoverageTest, ARecordingHandsItsCoverageToThePlanning)
{
    record(1000.0, 1020.0);
    const QVector<QVariant> kept = service.coverageRecords();
    ASSERT_EQ(kept.size(), 1);
    const MbeLineCoverage_Ptr coverage = kept.front().value<MbeLineCoverage_Ptr>();
    EXPECT_EQ(coverage->lineName, "Line12");
    EXPECT_EQ(coverage->fileName, "/data/Line12.tvlraw");
    ASSERT_EQ(coverage->entries.size(), 1u);
    EXPECT_FALSE(coverage->entries[0].starboard.isEmpty());

    // The new line follows the starboard edge, back towards the start, and is active.
    const Tvl::Planning::PlannedLine created = service.getActiveLine();
    EXPECT_EQ(created.name(), "Line13");
    EXPECT_DOUBLE_EQ(created.geometry().firstPoint().y, -60.0);
    EXPECT_GT(created.geometry().firstPoint().x, created.geometry().lastPoint().x);
    EXPECT_EQ(service.getPlannedLines().count(), 2);
}

TEST_F(AutomationCoverageTest, AShortRecordingCreatesNoLineAndASplitStopsNothing)
{
    // Ten seconds yield a coverage record but no line, whereas the twenty seconds of the other
    // tests yield both.
    record(1000.0, 1010.0);
    EXPECT_EQ(service.coverageRecords().size(), 1);
    EXPECT_EQ(service.getPlannedLines().count(), 1);

    // The status of a split does not end the recording.
    Tvl::Data::LoggerStatus status;
    status.state = 1;
    status.time = 2000.0;
    automation.onLoggerStatus(&status);
    status.state = 0;
    status.flagB = true;
    automation.onLoggerStatus(&status);
    EXPECT_EQ(service.coverageRecords().size(), 1);
}

// The recording area: x -35 to 230, y -100 to 0, around the whole starboard edge.
TEST_F(AutomationCoverageTest, ALineMadeFromCoverageReachesOutOfItsArea)
{
    Tvl::GL::GeoLocator area(QStringLiteral("Area"), 2, Tvl::Math::Point3D());
    area.setVertices(lineOf({ { -35, -100 }, { 230, -100 }, { 230, 0 }, { -35, 0 } }));
    // add() returns the id by which the settings refer to the area. The collection stays locked
    // until unlockAndNotify(), so that has to follow before the automation runs.
    const int32_t areaId = geoLocators.collectionWrapper()->lockCollection(false)->add(area);
    geoLocators.collectionWrapper()->unlockAndNotify();

    struct Case
    {
        int loggingMode;
        double runInOut;
        // The expected distance between two tries at leaving the area; 0 marks the case in which
        // the line must not be extended at all.
        double step;
    };
    // A step shorter than 10 m is 10 m.
    for (const Case c : { Case { 3, 20.0, 20.0 }, Case { 3, 4.0, 10.0 }, Case { 0, 20.0, 0.0 } }) {
        // With the ordinary run-in and run-out off, an extension can only come from the area,
        // while RunInOutLength still sets the step.
        settings.AutoLineCreation.AddRunInOut = false;
        settings.AutoLineCreation.RunInOutLength = c.runInOut;
        settings.AutoLogging.Mode = c.loggingMode;
        settings.AutoLogging.areaGeoLocatorIds = { areaId };
        automation.onGlobalSettings(&settings);
        // Each pass leaves its line in the shared service, so the count is compared with the one
        // before the recording.
        const int before = service.getPlannedLines().count();
        record(1000.0, 1020.0);
        ASSERT_EQ(service.getPlannedLines().count(), before + 1);
        const Tvl::Math::PolyLine3D created
            = service.getActiveLine().geometry().toPolyLine(false);
        ASSERT_GE(created.count(), 2u);
        const Tvl::Math::Point3D first = created.at(0);
        const Tvl::Math::Point3D last = created.at(created.count() - 1);
        const std::string name = std::to_string(c.loggingMode) + "/" + std::to_string(c.runInOut);
        if (c.step == 0.0) {
            // Without recording by area the line ends where the swath ended, inside.
            EXPECT_LT(first.x, 230.0) << name;
            EXPECT_GT(last.x, -35.0) << name;
            continue;
        }
        // Westward along y -60: the start moves east, the end west, each by whole steps
        // from the swath's ends, to the first step beyond the area's edge.
        ASSERT_GE(created.count(), 4u) << name;
        // Each extension adds one vertex at its end, so the swath's own ends are now the second
        // and the last but one.
        const Tvl::Math::Point3D oldFirst = created.at(1);
        const Tvl::Math::Point3D oldLast = created.at(created.count() - 2);
        EXPECT_GT(oldFirst.x, oldLast.x) << name;
        // The sign turns both directions into the same check: positive is outward, east for the
        // start and west for the end.
        for (const auto &[end, from, edge, sign] :
            { std::tuple { first, oldFirst, 230.0, 1.0 }, std::tuple { last, oldLast, -35.0, -1.0 } }) {
            EXPECT_NEAR(end.y, -60.0, 1e-9) << name;
            const double steps = sign * (end.x - from.x) / c.step;
            EXPECT_NEAR(steps, std::round(steps), 1e-6) << name;
            // Ending exactly on the edge is not enough. From x 0 in steps of 20 m the west end
            // passes -20 and stops at -40, which is 5 m beyond -35 and so within one step.
            EXPECT_GT(sign * (end.x - edge), 0.0) << name;
            EXPECT_LE(sign * (end.x - edge), c.step) << name;
        }
    }
}
