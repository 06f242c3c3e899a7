#include "mbecalc/nav/PosSource.h"

#include "NavTestSupport.h"
#include "math/ScalarMath.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/nav/PosSourceLayback.h"
#include "mbecalc/nav/PosSourceUsbl.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl;
using namespace Tvl::MbeCalc;
using namespace NavTest;

namespace {

constexpr int Vessel = 1;
constexpr int Body = 2;

// Feeds the vessel, updates every manager in order and passes the vessel's
// offset positions on, as the result handling does.
void runCollection(NavManagerCollection &collection, const std::vector<Data::IData_Ptr> &items)
{
    collection.clearUpdateMarks();
    collection.addDataList(items);
    collection.getNavManager(Vessel)->update(30.0);
    collection.resolveVehicleLinks();
}

// --- layback ----------------------------------------------------------------

// Vessel 1 steams east at 10 m/s, heading 90, tow point 105 at its reference
// point; body 2 (towed, location 202 at its reference point) hangs on the
// cable measured by auxiliary system 31.
SurveyConfig::SurveyConfiguration laybackConfiguration(int positionType, double depth)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0));
    SurveyConfig::Vehicle &vessel = doc.vehicles[0];
    addOffset(vessel, 105, 0.0, 0.0, 0.0);
    SurveyConfig::SystemAuxiliary winch;
    winch.addObservation(SurveyConfig::ObsRange, QStringLiteral("Cable"), 0, UnitMetres, 105);
    winch.getObservations()[0].setOffsetId2(202);
    addSystem(vessel, 31, winch);

    SurveyConfig::Vehicle &body = addVehicle(doc, Body, SurveyConfig::eVehicleType::Towfish);
    addOffset(body, 202, 0.0, 0.0, 0.0);
    SurveyConfig::ComputationSettings &settings
        = addComputation(doc, Body, positionType, 31, -4, -1);
    settings.height.ManualDraft = depth;
    return doc;
}

std::vector<Data::IData_Ptr> laybackItems(double cable)
{
    std::vector<Data::IData_Ptr> items;
    for (double t = 999.0; t <= 1005.0; t += 1.0) {
        items.push_back(motionItem(12, t, 0.0, 0.0, 90.0));
        items.push_back(auxItem(31, t, 310001, cable));
    }
    for (int i = 0; i < 4; ++i)
        items.push_back(positionItem(11, 1000.0 + i, 10.0 * i, 0.0));
    return items;
}

TEST(PosSourceTest, LaybackAlongTheTowVehicleCourse)
{
    const struct
    {
        const char *name;
        int positionType;
        double cable;
        double depth;
        double layback;
        double drop;
    } cases[] = {
        // 3-D: sqrt(50² - 30²) = 40 m astern, 30 m down.
        { "3-D", 3, 50.0, 30.0, 40.0, 30.0 },
        // 3-D with a cable shorter than the depth: right below the tow point.
        { "3-D short cable", 3, 20.0, 30.0, 0.0, 30.0 },
        // 2-D: the cable is the layback; the body stays at the water line.
        { "2-D", 4, 50.0, 30.0, 50.0, 0.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NavManagerCollection collection;
        ASSERT_TRUE(collection.init(
            laybackConfiguration(c.positionType, c.depth), identityTransform(), false));
        ASSERT_EQ(collection.size(), 2);
        NavManager *body = collection.getNavManager(Body);
        ASSERT_TRUE(body && body->positionSource()->isValid());
        EXPECT_EQ(body->positionSource()->linkedVehicleId(), Vessel);

        runCollection(collection, laybackItems(c.cable));

        // Course 90 at 1002: the body lies west of the tow point at (20, 0).
        PositionRecord p;
        ASSERT_TRUE(body->vehiclePositionAt(1002.0, p));
        EXPECT_NEAR(p.x, 20.0 - c.layback, 1e-6);
        EXPECT_NEAR(p.y, 0.0, 1e-6);
        EXPECT_NEAR(p.z, -c.drop, 1e-6);

        // At 1000 the tow vehicle has a single position: no course (the
        // marker, practically 0) puts the body due south.
        const PositionRecord &first = body->primaryPositions().at(0);
        EXPECT_DOUBLE_EQ(first.time, 1000.0);
        EXPECT_NEAR(first.x, 0.0, 1e-6);
        EXPECT_NEAR(first.y, -c.layback, 1e-6);
    }
}

TEST(PosSourceTest, LaybackWithoutRangeGivesNoPosition)
{
    NavManagerCollection collection;
    collection.init(laybackConfiguration(3, 30.0), identityTransform(), false);
    std::vector<Data::IData_Ptr> items;
    for (double t = 999.0; t <= 1005.0; t += 1.0)
        items.push_back(motionItem(12, t, 0.0, 0.0, 90.0));
    for (int i = 0; i < 4; ++i)
        items.push_back(positionItem(11, 1000.0 + i, 10.0 * i, 0.0));
    runCollection(collection, items);
    NavManager *body = collection.getNavManager(Body);
    EXPECT_EQ(body->primaryPositions().size(), 4u);
    EXPECT_TRUE(body->vehiclePositions().empty());
}

// --- USBL -------------------------------------------------------------------

// Vessel 1 at (1000, 2000, 0), heading 90, pitch 5, with a USBL transceiver
// 106 five metres below its reference point; the ROV's beacon 203 sits at
// its reference point, the ROV has its own attitude sensor 52.
SurveyConfig::SurveyConfiguration usblConfiguration(int headingReference, int stabilization)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0));
    SurveyConfig::Vehicle &vessel = doc.vehicles[0];
    addOffset(vessel, 106, 0.0, 0.0, 5.0);
    SurveyConfig::SystemUsbl usbl;
    usbl.setOffsetId(106);
    usbl.setBeaconOffsetId(203);
    usbl.setHeadingReference(headingReference);
    usbl.setStabilization(stabilization);
    addSystem(vessel, 41, usbl);

    SurveyConfig::Vehicle &rov = addVehicle(doc, Body, SurveyConfig::eVehicleType::Rov);
    addOffset(rov, 203, 0.0, 0.0, 0.0);
    addSystem(rov, 52, motionAt(203));
    addComputation(doc, Body, 2, 41, 52, 52);
    return doc;
}

TEST(PosSourceTest, UsblFixIsTurnedByTheTransceiverVehicle)
{
    // Transceiver: R = Rz(90)·Ry(5) applied to (0, 0, 5) gives north 0,
    // east 5·sin 5 = 0.435779, down 5·cos 5 = 4.980973 (hand calculation).
    const double transceiverE = 1000.0 + 5.0 * std::sin(5.0 * Math::DegToRad);
    const double transceiverU = -5.0 * std::cos(5.0 * Math::DegToRad);
    // Fix (10, 0, 50) rotated by Ry(5) then Rz(90): east 10·cos 5 + 50·sin 5,
    // north 0, down -10·sin 5 + 50·cos 5.
    const double tiltedE
        = 10.0 * std::cos(5.0 * Math::DegToRad) + 50.0 * std::sin(5.0 * Math::DegToRad);
    const double tiltedU
        = 10.0 * std::sin(5.0 * Math::DegToRad) - 50.0 * std::cos(5.0 * Math::DegToRad);
    const struct
    {
        const char *name;
        int headingReference;
        int stabilization;
        quint32 status;
        double east;
        double north;
        double up;
    } cases[] = {
        // "Stabilized" 2: pitch and roll ignored, vessel heading 90.
        { "stabilised", 1, 2, 0, 10.0, 0.0, -50.0 },
        // Not stabilised: the fix tilts with the vessel.
        { "not stabilised", 1, 1, 0, tiltedE, 0.0, tiltedU },
        // Heading reference 0 with status bit 4: the reference bearing (0)
        // replaces the vessel heading.
        { "reference bearing", 0, 2, 0x10, 0.0, 10.0, -50.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NavManagerCollection collection;
        collection.init(
            usblConfiguration(c.headingReference, c.stabilization), identityTransform(), false);
        NavManager *rov = collection.getNavManager(Body);
        ASSERT_TRUE(rov && rov->positionSource()->isValid());
        EXPECT_EQ(rov->positionSource()->systemId(), 41);

        std::vector<Data::IData_Ptr> items;
        for (double t = 999.0; t <= 1004.0; t += 1.0) {
            items.push_back(motionItem(12, t, 5.0, 0.0, 90.0));
            items.push_back(motionItem(52, t, 0.0, 0.0, 0.0));
        }
        for (double t = 1000.0; t <= 1003.0; t += 1.0) {
            items.push_back(positionItemWithErrors(11, t, 1000.0, 2000.0, 0.4, 0.0, 0.4));
            items.push_back(usblItem(41, t, Math::Point3D(10.0, 0.0, 50.0), 0.0, 0.3, c.status));
        }
        collection.addDataList(items);
        collection.getNavManager(Vessel)->update(30.0);
        rov->update(30.0);

        PositionRecord p;
        ASSERT_TRUE(rov->vehiclePositionAt(1001.0, p));
        EXPECT_NEAR(p.x, transceiverE + c.east, 1e-6);
        EXPECT_NEAR(p.y, 2000.0 + c.north, 1e-6);
        EXPECT_NEAR(p.z, transceiverU + c.up, 1e-6);
        // Fix error 0.3 and transceiver error 0.4 (sensor errors used).
        EXPECT_NEAR(p.errorH, 0.5, 1e-6);
        EXPECT_NEAR(p.errorV, 0.5, 1e-6);
    }
}

TEST(PosSourceTest, CombinedErrorsStartFromTheDefaultsWhenSensorErrorsAreNotUsed)
{
    // TPU entry of the USBL system: sensor errors not used, horizontal 1.2,
    // vertical 0.9 (USBL parameters 500 and 501): sqrt(1.2² + 0.4²) and
    // sqrt(0.9² + 0.4²).
    SurveyConfig::SurveyConfiguration doc = usblConfiguration(1, 2);
    SurveyConfig::TpuParamGroup group;
    group.groupId = 41;
    group.improveOnline = false;
    group.insertParameter({ 500, 1.2, QString() });
    group.insertParameter({ 501, 0.9, QString() });
    doc.tpuSetup.groups.push_back(group);
    NavManagerCollection collection;
    collection.init(doc, identityTransform(), false);
    NavManager *rov = collection.getNavManager(Body);
    ASSERT_FALSE(rov->uncertaintyDefaults().positionUsesSensorErrors);

    std::vector<Data::IData_Ptr> items;
    for (double t = 999.0; t <= 1003.0; t += 1.0) {
        items.push_back(motionItem(12, t, 0.0, 0.0, 90.0));
        items.push_back(motionItem(52, t, 0.0, 0.0, 0.0));
    }
    for (double t = 1000.0; t <= 1002.0; t += 1.0) {
        items.push_back(positionItemWithErrors(11, t, 1000.0, 2000.0, 0.4, 0.0, 0.4));
        items.push_back(usblItem(41, t, Math::Point3D(10.0, 0.0, 50.0), 0.0, 0.3, 0));
    }
    collection.addDataList(items);
    collection.getNavManager(Vessel)->update(30.0);
    rov->update(30.0);
    ASSERT_FALSE(rov->vehiclePositions().empty());
    EXPECT_NEAR(rov->vehiclePositions()[0].errorH, std::sqrt(1.2 * 1.2 + 0.4 * 0.4), 1e-6);
    EXPECT_NEAR(rov->vehiclePositions()[0].errorV, std::sqrt(0.9 * 0.9 + 0.4 * 0.4), 1e-6);
}

// --- vehicle linking ----------------------------------------------------------

// Vessel 1 at (0, 0), heading 30, with the link point 105 five metres
// forward; ROV 2 hangs with its location 201 at that point.
SurveyConfig::SurveyConfiguration linkedConfiguration(int pitchRollId, int headingId)
{
    SurveyConfig::SurveyConfiguration doc = vesselConfiguration(Math::Point3D(0.0, 0.0, 0.0));
    addOffset(doc.vehicles[0], 105, 5.0, 0.0, 0.0);
    SurveyConfig::Vehicle &rov = addVehicle(doc, Body, SurveyConfig::eVehicleType::Rov);
    addOffset(rov, 201, 0.0, 0.0, 0.0);
    SurveyConfig::ComputationSettings &settings
        = addComputation(doc, Body, 5, 0, pitchRollId, headingId);
    settings.vehicleLink.ToLocationID = 105;
    settings.vehicleLink.FromLocationID = 201;
    settings.vehicleLink.MountingHeading = 10.0;
    return doc;
}

TEST(PosSourceTest, LinkedVehicleTakesPositionAndMountedHeading)
{
    // R(vessel) = R(own)·R(mounting)ᵀ with the vessel level at heading 30
    // and the mounting turned 10: own heading 40. The link point lies at
    // 5·(sin 30, cos 30) = (2.5, 4.330127).
    const struct
    {
        const char *name;
        int pitchRollId;
    } cases[] = { { "mounting angles", 0 }, { "level", -4 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NavManagerCollection collection;
        collection.init(linkedConfiguration(c.pitchRollId, 0), identityTransform(), false);
        ASSERT_EQ(collection.size(), 2);
        std::vector<Data::IData_Ptr> items;
        for (double t = 999.0; t <= 1004.0; t += 1.0)
            items.push_back(motionItem(12, t, 0.0, 0.0, 30.0));
        for (double t = 1000.0; t <= 1003.0; t += 1.0)
            items.push_back(positionItem(11, t, 0.0, 0.0));
        collection.addDataList(items);
        collection.getNavManager(Vessel)->update(30.0);
        collection.resolveVehicleLinks();

        NavManager *rov = collection.getNavManager(Body);
        PositionRecord p;
        ASSERT_TRUE(rov->vehiclePositionAt(1001.5, p));
        EXPECT_NEAR(p.x, 2.5, 1e-6);
        EXPECT_NEAR(p.y, 5.0 * std::cos(30.0 * Math::DegToRad), 1e-6);
        AttitudeRecord a;
        ASSERT_TRUE(rov->interpolateAt(1001.5, a));
        EXPECT_NEAR(a.heading, 40.0, 1e-6);
        EXPECT_NEAR(a.pitch, 0.0, 1e-6);
        EXPECT_NEAR(a.roll, 0.0, 1e-6);
    }
}

TEST(PosSourceTest, LinkedVehicleWithItsOwnSensorsUsesThem)
{
    // With its own pitch, roll and heading there is nothing to complete from
    // the vessel: its records are used as they come.
    SurveyConfig::SurveyConfiguration doc = linkedConfiguration(22, 22);
    addSystem(doc.vehicles[1], 22, motionAt(201));
    NavManagerCollection collection;
    collection.init(doc, identityTransform(), false);
    std::vector<Data::IData_Ptr> items;
    for (double t = 999.0; t <= 1004.0; t += 1.0) {
        items.push_back(motionItem(12, t, 0.0, 0.0, 30.0));
        items.push_back(motionItem(22, t, 1.0, 2.0, 50.0));
    }
    for (double t = 1000.0; t <= 1003.0; t += 1.0)
        items.push_back(positionItem(11, t, 0.0, 0.0));
    collection.addDataList(items);
    collection.getNavManager(Vessel)->update(30.0);
    collection.resolveVehicleLinks();

    NavManager *rov = collection.getNavManager(Body);
    AttitudeRecord a;
    ASSERT_TRUE(rov->interpolateAt(1001.5, a));
    EXPECT_NEAR(a.heading, 50.0, 1e-9);
    EXPECT_NEAR(a.pitch, 1.0, 1e-9);
    PositionRecord p;
    ASSERT_TRUE(rov->vehiclePositionAt(1001.5, p));
    EXPECT_NEAR(p.x, 2.5, 1e-6);
}

} // namespace
