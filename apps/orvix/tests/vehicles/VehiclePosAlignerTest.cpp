/*
 * Checks how results of vehicles that depend on each other are held back and released together.
 * configure builds groups by following the linked locations from a vessel to the vehicles on it;
 * add then buffers a result and returns the batch that has become complete, which may be empty.
 * The tests feed results in a chosen time order, because a release depends on the newest time of
 * each member.
 */
#include "modules/vehicles/VehiclePosAligner.h"

#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/VehicleType.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

// Gives the vehicle two locations numbered id * 100 + 1 and id * 100 + 2, so vehicle 2 has 201 and
// 202. The computations below link to vehicles through these numbers.
void addVehicle(SurveyConfiguration &doc, int32_t id, eVehicleType type)
{
    Vehicle vehicle;
    vehicle.setId(id);
    vehicle.setName(QStringLiteral("V%1").arg(id));
    vehicle.setType(type);
    for (int i = 0; i < 2; ++i)
        addOffsetLocation(vehicle.getOffsets(), id, id * 100 + 1 + i, QStringLiteral("L%1").arg(i),
            double(i), 0.0, 0.0);
    doc.vehicles.append(vehicle);
}

// Computation ids count up from 1 in the order of the calls. The default link of 0 matches no
// location made by addVehicle, so it stands for a vehicle that is not linked to another.
void addComputation(SurveyConfiguration &doc, int32_t vehicleId, int32_t positionType,
    int32_t linkedLocation = 0)
{
    ComputationSettings settings;
    settings.setId(int32_t(doc.computationSettings.size()) + 1);
    settings.VehicleID = vehicleId;
    settings.positioning.PositionType = positionType;
    settings.vehicleLink.ToLocationID = linkedLocation;
    doc.computationSettings.push_back(settings);
}

// A vessel (1) carrying a tool arm (3) on a rov (2), and a second vessel (4) on its own.
SurveyConfiguration vesselWithTools()
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Rov);
    addVehicle(doc, 3, eVehicleType::ToolArm);
    addVehicle(doc, 4, eVehicleType::Vessel);
    addComputation(doc, 1, 1);
    // Location 101 belongs to vehicle 1 and 202 below to vehicle 2, which makes the chain 3 on 2
    // on 1.
    addComputation(doc, 2, 5, 101);
    addComputation(doc, 3, 5, 202);
    addComputation(doc, 4, 1);
    return doc;
}

Tvl::Data::VehiclePosResult at(int vehicle, double time)
{
    Tvl::Data::VehiclePosResult result;
    result.vehicleId = vehicle;
    result.time = time;
    return result;
}

// Reduces a batch to comparable pairs and keeps its order, so the tests check the order of release
// as well.
std::vector<std::pair<int, double>> idsAndTimes(const std::vector<Tvl::Data::VehiclePosResult> &batch)
{
    std::vector<std::pair<int, double>> out;
    for (const auto &r : batch)
        out.emplace_back(r.getSourceId(), r.getTime());
    return out;
}

} // namespace

TEST(VehiclePosAligner, WithoutDependentVehiclesResultsPassAtOnce)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addComputation(doc, 1, 1);
    VehiclePosAligner aligner;
    aligner.configure(doc, {}, 2.0);
    EXPECT_FALSE(aligner.isEnabled());
    // With no linked vehicle there is nothing to wait for, so add hands the result straight back.
    EXPECT_EQ(idsAndTimes(aligner.add(at(1, 10.0))), (std::vector<std::pair<int, double>> { { 1, 10.0 } }));
}

TEST(VehiclePosAligner, GroupsFollowTheDependencyChain)
{
    VehiclePosAligner aligner;
    aligner.configure(vesselWithTools(), {}, 2.0);
    ASSERT_TRUE(aligner.isEnabled());
    ASSERT_EQ(aligner.groups().size(), 1u); // vessel 4 has no dependents
    // A group is found under the id of its vessel, and its buffers run down the chain: vessel 1,
    // rov 2, tool arm 3.
    const VehiclePosGroup &group = aligner.groups().at(1);
    ASSERT_EQ(group.buffers.size(), 3u);
    EXPECT_TRUE(group.buffers[0].isVessel);
    EXPECT_EQ(group.buffers[1].vehicleId, 2);
    EXPECT_EQ(group.buffers[2].vehicleId, 3);
    // Vessel 4 belongs to no group: straight through.
    EXPECT_EQ(aligner.add(at(4, 5.0)).size(), 1u);

    // The second argument names vehicles to leave out. Without 2 and 3 the vessel has no
    // dependents, so no group remains.
    aligner.configure(vesselWithTools(), { 2, 3 }, 2.0);
    EXPECT_FALSE(aligner.isEnabled());
}

TEST(VehiclePosAligner, AMemberThatNeverReportedDoesNotHoldTheGroupBack)
{
    VehiclePosAligner aligner;
    aligner.configure(vesselWithTools(), {}, 2.0); // vessel, rov and a silent tool arm 3
    EXPECT_TRUE(aligner.add(at(1, 10.0)).empty());
    EXPECT_TRUE(aligner.add(at(2, 10.5)).empty());
    // lo = 10.5 and the rov holds nothing before it yet.
    EXPECT_TRUE(aligner.add(at(1, 11.0)).empty());
    // lo is the older of the two newest times, min(11.0, 11.5) = 11.0. Results before it are
    // released, while 11.0 and 11.5 stay buffered.
    const auto batch = aligner.add(at(2, 11.5));
    // lo = 11: both have data before it, and arm 3 has been silent since 0.
    EXPECT_EQ(idsAndTimes(batch),
        (std::vector<std::pair<int, double>> { { 1, 10.0 }, { 2, 10.5 } }));
}

TEST(VehiclePosAligner, AMemberThatStoppedHoldsTheGroupBack)
{
    VehiclePosAligner aligner;
    // The tool arm is left out, so the group is just the vessel and the rov.
    aligner.configure(vesselWithTools(), { 3 }, 2.0);
    aligner.add(at(1, 10.0));
    aligner.add(at(2, 10.0));
    aligner.add(at(2, 11.0));
    // Now both have reached 11.0, so the results at 10.0 go out and each buffer keeps its 11.0.
    const auto first = aligner.add(at(1, 11.0));
    EXPECT_EQ(idsAndTimes(first),
        (std::vector<std::pair<int, double>> { { 1, 10.0 }, { 2, 10.0 } }));
    // The rov stops at 11.0: the vessel's later results are all held.
    for (double t = 12.0; t <= 40.0; t += 1.0)
        EXPECT_TRUE(aligner.add(at(1, t)).empty()) << t;
    // One result from the rov moves lo from 11 to 40 and frees the whole backlog at once.
    const auto resumed = aligner.add(at(2, 41.0));
    // lo = 40: the vessel's 11.0 to 39.0 and the rov's 11.0; each keeps its newest.
    EXPECT_EQ(resumed.size(), 29u + 1u);
}

TEST(VehiclePosAligner, TimeGoingBackClearsThatVehiclesBuffer)
{
    VehiclePosAligner aligner;
    aligner.configure(vesselWithTools(), { 3 }, 2.0);
    aligner.add(at(2, 20.0));
    aligner.add(at(2, 21.0));
    aligner.add(at(2, 5.0)); // back in time: 20 and 21 are dropped
    const VehiclePosGroup &group = aligner.groups().at(1);
    // Index 1 is the rov. Keeping 20 and 21 in front of 5 would break the time order within the
    // buffer.
    ASSERT_EQ(group.buffers[1].results.size(), 1u);
    EXPECT_DOUBLE_EQ(group.buffers[1].results.front().getTime(), 5.0);
}
