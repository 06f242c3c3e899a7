/*
 * Tests the dredging core by direct calls, without bus or grid. applySettings() has to come first,
 * as it builds one entry per usable dredge setting; applyObservations() then changes the state of
 * the entries, and processVehiclePosition() places the tool and publishes a copy of the result.
 * What the points mean depends on the mode: when digging they are world positions of the tool,
 * when dumping their z is a height to be added. Times are plain seconds passed in with the
 * positions, so nothing depends on the clock.
 */
#include "DredgeTestConfig.h"

#include "modules/dredging/DredgingCore.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl;
using namespace DredgeTestConfig;
using Tvl::Dredge::DredgeEntry;
using Tvl::Dredge::DredgingCore;
using Tvl::Dredge::ObservationValue;

namespace {

// Copies of every update the core publishes.
class CoreProbe
{
public:
    // The lambdas capture this and are connected without a receiver object, so Qt does not cut the
    // connections when the probe goes. The probe must therefore stay in place and live until the
    // last call on the core that can publish.
    explicit CoreProbe(DredgingCore &core)
    {
        QObject::connect(&core, &DredgingCore::publishUpdate,
            [this](const DredgeEntry &entry, const Math::Point3D &, const Dredge::ToolAttitude &) {
                // Kept by value, so earlier updates can still be compared after later positions.
                updates.push_back(entry);
            });
        QObject::connect(&core, &DredgingCore::publishShapeGroupChange,
            [this](int index, int a, int b, int c) { shapeChanges.push_back({ index, a, b, c }); });
    }
    std::vector<DredgeEntry> updates;
    std::vector<std::array<int, 4>> shapeChanges;
};

// The bay volume decides the default status of mode 2: with a volume observation it is 4, a
// limited load that runs out, and without one it is 6, where material flows at the dump speed
// alone.
SurveyConfig::DredgeSettings dumping(bool bay)
{
    SurveyConfig::DredgeSettings settings = digging();
    settings.ModelMode = 2;
    settings.DumpSpeedObservationID = speedObs;
    settings.DumpSwitchObservationID = switchObs;
    if (bay)
        settings.DumpVolumeObservationID = volumeObs;
    return settings;
}

} // namespace

TEST(DredgingCoreTest, NothingIsBuiltBeforeAConfiguration)
{
    DredgingCore core;
    // Without a configuration the new cell size alone counts as a change. The same size again does
    // not, and neither does 0.0, which means keep the current size.
    EXPECT_TRUE(core.applySettings(nullptr, 0.5));
    EXPECT_TRUE(core.entries().empty());
    EXPECT_FALSE(core.applySettings(nullptr, 0.5));
    EXPECT_FALSE(core.applySettings(nullptr, 0.0));
    const auto config = configuration({ digging() });
    EXPECT_TRUE(core.applySettings(&config, 0.0));
    ASSERT_EQ(core.entries().size(), 1u);
    // Building from the configuration with 0.0 must not overwrite the 0.5 set earlier.
    EXPECT_EQ(core.cellSize(), 0.5);
    EXPECT_DOUBLE_EQ(core.volumeFactor(), 1.0); // UTM is in metres
}

TEST(DredgingCoreTest, EntryTakesSettingsModelAndObservations)
{
    auto settings = digging();
    settings.StatusObservationID = statusObs;
    settings.ShapeSelectObservationID = shapeObs;
    settings.MaxUpdateRate = 10;
    // Placed first in the list, so the test also shows that skipping it does not end the loop over
    // the settings.
    auto orphan = digging(77); // no such vehicle
    const auto config = configuration({ orphan, settings });
    DredgingCore core;
    ASSERT_TRUE(core.applySettings(&config, 0.0));
    ASSERT_EQ(core.entries().size(), 1u);
    const DredgeEntry &entry = core.entries().front();
    EXPECT_EQ(entry.VehicleID, toolId);
    EXPECT_EQ(entry.status, 2);
    EXPECT_EQ(entry.shapeGroupNames, QStringList({ "A", "B" }));
    EXPECT_EQ(entry.activeShapeGroup, 0);
    EXPECT_EQ(entry.activeShapeGroupName(), "A");
    // The shortest time between updates is the inverse of the rate: 1 / 10 = 0.1 s.
    EXPECT_DOUBLE_EQ(entry.minUpdateInterval, 0.1);
    EXPECT_EQ(entry.statusObservation.getId(), statusObs);
    // An observation that is not set has id 0.
    EXPECT_EQ(entry.backfillObservation.getId(), 0);
    EXPECT_TRUE(core.isObservedSystem(auxId));
    EXPECT_FALSE(core.isObservedSystem(1));
    // No dump-speed or switch observation: full speed and an open switch.
    EXPECT_EQ(entry.dumpSpeed, std::numeric_limits<double>::max());
    EXPECT_TRUE(entry.dumpSwitchOpen);
    ASSERT_GT(entry.modelPoints.count(), 0u);
    ASSERT_GT(entry.bladePoints.count(), 0u);
    // Model z counts downwards, so the blade lies on the bottom of the box at z = 1, and the fixed
    // dig point has to be at the same depth.
    for (const Math::Point3D &p : entry.bladePoints.points())
        EXPECT_NEAR(p.z, 1.0, 1e-9);
    ASSERT_GE(entry.fixedDigIndex, 0);
    EXPECT_NEAR(entry.modelPoints.at(uint32_t(entry.fixedDigIndex)).z, 1.0, 1e-9);
}

TEST(DredgingCoreTest, ModesAndDefaultStatus)
{
    struct Case
    {
        int modelMode;
        bool bay;
        int status;
    };
    // Modes 0 and 1 give 2 even though a dump switch is set. Mode 2 gives 4 with a volume
    // observation and 6 without, and mode 3 without one gives 6 as well.
    for (const Case &c : { Case { 0, false, 2 }, Case { 1, false, 2 }, Case { 2, true, 4 },
             Case { 2, false, 6 }, Case { 3, false, 6 } }) {
        DredgeEntry entry(digging());
        entry.ModelMode = c.modelMode;
        entry.DumpSwitchObservationID = switchObs;
        entry.DumpVolumeObservationID = c.bay ? volumeObs : 0;
        EXPECT_EQ(entry.defaultStatus(), c.status) << c.modelMode << c.bay;
    }
}

TEST(DredgingCoreTest, ModelPointsArePlacedByPositionAndHeading)
{
    const auto config = configuration({ digging() });
    DredgingCore core;
    CoreProbe probe(core);
    core.applySettings(&config, 0.0);
    // Taken before any position arrives, as the reference for the placed points. The comparison
    // needs the world points to keep the order of the model points.
    const Math::PolyLine3D model = core.entries().front().modelPoints;
    core.processVehiclePosition(position(10.0, 1000.0, 2000.0, -5.0, 0.0));
    core.processVehiclePosition(position(11.0, 1000.0, 2000.0, -5.0, 90.0));
    ASSERT_EQ(probe.updates.size(), 2u);
    for (uint32_t i = 0; i < model.count(); ++i) {
        // Example: the model point (2, 0.5, 1) lands at (1000.5, 2002, -6) with heading 0 and at
        // (1002, 1999.5, -6) with heading 90. The model has x forward and z down, the world has x
        // east and z up, hence the swapped axes and the sign of z.
        const Math::Point3D m = model.at(i);
        // Heading 0: forward is north, starboard east, down is minus up.
        const Math::Point3D north = probe.updates[0].worldPoints.at(i);
        EXPECT_NEAR(north.x, 1000.0 + m.y, 1e-9);
        EXPECT_NEAR(north.y, 2000.0 + m.x, 1e-9);
        EXPECT_NEAR(north.z, -5.0 - m.z, 1e-9);
        // Heading 90: forward is east, starboard south.
        const Math::Point3D east = probe.updates[1].worldPoints.at(i);
        EXPECT_NEAR(east.x, 1000.0 + m.x, 1e-9);
        EXPECT_NEAR(east.y, 2000.0 - m.y, 1e-9);
        EXPECT_NEAR(east.z, -5.0 - m.z, 1e-9);
    }
    EXPECT_EQ(probe.updates[1].lastUpdateTime, 11.0);
}

TEST(DredgingCoreTest, PositionsAreSkippedByRateValidityAndReference)
{
    auto settings = digging();
    const auto config = configuration({ settings });
    DredgingCore core;
    CoreProbe probe(core);
    core.applySettings(&config, 0.0);
    core.processVehiclePosition(position(10.0, 0, 0, 0));
    core.processVehiclePosition(position(10.02, 0, 0, 0)); // faster than 25 a second
    // The interval at 25 a second is 0.04 s and counts from the last accepted position: 10.05 is
    // 0.05 s after 10.0, and the skipped 10.02 does not move the start.
    core.processVehiclePosition(position(10.05, 0, 0, 0));
    // From here on the times are whole seconds apart, so the rate limit cannot be what stops a
    // position; only the status, the missing reference or the vehicle id can.
    auto invalid = position(11.0, 0, 0, 0);
    invalid.status = Data::VehiclePosResult::StatusZError;
    core.processVehiclePosition(invalid);
    auto unflagged = position(12.0, 0, 0, 0);
    unflagged.offsetPositions.front().isReference = false;
    core.processVehiclePosition(unflagged);
    core.processVehiclePosition(position(13.0, 0, 0, 0, 0.0, 1)); // another vehicle
    ASSERT_EQ(probe.updates.size(), 2u);
    EXPECT_EQ(probe.updates[1].lastUpdateTime, 10.05);

    // A rate of 0 switches updates off and does not mean unlimited: even a position far later
    // publishes nothing, and the count stays at 2.
    settings.MaxUpdateRate = 0;
    const auto never = configuration({ settings });
    core.applySettings(&never, 0.0);
    core.processVehiclePosition(position(100.0, 0, 0, 0));
    EXPECT_EQ(probe.updates.size(), 2u);
}

TEST(DredgingCoreTest, BackfillIsAQuarterCellGridAlongTheHeading)
{
    auto settings = digging();
    settings.BackFillObservationID = backfillObs;
    const auto config = configuration({ settings });
    DredgingCore core;
    CoreProbe probe(core);
    // The cell size of 1.0 sets the point spacing to 0.25. The grid reaches 1 m to each side of
    // the centre, so it has 2 / 0.25 + 1 = 9 points a side and 81 in all.
    core.applySettings(&config, 1.0);
    core.applyObservations({ { backfillObs, 1.0 } });
    ASSERT_TRUE(core.entries().front().backfillActive);
    core.processVehiclePosition(position(10.0, 1000.0, 2000.0, -5.0, 0.0));
    ASSERT_EQ(probe.updates.size(), 1u);
    // While backfill is active the grid takes the place of the tool model in the world points.
    const Math::PolyLine3D &points = probe.updates[0].worldPoints;
    ASSERT_EQ(points.count(), 81u);
    // The placed box spans 999.5..1000.5 east and 2000..2002 north; the lowest point is 1 m
    // below the reference.
    const Math::Point3D first = points.at(0);
    const Math::Point3D last = points.at(80);
    EXPECT_NEAR(first.x, 1000.0 - 1.0, 1e-3);
    EXPECT_NEAR(first.y, 2001.0 - 1.0, 1e-3);
    EXPECT_NEAR(last.x, 1000.0 + 1.0, 1e-3);
    EXPECT_NEAR(last.y, 2001.0 + 1.0, 1e-3);
    // Inner loop along the heading (north), 0.25 apart.
    EXPECT_NEAR(points.at(1).y - first.y, 0.25, 1e-9);
    EXPECT_NEAR(points.at(1).x, first.x, 1e-9);
    // Index 9 is the start of the second row, one step to starboard. Point 40 = 4 x 9 + 4 is
    // therefore the centre of the grid.
    EXPECT_NEAR(points.at(9).x - first.x, 0.25, 1e-9);
    // The whole grid is flat at the lowest level of the placed tool: -5 - 1 = -6.
    for (const Math::Point3D &p : points.points())
        EXPECT_NEAR(p.z, -6.0, 1e-9);
    core.applyObservations({ { backfillObs, 0.4 } }); // rounds to 0
    EXPECT_FALSE(core.entries().front().backfillActive);
}

TEST(DredgingCoreTest, ObservationsAreCorrectedAndRounded)
{
    auto settings = dumping(true);
    settings.StatusObservationID = statusObs;
    // Leaves 3 to 4 as the only row, so any other value has to miss.
    settings.statusTranslation.clear();
    settings.statusTranslation.setEntry(3, 4, QStringLiteral("Bay open"));
    auto config = configuration({ settings });
    // Offset first, then scale: (1.0 + 0.5) x 2 = 3.
    SurveyConfig::ObservationDef *status = config.getObservation(statusObs);
    ASSERT_NE(status, nullptr);
    status->setCMinusO(0.5);
    status->setScaleFactor(2.0);
    DredgingCore core;
    core.applySettings(&config, 0.0);
    core.applyObservations({ { statusObs, 1.0 } });
    EXPECT_EQ(core.entries().front().status, 4);
    // The corrected value is (7.0 + 0.5) x 2 = 15, and a value without a row gives status 0, not
    // the previous one.
    core.applyObservations({ { statusObs, 7.0 } }); // no row
    EXPECT_EQ(core.entries().front().status, 0);
    struct Case
    {
        double value;
        bool open;
    };
    // Unlike the backfill flag, the switch is not rounded: it opens from 1.0 upwards, so 0.99
    // leaves it closed, and a negative value does too.
    for (const Case &c : { Case { 0.7, false }, Case { 0.99, false }, Case { 1.0, true },
             Case { 1.2, true }, Case { -1.5, false } }) {
        core.applyObservations({ { switchObs, c.value } });
        EXPECT_EQ(core.entries().front().dumpSwitchOpen, c.open) << c.value;
    }
    // A negative speed is raised to 0, since otherwise dumping would add to the load. The volume
    // is taken as it comes.
    core.applyObservations({ { speedObs, -3.0 }, { volumeObs, 12.5 } });
    EXPECT_EQ(core.entries().front().dumpSpeed, 0.0);
    EXPECT_EQ(core.entries().front().bayVolume, 12.5);
}

TEST(DredgingCoreTest, BayDumpingSpendsTheVolumeAtTheDumpSpeed)
{
    auto settings = dumping(true);
    const auto config = configuration({ settings });
    DredgingCore core;
    CoreProbe probe(core);
    core.applySettings(&config, 0.0);
    ASSERT_EQ(core.entries().front().status, 4);
    // The load of 2.5 at a speed of 2.0 loses 1.0 per step of 0.5 s.
    core.applyObservations({ { switchObs, 1.0 }, { speedObs, 2.0 }, { volumeObs, 2.5 } });
    for (double t : { 100.0, 100.5, 101.0, 101.5, 102.0, 102.5 })
        core.processVehiclePosition(position(t, 0, 0, 0));
    ASSERT_EQ(probe.updates.size(), 6u);
    const double n = probe.updates[0].worldPoints.count();
    ASSERT_GT(n, 0.0);
    // The first update with the switch open only starts the dump.
    const std::vector<double> remaining { 0.0, 2.5, 1.5, 0.5, 0.0, 0.0 };
    const std::vector<double> spent { 0.0, 0.0, 1.0, 1.0, 0.5, 0.0 };
    for (std::size_t i = 0; i < probe.updates.size(); ++i) {
        const DredgeEntry &u = probe.updates[i];
        EXPECT_DOUBLE_EQ(u.remainingVolume, i == 0 ? 0.0 : remaining[i]) << i;
        // The volume spent in a step is shared evenly, so each of the n points carries spent / n
        // in z. Over all points this adds up to the spent volume again.
        for (const Math::Point3D &p : u.worldPoints.points())
            EXPECT_DOUBLE_EQ(p.z, spent[i] / n) << i;
    }
    EXPECT_DOUBLE_EQ(probe.updates[1].dumpStartTime, 100.5);
    EXPECT_DOUBLE_EQ(probe.updates[0].dumpStartTime, 0.0);
    // Closing the switch ends the dump.
    core.applyObservations({ { switchObs, 0.0 } });
    core.processVehiclePosition(position(103.0, 0, 0, 0));
    EXPECT_EQ(probe.updates.back().dumpStartTime, 0.0);
    EXPECT_EQ(probe.updates.back().remainingVolume, 0.0);
}

TEST(DredgingCoreTest, RainbowingSpreadsOnlyWithinOneSecond)
{
    const auto config = configuration({ dumping(false) });
    DredgingCore core;
    CoreProbe probe(core);
    core.applySettings(&config, 0.0);
    ASSERT_EQ(core.entries().front().status, 6);
    core.applyObservations({ { switchObs, 1.0 }, { speedObs, 4.0 } });
    // The steps are 0.5, 1.0 and 1.5 s. Only the first is below one second and spreads 0.5 x 4.0 =
    // 2.0 over the n points; a step of exactly 1.0 already gives nothing, so a gap in the
    // positions does not drop one large heap. The first position has no step before it.
    for (double t : { 10.0, 10.5, 11.5, 13.0 })
        core.processVehiclePosition(position(t, 0, 0, 0));
    ASSERT_EQ(probe.updates.size(), 4u);
    const double n = probe.updates[0].worldPoints.count();
    const std::vector<double> heights { 0.0, 0.5 * 4.0 / n, 0.0, 0.0 };
    for (std::size_t i = 0; i < heights.size(); ++i)
        for (const Math::Point3D &p : probe.updates[i].worldPoints.points())
            EXPECT_DOUBLE_EQ(p.z, heights[i]) << i;
}

TEST(DredgingCoreTest, ShapeSelectionReportsChangedTools)
{
    auto first = digging();
    first.ShapeSelectObservationID = shapeObs;
    // Both tools listen to the same observation, so one value can switch two entries at once.
    auto second = digging(51);
    second.ShapeSelectObservationID = shapeObs;
    auto config = configuration({ first, second });
    addTool(config, 51);
    DredgingCore core;
    CoreProbe probe(core);
    core.applySettings(&config, 0.0);
    ASSERT_EQ(core.entries().size(), 2u);
    core.applyObservations({ { shapeObs, 0.0 } }); // index -1
    core.applyObservations({ { shapeObs, 1.0 } }); // the active group already
    EXPECT_TRUE(probe.shapeChanges.empty());
    // The observation counts groups from 1, the entry from 0: the value 2 selects index 1, group
    // "B".
    core.applyObservations({ { shapeObs, 2.0 } });
    ASSERT_EQ(probe.shapeChanges.size(), 1u);
    // One signal covers both tools: the new index first, then the ids of the changed tools, with
    // -1 in the slot left over.
    EXPECT_EQ(probe.shapeChanges[0], (std::array<int, 4> { 1, toolId, 51, -1 }));
    EXPECT_EQ(core.entries()[0].activeShapeGroupName(), "B");
    core.applyObservations({ { shapeObs, 5.0 } });
    EXPECT_EQ(core.entries()[1].activeShapeGroupName(), "???");
}

TEST(DredgingCoreTest, IrrelevantChangesKeepRunTimeState)
{
    auto settings = digging();
    settings.BackFillObservationID = backfillObs;
    auto config = configuration({ settings });
    DredgingCore core;
    core.applySettings(&config, 0.0);
    // The backfill flag comes from observations and not from the settings, so it shows whether the
    // entries were kept or built anew.
    core.applyObservations({ { backfillObs, 1.0 } });
    // The file path does not matter to dredging, so this change must not rebuild the entries.
    config.filePath = QStringLiteral("/elsewhere/survey.xml");
    EXPECT_FALSE(core.applySettings(&config, 0.0));
    Tvl::SurveyConfig::SvpProfile profile;
    profile.setDefaultProfile();
    config.svpProfiles.addProfile(profile, true);
    // A null configuration leaves the current one in place, and 0.0 keeps the cell size, so
    // nothing changes.
    ASSERT_EQ(core.applySettings(nullptr, 0.0), false);
    EXPECT_FALSE(core.applySettings(&config, 0.0)); // sound velocity only
    EXPECT_TRUE(core.entries().front().backfillActive);
    // Edited in place in the same object, so the core has to compare contents, not addresses. A
    // changed dredge setting rebuilds the entries, and backfill is off until its observation
    // arrives again.
    config.dredgeSettings.front().BackFillLength = 4.0;
    EXPECT_TRUE(core.applySettings(&config, 0.0));
    EXPECT_FALSE(core.entries().front().backfillActive);
    // A new cell size alone rebuilds from the configuration already applied, so the entry is still
    // there.
    EXPECT_TRUE(core.applySettings(nullptr, 2.0));
    EXPECT_EQ(core.entries().size(), 1u);
}

TEST(DredgingCoreTest, DigPointsOfHandMadePoints)
{
    DredgeEntry entry;
    // Without points there is no index, and -1 says so; callers have to check before they use it.
    EXPECT_EQ(entry.fixedDigPointIndex(), -1);
    EXPECT_EQ(entry.deepestWorldPointIndex(), -1);
    using Math::Point3D;
    // The deepest points span a 2 x 1 rectangle centred on (1, 0.5).
    for (const Point3D &p : { Point3D(0, 0, 1), Point3D(2, 0, 1), Point3D(2, 1, 1),
             Point3D(0, 1, 1), Point3D(1, 0.5, 0), Point3D(1.1, 0.5, 1) })
        entry.modelPoints.addPoint(p);
    // Point 4 lies exactly at the centre but at z = 0, so it is not among the deepest. Of the
    // rest, point 5 is only 0.1 from the centre and the corners about 1.12.
    EXPECT_EQ(entry.fixedDigPointIndex(), 5);
    DredgeEntry pair;
    pair.modelPoints.addPoint(Point3D(0, 0, 1));
    pair.modelPoints.addPoint(Point3D(2, 0, 1));
    // The centre is (1, 0) and both points are 1 away from it.
    EXPECT_EQ(pair.fixedDigPointIndex(), 0); // a tie: the first
    for (const Point3D &p :
        { Point3D(0, 0, -3), Point3D(5, 5, -3), Point3D(1, 1, -3), Point3D(9, 9, 0) })
        entry.worldPoints.addPoint(p);
    // World z counts upwards, so the deepest points have the smallest z. Point 3 at z = 0 is left
    // out of the mean, and (1, 1) is about 1.41 away from it against 2.83 and 4.24 for the others.
    EXPECT_EQ(entry.deepestWorldPointIndex(), 2); // nearest their mean (2, 2)
    // Now a single point is lowest, and the distance to a mean no longer matters.
    entry.worldPoints.points()[1].z = -4.0;
    EXPECT_EQ(entry.deepestWorldPointIndex(), 1);
}
