/*
 * Tests the way from pings to a planned line in two halves. The container averages the pings of a
 * recording into transducer, port and starboard tracks for each multibeam system and hands them
 * out as one coverage. The builder turns such a coverage into a line on the track or beside it,
 * with optional reversing and thinning, or picks the side for the next line itself. Both halves
 * use simple eastward tracks, so the expected coordinates can be worked out by hand.
 */
#include "lineplanning/CoverageLineBuilder.h"
#include "modules/coverage/MbeCoverageContainer.h"

#include "data/results/PingResult.h"
#include "math/PolyLine3D.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "testing/TestLines.h"

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Testing::lineOf;

namespace {

// The single beam system with id 99 is part of each configuration and must not get an entry in the
// container.
Tvl::SurveyConfig::SurveyConfiguration configurationWith(std::initializer_list<int32_t> multibeams)
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    Tvl::SurveyConfig::Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName("V");
    for (const int32_t id : multibeams) {
        auto system = std::make_shared<Tvl::SurveyConfig::SystemMultibeam>();
        system->setId(id);
        system->setName(QStringLiteral("MB%1").arg(id));
        vehicle.getSystems().append(system);
    }
    auto single = std::make_shared<Tvl::SurveyConfig::SystemSbe>();
    single->setId(99);
    vehicle.getSystems().append(single);
    configuration.vehicles.append(vehicle);
    return configuration;
}

// Heading east at 20 m/s: the transducer at (20 t, 0), the port edge 40 m north of
// it and the starboard edge 60 m south.
Tvl::Data::PingResult pingAt(double t, int32_t systemId)
{
    Tvl::Data::PingResult ping;
    ping.systemId = systemId;
    ping.time = t;
    ping.tdEasting = 20.0 * t;
    ping.tdNorthing = 0.0;
    const struct
    {
        float angle;
        double northing;
    } beams[] = { { 60.0f, 40.0 }, { 10.0f, 5.0 }, { -10.0f, -5.0 }, { -60.0f, -60.0 } };
    // The inner beams at 10 and -10 degrees are there to be passed over: the edges have to come
    // from the outermost beam on each side.
    for (const auto &b : beams) {
        Tvl::Data::PingBeam beam;
        beam.beamAngle = b.angle;
        beam.easting = ping.tdEasting;
        beam.northing = b.northing;
        beam.height = -20.0;
        ping.beams.push_back(beam);
    }
    return ping;
}

// The tracks may differ in length or be empty, which the builder tests use on purpose. The single
// entry has system id 1.
MbeLineCoverage coverageOf(const QString &lineName, const PolyLine3D &transducer,
    const PolyLine3D &port, const PolyLine3D &starboard)
{
    MbeLineCoverage coverage;
    coverage.lineName = lineName;
    coverage.entries.push_back({ "MB1", 1, transducer, port, starboard });
    return coverage;
}

// Eastward tracks: the transducer on y 0, the port edge on y 40, the starboard edge on y -60.
MbeLineCoverage eastward(const QString &lineName = "L12")
{
    PolyLine3D transducer;
    PolyLine3D port;
    PolyLine3D starboard;
    // All three tracks get a vertex at the same six x values, because an edge can be moved only if
    // it has as many vertices as the transducer track.
    for (int x = 0; x <= 100; x += 20) {
        transducer.addPoint(Point3D(x, 0));
        port.addPoint(Point3D(x, 40));
        starboard.addPoint(Point3D(x, -60));
    }
    return coverageOf(lineName, transducer, port, starboard);
}

} // namespace

// The return value tells whether the set of multibeam systems changed: true for the first
// configuration, false for the same one again, true once system 1 is gone.
TEST(MbeCoverageContainerTest, EntriesFollowTheMultibeamSystems)
{
    MbeCoverageContainer container;
    EXPECT_TRUE(container.setSurveyConfig(configurationWith({ 1, 2 })));
    ASSERT_EQ(container.entries().size(), 2u);
    EXPECT_EQ(container.entries()[1].systemName, "MB2");
    EXPECT_FALSE(container.setSurveyConfig(configurationWith({ 1, 2 })));
    EXPECT_TRUE(container.setSurveyConfig(configurationWith({ 2 })));
    ASSERT_EQ(container.entries().size(), 1u);
    EXPECT_EQ(container.entries()[0].systemId, 2);
}

// A vertex is completed by the first ping more than 2 s after the last flush, and that ping still
// counts into the mean. After the flush at 100 the ping at 102 is exactly 2 s later and not
// enough, so 102.5 closes the group of five.
TEST(MbeCoverageContainerTest, OneAveragedVertexPerPeriod)
{
    MbeCoverageContainer container;
    container.setSurveyConfig(configurationWith({ 1, 2 }));
    // Before startCollecting() pings are dropped, so the outline stays empty.
    container.addPing(pingAt(99.0, 1));
    EXPECT_TRUE(container.entries()[0].outlines[0].isEmpty());

    container.startCollecting(100.0, "L12", "/data/L12.tvlraw");
    EXPECT_TRUE(container.isCollecting());
    // Every 0.5 s from 100 to 105; pings of unknown systems and without beams are ignored.
    for (int k = 0; k <= 10; ++k)
        container.addPing(pingAt(100.0 + 0.5 * k, 1));
    container.addPing(pingAt(101.0, 7));
    // A ping without beams has no edges, so it must not add to the transducer mean either.
    Tvl::Data::PingResult empty = pingAt(101.0, 1);
    empty.beams.clear();
    container.addPing(empty);
    // Collecting ends here, so the ping at the same time 106 below must leave no fourth vertex.
    container.stopCollecting(106.0);
    container.addPing(pingAt(106.0, 1));

    // Flushed at 100 (one ping), 102.5 (five pings) and 105 (five pings).
    const MbeLineCoverage_Ptr coverage = container.takeCoverage(true);
    EXPECT_EQ(coverage->lineName, "L12");
    EXPECT_EQ(coverage->fileName, "/data/L12.tvlraw");
    EXPECT_DOUBLE_EQ(coverage->startTime, 100.0);
    EXPECT_DOUBLE_EQ(coverage->stopTime, 106.0);
    EXPECT_DOUBLE_EQ(coverage->averagingPeriod, 2.0);
    // System 2 delivered nothing: no entry.
    ASSERT_EQ(coverage->entries.size(), 1u);
    const MbeLineCoverageEntry &entry = coverage->entries[0];
    ASSERT_EQ(entry.transducer.count(), 3u);
    EXPECT_DOUBLE_EQ(entry.transducer.at(0).x, 2000.0);
    EXPECT_DOUBLE_EQ(entry.transducer.at(1).x, 2030.0); // mean of 2010 ... 2050
    EXPECT_DOUBLE_EQ(entry.transducer.at(2).x, 2080.0); // mean of 2060 ... 2100
    EXPECT_DOUBLE_EQ(entry.port.at(1).y, 40.0);
    EXPECT_DOUBLE_EQ(entry.starboard.at(2).y, -60.0);
    EXPECT_DOUBLE_EQ(entry.starboard.at(2).z, -20.0);

    // Taken with clear: the next recording starts empty.
    EXPECT_TRUE(container.takeCoverage(false)->entries.empty());
}

// The first ping, 10 s after the start, forms a vertex of its own at x 200. The next two are only
// 0.5 and 1 s later and still wait when the coverage is taken; they must come out as their mean,
// (210 + 220) / 2 = 215, or the end of a recording would be lost.
TEST(MbeCoverageContainerTest, TakingFlushesPendingSamples)
{
    MbeCoverageContainer container;
    container.setSurveyConfig(configurationWith({ 1 }));
    container.startCollecting(0.0, "", "");
    container.addPing(pingAt(10.0, 1));
    container.addPing(pingAt(10.5, 1));
    container.addPing(pingAt(11.0, 1));
    const MbeLineCoverage_Ptr coverage = container.takeCoverage(false);
    ASSERT_EQ(coverage->entries.size(), 1u);
    ASSERT_EQ(coverage->entries[0].transducer.count(), 2u);
    EXPECT_DOUBLE_EQ(coverage->entries[0].transducer.at(1).x, 215.0);
}

// An overlap of 50 leaves the line on the edge, and each percent less moves it outward by a
// fiftieth of the half swath. Starboard with 25 is -60 - 60 * 25 / 50 = -90. On the transducer
// track, side 0, the overlap has no effect.
TEST(CoverageLineBuilderTest, NamesSidesAndOffsets)
{
    const MbeLineCoverage coverage = eastward();
    const CoverageLineBuilder builder(coverage);
    const struct
    {
        int side;
        int overlap;
        const char *name;
        double y;
    } cases[] = {
        { 0, 25, "Transducer-L12", 0.0 },
        { 1, 50, "Port-L12", 40.0 },
        // A whole half swath further out at 0, back on the track at 100.
        { 1, 0, "Port-L12", 80.0 },
        { 1, 100, "Port-L12", 0.0 },
        { 2, 25, "Starboard-L12", -90.0 },
    };
    for (const auto &c : cases) {
        // The arguments are system id, side, overlap, reverse and the largest vertex count, where
        // -1 means no thinning.
        const Tvl::Planning::PlannedLine line = builder.makeLine(1, c.side, c.overlap, false, -1);
        EXPECT_EQ(line.name(), c.name);
        const PolyLine3D vertices = line.geometry().toPolyLine(false);
        ASSERT_EQ(vertices.count(), 6u) << c.side << " " << c.overlap;
        EXPECT_NEAR(vertices.at(3).y, c.y, 1e-9) << c.side << " " << c.overlap;
        EXPECT_DOUBLE_EQ(vertices.at(0).x, 0.0);
        EXPECT_DOUBLE_EQ(line.startChainage(), 0.0);
    }
    // Without a recorded line name the side stands alone, with no dash left over.
    const MbeLineCoverage unnamed = eastward("");
    EXPECT_EQ(CoverageLineBuilder(unnamed).makeLine(1, 1, 50, false, -1).name(), "Port");
    // An unknown system id gives an empty line without a name, so callers can test hasGeometry().
    const Tvl::Planning::PlannedLine missing = builder.makeLine(5, 1, 50, false, -1);
    EXPECT_TRUE(missing.name().isEmpty());
    EXPECT_FALSE(missing.hasGeometry());
}

// The port edge has three vertices and the transducer two. Moving the edge needs a transducer
// vertex for each of its own, so an overlap of 25 gives no geometry.
TEST(CoverageLineBuilderTest, UnequalTracksGiveNoOffsetLine)
{
    const MbeLineCoverage coverage = coverageOf("L1", lineOf({ { 0, 0 }, { 10, 0 } }),
        lineOf({ { 0, 10 }, { 10, 10 }, { 20, 10 } }), lineOf({ { 0, -10 }, { 10, -10 } }));
    const CoverageLineBuilder builder(coverage);
    EXPECT_FALSE(builder.makeLine(1, 1, 25, false, -1).hasGeometry());
    // Unmoved, the edge needs no partner.
    EXPECT_TRUE(builder.makeLine(1, 1, 50, false, -1).hasGeometry());
}

TEST(CoverageLineBuilderTest, CleansReversesAndThins)
{
    // The 90 degree turn at (10, 0) goes; the rest turns by 45 at most.
    const MbeLineCoverage zigzag = coverageOf(
        "", lineOf({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 20, 10 }, { 30, 10 } }), {}, {});
    // Dropping (10, 0) also eases the turn at (10, 10): the leg into it now comes from (0, 0) at
    // 45 degrees, so that vertex stays. The result is reversed and starts at x 30. Side 0 needs no
    // edges, so they are left empty.
    PolyLine3D cleaned
        = CoverageLineBuilder(zigzag).makeLine(1, 0, 0, true, -1).geometry().toPolyLine(false);
    ASSERT_EQ(cleaned.count(), 4u);
    EXPECT_DOUBLE_EQ(cleaned.at(0).x, 30.0);
    EXPECT_DOUBLE_EQ(cleaned.at(2).x, 10.0);
    EXPECT_DOUBLE_EQ(cleaned.at(2).y, 10.0);
    EXPECT_DOUBLE_EQ(cleaned.at(3).x, 0.0);

    PolyLine3D straight;
    for (int x = 0; x < 20; ++x)
        straight.addPoint(Point3D(x, 0));
    const MbeLineCoverage longTrack = coverageOf("", straight, {}, {});
    const CoverageLineBuilder builder(longTrack);
    // Five vertices: the ends and the means of the blocks 0-6, 7-13 and 14-19.
    const PolyLine3D thinned = builder.makeLine(1, 0, 0, false, 5).geometry().toPolyLine(false);
    // Two of the five vertices are the original ends, which leaves three blocks for the 20 points:
    // 7, 7 and 6 long. The ends count into their blocks as well, so the first mean is that of 0 to
    // 6, which is 3.
    ASSERT_EQ(thinned.count(), 5u);
    const double expected[] = { 0.0, 3.0, 10.0, 16.5, 19.0 };
    for (uint32_t k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(thinned.at(k).x, expected[k]) << k;
    // A limit of 3 is not applied, and the track keeps its 20 vertices.
    EXPECT_EQ(builder.makeLine(1, 0, 0, false, 3).geometry().toPolyLine(false).count(), 20u);
}

// On this eastward track direction 180 selects the starboard edge in the south and direction 0 the
// port edge in the north. The next line runs against the recorded one, so its first point is at x
// 100.
TEST(CoverageLineBuilderTest, NextLineOnTheSideAwayFromTheDirection)
{
    const MbeLineCoverage coverage = eastward();
    const CoverageLineBuilder builder(coverage);
    CoverageLineSettings settings;
    settings.PortSystemID = 1;
    settings.StbdSystemID = 1;
    settings.OverlapPercentage = 50;
    // Edges heading 90: a = 180; a direction of 180 lies within 90 of it.
    settings.Direction = 180;
    Tvl::Planning::PlannedLine next = builder.makeNextLine(settings);
    EXPECT_EQ(next.name(), "Starboard-L12");
    EXPECT_DOUBLE_EQ(next.geometry().firstPoint().x, 100.0);
    EXPECT_DOUBLE_EQ(next.geometry().firstPoint().y, -60.0);
    settings.Direction = 0;
    settings.AddRunInOut = true;
    // The run-in and run-out lengthen the reversed line at both ends: 100 + 25 = 125 and 0 - 25 =
    // -25.
    settings.RunInOutLength = 25.0;
    next = builder.makeNextLine(settings);
    EXPECT_EQ(next.name(), "Port-L12");
    EXPECT_DOUBLE_EQ(next.geometry().firstPoint().x, 125.0);
    EXPECT_DOUBLE_EQ(next.geometry().lastPoint().x, -25.0);
    // Direction 0 would pick port, whose system exists, yet there is no line: both sides must have
    // coverage.
    settings.StbdSystemID = 3;
    EXPECT_FALSE(builder.makeNextLine(settings).hasGeometry());
}
