#include "modules/vehicles/VehiclePosAligner.h"

#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

// A vessel (1) and an ROV (2) whose position hangs on the vessel's location 11.
SurveyConfiguration linkedVehicles(bool linked)
{
    SurveyConfiguration config;
    Vehicle ship;
    ship.setId(1);
    ship.setType(eVehicleType::Vessel);
    ship.getOffsets().append(OffsetLocation(1, 11, QStringLiteral("CRP"), { 0, 0, 0 }));
    config.vehicles.append(ship);
    Vehicle rov;
    rov.setId(2);
    rov.setType(eVehicleType::Rov);
    rov.getOffsets().append(OffsetLocation(2, 21, QStringLiteral("Centre"), { 0, 0, 0 }));
    config.vehicles.append(rov);
    if (linked) {
        ComputationSettings computation;
        computation.VehicleID = 2;
        computation.positioning.PositionType = 5; // linked to another vehicle
        computation.vehicleLink.ToLocationID = 11;
        config.computationSettings.push_back(computation);
    }
    return config;
}

Tvl::Data::VehiclePosResult at(int vehicle, double time)
{
    Tvl::Data::VehiclePosResult r;
    r.vehicleId = vehicle;
    r.time = time;
    return r;
}

std::vector<double> times(const std::vector<Tvl::Data::VehiclePosResult> &batch)
{
    std::vector<double> t;
    for (const auto &r : batch)
        t.push_back(r.time);
    return t;
}

} // namespace

TEST(VehiclePosAlignerTest, WithoutDependentVehiclesEverythingPasses)
{
    VehiclePosAligner aligner;
    aligner.configure(linkedVehicles(false), {}, 2.0);
    EXPECT_FALSE(aligner.isEnabled());
    EXPECT_EQ(times(aligner.add(at(1, 5.0))), std::vector<double> { 5.0 });
}

TEST(VehiclePosAlignerTest, GroupIsReleasedWhenEveryMemberBracketsTheBatch)
{
    VehiclePosAligner aligner;
    aligner.configure(linkedVehicles(true), {}, 2.0);
    ASSERT_TRUE(aligner.isEnabled());
    // The ROV has never reported and is silent for less than the tolerance before 10.
    EXPECT_TRUE(aligner.add(at(1, 10.0)).empty());
    EXPECT_TRUE(aligner.add(at(2, 10.5)).empty());
    // Smallest newest is 10.5; each buffer has data before it.
    EXPECT_TRUE(aligner.add(at(1, 11.0)).empty()); // the ROV's one result is not older than lo
    EXPECT_EQ(times(aligner.add(at(2, 11.5))), (std::vector<double> { 10.0, 10.5 }));
    // A result older than the newest of its vehicle clears that buffer first.
    EXPECT_TRUE(aligner.add(at(2, 3.0)).empty());
    // Excluded vehicles make no group.
    aligner.configure(linkedVehicles(true), { 2 }, 2.0);
    EXPECT_FALSE(aligner.isEnabled());
}

TEST(VehiclePosAlignerTest, SilentMemberNoLongerHoldsTheVesselBack)
{
    VehiclePosAligner aligner;
    aligner.configure(linkedVehicles(true), {}, 2.0);
    // Alone, the vessel's one result is not older than its own newest time.
    EXPECT_TRUE(aligner.add(at(1, 10.0)).empty());
    // The ROV's lastTime 0 lies more than 2 s before lo = 11; the newest stays.
    EXPECT_EQ(times(aligner.add(at(1, 11.0))), std::vector<double> { 10.0 });
    EXPECT_EQ(times(aligner.add(at(1, 12.0))), std::vector<double> { 11.0 });
}
