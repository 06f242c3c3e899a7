#include "mbecalc/nav/NavManagerCollection.h"

#include "NavTestSupport.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PosSource.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl;
using namespace Tvl::MbeCalc;
using namespace NavTest;

namespace {

constexpr int Vessel = 1;
constexpr int Rov = 2;

// The ROV (linked to the vessel's location 105) is listed before the vessel.
SurveyConfig::SurveyConfiguration rovFirstConfiguration()
{
    SurveyConfig::SurveyConfiguration doc;
    SurveyConfig::Vehicle &rov = addVehicle(doc, Rov, SurveyConfig::eVehicleType::Rov);
    addOffset(rov, 201, 0.0, 0.0, 0.0);
    SurveyConfig::ComputationSettings &link = addComputation(doc, Rov, 5, 0, 0, 0);
    link.vehicleLink.ToLocationID = 105;
    link.vehicleLink.FromLocationID = 201;

    SurveyConfig::Vehicle &vessel = addVehicle(doc, Vessel, SurveyConfig::eVehicleType::Vessel);
    addOffset(vessel, 101, 0.0, 0.0, 0.0);
    addOffset(vessel, 105, 5.0, 0.0, 0.0);
    addSystem(vessel, 11, gridPositioning(101));
    addSystem(vessel, 12, motionAt(101));
    addComputation(doc, Vessel, 1, 11, 12, 12);
    return doc;
}

std::vector<int> entryVehicles(const NavManagerCollection &collection)
{
    std::vector<int> ids;
    for (const NavManagerEntry &entry : collection.entries())
        ids.push_back(entry.manager->vehicleId());
    return ids;
}

TEST(NavManagerCollectionTest, LinkedVehicleComesAfterItsReference)
{
    NavManagerCollection collection;
    ASSERT_TRUE(collection.init(rovFirstConfiguration(), identityTransform(), false));
    EXPECT_EQ(entryVehicles(collection), std::vector<int>({ Vessel, Rov }));
    EXPECT_EQ(collection.findEntryBySystem(12), &collection.entries()[0]);
    EXPECT_EQ(collection.findEntryBySystem(99), nullptr);
    EXPECT_EQ(collection.getNavManager(Rov)->access(), &collection);
    EXPECT_EQ(collection.getNavManager(3), nullptr);
}

TEST(NavManagerCollectionTest, VehicleWithoutReferenceGetsNoEntry)
{
    SurveyConfig::SurveyConfiguration doc = rovFirstConfiguration();
    SurveyConfig::Vehicle &loose = addVehicle(doc, 3, SurveyConfig::eVehicleType::Rov);
    addOffset(loose, 301, 0.0, 0.0, 0.0);
    addComputation(doc, 3, 0, 0, 0, 0);
    NavManagerCollection collection;
    ASSERT_TRUE(collection.init(doc, identityTransform(), false));
    EXPECT_EQ(entryVehicles(collection), std::vector<int>({ Vessel, Rov }));
}

TEST(NavManagerCollectionTest, DataItemsMarkTheManagersThatTakeThem)
{
    NavManagerCollection collection;
    collection.init(rovFirstConfiguration(), identityTransform(), false);
    collection.setOptions(NavManager::OptionRemoveInducedHeave);
    EXPECT_EQ(collection.getNavManager(Rov)->options(), NavManager::OptionRemoveInducedHeave);

    collection.clearUpdateMarks();
    EXPECT_FALSE(collection.addData(positionItem(99, 1000.0, 0.0, 0.0)));
    EXPECT_FALSE(collection.hasUpdates());
    EXPECT_TRUE(collection.addData(positionItem(11, 1000.0, 0.0, 0.0)));
    EXPECT_TRUE(collection.hasUpdates());
    EXPECT_EQ(collection.firstUpdatedEntry(), &collection.entries()[0]);
    EXPECT_FALSE(collection.entries()[1].updated);
    EXPECT_EQ(collection.primaryPositionCount(), 1);
}

TEST(NavManagerCollectionTest, OffsetPositionsGoToTheOtherVehiclesOnly)
{
    NavManagerCollection collection;
    collection.init(rovFirstConfiguration(), identityTransform(), false);
    collection.clearUpdateMarks();
    const Math::Point3D position(10.0, 20.0, -1.0);

    // Pushed as the ROV's own location: the ROV's manager is not asked.
    EXPECT_FALSE(collection.pushOffsetPosition(Rov, 105, 1000.0, position, 0.0, 1, 0));
    EXPECT_FALSE(collection.hasUpdates());
    // From the vessel: the ROV takes it as its own position.
    EXPECT_TRUE(collection.pushOffsetPosition(Vessel, 105, 1000.0, position, 0.5, 1, 0));
    EXPECT_TRUE(collection.findEntry(Rov)->updated);
    const NavManager *rov = collection.getNavManager(Rov);
    ASSERT_EQ(rov->primaryPositions().size(), 1u);
    EXPECT_DOUBLE_EQ(rov->primaryPositions()[0].x, 10.0);
    EXPECT_DOUBLE_EQ(rov->primaryPositions()[0].height2, 0.5);
    // A location the ROV does not hang from.
    EXPECT_FALSE(collection.pushOffsetPosition(Vessel, 101, 1001.0, position, 0.0, 1, 0));
}

TEST(NavManagerCollectionTest, ReconfigureKeepsEachManagerOnItsVehicle)
{
    const SurveyConfig::SurveyConfiguration doc = rovFirstConfiguration();
    NavManagerCollection collection;
    collection.init(doc, identityTransform(), false);
    NavManager *vessel = collection.getNavManager(Vessel);
    for (double t = 1000.0; t <= 1002.0; t += 1.0)
        collection.addData(positionItem(11, t, t, 0.0));

    SurveyConfig::SurveyConfiguration changed = doc;
    changed.getComputationSettingsForVehicle(Vessel)->positioning.CMGBufferLength = 7.0;
    ASSERT_TRUE(collection.reconfigure(changed));
    EXPECT_EQ(entryVehicles(collection), std::vector<int>({ Vessel, Rov }));
    // Same manager, same vehicle, its buffers kept, the new settings taken.
    EXPECT_EQ(collection.getNavManager(Vessel), vessel);
    EXPECT_EQ(vessel->primaryPositions().size(), 3u);
    EXPECT_DOUBLE_EQ(vessel->computationSettings().positioning.CMGBufferLength, 7.0);
    EXPECT_TRUE(collection.getNavManager(Rov)->primaryPositions().empty());
}

TEST(NavManagerCollectionTest, ReconfigureRefusesAnotherSetOfVehicles)
{
    const SurveyConfig::SurveyConfiguration doc = rovFirstConfiguration();
    NavManagerCollection collection;
    collection.init(doc, identityTransform(), false);
    NavManager *vessel = collection.getNavManager(Vessel);

    SurveyConfig::SurveyConfiguration added = doc;
    SurveyConfig::Vehicle &extra = addVehicle(added, 3, SurveyConfig::eVehicleType::Vessel);
    addOffset(extra, 301, 0.0, 0.0, 0.0);
    addComputation(added, 3, 1, 0, 0, 0);
    EXPECT_FALSE(collection.reconfigure(added));
    EXPECT_EQ(collection.getNavManager(Vessel), vessel);
    EXPECT_EQ(collection.size(), 2);
}

TEST(NavManagerCollectionTest, ResetAllEmptiesEveryManager)
{
    NavManagerCollection collection;
    collection.init(rovFirstConfiguration(), identityTransform(), false);
    collection.addData(positionItem(11, 1000.0, 0.0, 0.0));
    collection.addData(motionItem(12, 1000.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(collection.attitudeRecordCount(), 1);
    EXPECT_EQ(collection.headingRecordCount(), 1);
    collection.resetAll(true);
    EXPECT_EQ(collection.primaryPositionCount(), 0);
    EXPECT_EQ(collection.attitudeRecordCount(), 0);
}

TEST(NavManagerCollectionTest, ManagerOutlivingTheCollectionLosesItsBackLink)
{
    std::shared_ptr<NavManager> kept;
    {
        NavManagerCollection collection;
        collection.init(rovFirstConfiguration(), identityTransform(), false);
        kept = collection.findEntry(Rov)->manager;
    }
    EXPECT_EQ(kept->access(), nullptr);
    // Its look-ups that need the vessel fail instead of reaching a dead
    // collection.
    PositionRecord record;
    record.time = 1000.0;
    EXPECT_FALSE(kept->positionSource()->completePosition(record));
}

TEST(NavManagerCollectionTest, InitFromVehicleAndSettingsLists)
{
    const SurveyConfig::SurveyConfiguration doc = rovFirstConfiguration();
    NavManagerCollection collection;
    ASSERT_TRUE(
        collection.initFrom(doc.vehicles, doc.computationSettings, identityTransform(), false));
    EXPECT_EQ(entryVehicles(collection), std::vector<int>({ Vessel, Rov }));
}

} // namespace
