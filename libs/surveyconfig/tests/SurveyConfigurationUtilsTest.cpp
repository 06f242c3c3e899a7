/*
 * Builds small survey documents in memory, runs SurveyConfigurationUtils on them and compares the
 * changed document or the returned ids with fixed values. The helpers at the top give locations
 * and systems predictable ids, so a bare number such as 202 tells which vehicle a system points
 * at. Each test starts from its own document and shares no state with the others. The utils object
 * works on the document it is given, not on a copy, so tests read results back from the document
 * and may go on filling it after the utils object exists.
 */
#include "surveyconfig/SurveyConfigurationUtils.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemUsbl.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Tvl::SurveyConfig;

namespace {

// Vehicle n has its reference location n01 at 0, 0, 0 and further locations
// n02, n03, ... one metre apart along the keel.
Vehicle &addVehicle(SurveyConfiguration &doc, int32_t id, eVehicleType type, int locations = 3)
{
    // Location ids are id * 100 + 1 + i, so vehicle 2 with the default three locations gets 201,
    // 202 and 203 at 0, 1 and 2 metres forward. Expectations throughout rely on this scheme, and
    // it stays unambiguous only below 100 locations per vehicle.
    Vehicle vehicle;
    vehicle.setId(id);
    vehicle.setName(QStringLiteral("V%1").arg(id));
    vehicle.setType(type);
    for (int i = 0; i < locations; ++i) {
        addOffsetLocation(vehicle.getOffsets(), id, id * 100 + 1 + i, QStringLiteral("L%1").arg(i),
            double(i), 0.0, 0.0);
    }
    // The reference returned is to the element inside the document, not to the local object. Tests
    // use it only until the next addVehicle call and index doc.vehicles afterwards, because an
    // append may move the elements.
    doc.vehicles.append(vehicle);
    return doc.vehicles.last();
}

// Stores a copy of the prototype under its concrete type, so later casts back to that type
// succeed. Id and name of the prototype are overwritten: id 2 gives the name S2. The result is the
// stored system itself, which lets callers chain setters such as setDeviceId and have them act on
// the document.
template <typename System> System &addSystem(Vehicle &vehicle, int32_t id, const System &prototype)
{
    auto system = std::make_shared<System>(prototype);
    system->setId(id);
    system->setName(QStringLiteral("S%1").arg(id));
    vehicle.getSystems().append(system);
    return *system;
}

// Fills the observations from the front, one location id each, and leaves the remaining ones as
// constructed. The list must not be longer than the observation list of a motion system, since the
// index is not checked here.
SystemMotion motionAt(std::initializer_list<int32_t> offsets)
{
    SystemMotion motion;
    int i = 0;
    for (int32_t offset : offsets)
        motion.getObservations()[i++].setOffsetId(offset);
    return motion;
}

SystemPositioning positioningAt(int32_t offset)
{
    SystemPositioning positioning;
    positioning.setOffsetId(offset);
    return positioning;
}

// Ids count up from 1 in the order of the calls. That order is also the order in the document,
// which the linking tests use to show that a computation order does not simply copy it. The
// reference is good for setting further fields at once, before another entry is added.
ComputationSettings &addComputation(
    SurveyConfiguration &doc, int32_t vehicleId, int32_t positionType)
{
    ComputationSettings settings;
    settings.setId(int32_t(doc.computationSettings.size()) + 1);
    settings.VehicleID = vehicleId;
    settings.positioning.PositionType = positionType;
    doc.computationSettings.push_back(settings);
    return doc.computationSettings.back();
}

std::vector<int32_t> systemIds(const Vehicle &vehicle)
{
    return vehicle.getSystems().getSystemIds();
}

// --- relinkSystemsToOffsetVehicles ---------------------------------------------------------

TEST(RelinkSystemsTest, SingleVehicleIsLeftAlone)
{
    // Location 999 exists on no vehicle. With a single vehicle there is nowhere else to put the
    // system, so comparing with the copy taken beforehand must report no change at all.
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    addSystem(vessel, 1, positioningAt(999));
    const SurveyConfiguration before = doc;

    SurveyConfigurationUtils(doc).relinkSystemsToOffsetVehicles();
    EXPECT_EQ(doc.compareChanges(before), 0u);
}

// System 1 has its one location on vehicle 2 and moves. Motion system 3 has 101 against 202, 203
// and 202, three to one for vehicle 2, and moves too. Auxiliary system 2 stays on vehicle 1,
// although two of its three observations lie on vehicle 2.
TEST(RelinkSystemsTest, SystemsMoveToTheVehicleHoldingMostOfTheirLocations)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Towfish);
    Vehicle &first = doc.vehicles[0];
    addSystem(first, 1, positioningAt(202));

    SystemAuxiliary auxiliary;
    auxiliary.addObservation(ObsTide, QStringLiteral("a"), 0, 100, 101);
    auxiliary.addObservation(ObsDraft, QStringLiteral("b"), 0, 100, 202);
    auxiliary.addObservation(ObsRange, QStringLiteral("c"), 0, 100, 203);
    addSystem(first, 2, auxiliary);
    addSystem(first, 3, motionAt({ 101, 202, 203, 202 }));

    SurveyConfigurationUtils(doc).relinkSystemsToOffsetVehicles();

    EXPECT_EQ(systemIds(doc.vehicles[0]), std::vector<int32_t>({ 2 }));
    EXPECT_EQ(systemIds(doc.vehicles[1]), std::vector<int32_t>({ 1, 3 }));
    // Checks the kind as well as the ids: the positioning system comes first on its new vehicle,
    // so moved systems keep their relative order.
    EXPECT_EQ(doc.vehicles[1].getSystems().at(0)->getKind(), SystemKindPosition);
}

// Vehicles 3 and 2 hold two locations each. Vehicle 3 is added before vehicle 2 on purpose: the
// winner sits at index 2, which proves that the id decides and not the position in the list.
// Vehicle 1, the current holder, has no location in the count and gets no preference.
TEST(RelinkSystemsTest, TieGoesToTheSmallerVehicleId)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 3, eVehicleType::Towfish);
    addVehicle(doc, 2, eVehicleType::Rov);
    addSystem(doc.vehicles[0], 1, motionAt({ 301, 302, 201, 202 }));

    SurveyConfigurationUtils(doc).relinkSystemsToOffsetVehicles();

    EXPECT_TRUE(doc.vehicles[0].getSystems().isEmpty());
    EXPECT_TRUE(doc.vehicles[1].getSystems().isEmpty());
    EXPECT_EQ(systemIds(doc.vehicles[2]), std::vector<int32_t>({ 1 }));
}

TEST(RelinkSystemsTest, MovedSoundingSystemKeepsItsProcessingSettings)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Rov);
    SystemMultibeam multibeam;
    multibeam.getTransducer(0).setOffsetId(202);
    // Renumbering is done on the stored system, after addSystem has given it id 5, not on the
    // prototype.
    addSystem(doc.vehicles[0], 5, multibeam).renumberObservations();
    // The processing entry belongs to the multibeam through the equal id 5. Moving the system must
    // neither drop, duplicate nor reset it, hence the check of the count and of the whole entry.
    EsProcessingSettings processing;
    processing.setId(5);
    processing.SvpUsage = 0;
    processing.PingSkipPercentage = 40;
    doc.esProcessingSettings.push_back(processing);

    SurveyConfigurationUtils(doc).relinkSystemsToOffsetVehicles();

    EXPECT_EQ(systemIds(doc.vehicles[1]), std::vector<int32_t>({ 5 }));
    ASSERT_EQ(doc.esProcessingSettings.size(), 1u);
    EXPECT_EQ(doc.esProcessingSettings[0], processing);
}

TEST(RelinkSystemsTest, SystemStaysWhenItsTargetVehicleDoesNotExist)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    Vehicle &second = addVehicle(doc, 2, eVehicleType::Rov);
    // A location that names a vehicle the document does not hold.
    addOffsetLocation(second.getOffsets(), 9, 901, QStringLiteral("Stray"), 5.0, 0.0, 0.0);
    // Location 901 is stored in the list of vehicle 2 but carries vehicle id 9. The id in the
    // location counts, not the list that holds it, so the target is vehicle 9. As that vehicle is
    // absent, the system stays on vehicle 1 and does not end up on vehicle 2 or get lost.
    addSystem(doc.vehicles[0], 1, positioningAt(901));

    SurveyConfigurationUtils(doc).relinkSystemsToOffsetVehicles();

    EXPECT_EQ(systemIds(doc.vehicles[0]), std::vector<int32_t>({ 1 }));
    EXPECT_TRUE(doc.vehicles[1].getSystems().isEmpty());
}

// --- assignCogToUnknownOffsets, removeSystemsWithoutDevice -------------------------------

TEST(AssignCogTest, UnknownLocationsTakeTheReferenceLocationWhereThereIsOne)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    Vehicle &noReference = addVehicle(doc, 2, eVehicleType::Rov);
    // Shifts the first location off the origin. The others lie at 1 and 2 metres, so vehicle 2 no
    // longer has a location at 0, 0, 0 to fall back on.
    noReference.getOffsets()[0].setLocation(0.5, 0.0, 0.0);
    addSystem(doc.vehicles[0], 1, motionAt({ 0, 102, 777 }));
    addSystem(doc.vehicles[1], 2, motionAt({ 0 }));

    SurveyConfigurationUtils(doc).assignCogToUnknownOffsets();

    // Both the unset id 0 and the unknown id 777 become 101, while the valid 102 is kept. The cast
    // is unchecked and relies on the system having been added as SystemMotion.
    const auto &onVessel = static_cast<const SystemMotion &>(*doc.vehicles[0].getSystems().at(0));
    EXPECT_EQ(onVessel.getObservations()[0].getOffsetId(), 101);
    EXPECT_EQ(onVessel.getObservations()[1].getOffsetId(), 102);
    EXPECT_EQ(onVessel.getObservations()[2].getOffsetId(), 101);
    const auto &onRov = static_cast<const SystemMotion &>(*doc.vehicles[1].getSystems().at(0));
    // Without a reference location the unknown id is left at 0 and no other location of the
    // vehicle is picked in its place.
    EXPECT_EQ(onRov.getObservations()[0].getOffsetId(), 0);
}

// The device list is empty here, which turns the rule round: the system with device id 0 is kept
// and the one naming device 5 is removed.
TEST(RemoveSystemsWithoutDeviceTest, WithoutDevicesOnlyDeviceLessSystemsStay)
{
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    addSystem(vessel, 1, SystemMotion()).setDeviceId(0);
    addSystem(vessel, 2, SystemMotion()).setDeviceId(5);

    SurveyConfigurationUtils(doc).removeSystemsWithoutDevice();
    EXPECT_EQ(systemIds(doc.vehicles[0]), std::vector<int32_t>({ 1 }));
}

// As soon as the document holds a device, a system must name an existing one. Device id 0 no
// longer passes, and 5 fails because only device 3 is present.
TEST(RemoveSystemsWithoutDeviceTest, WithDevicesEverySystemNeedsOne)
{
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    addSystem(vessel, 1, SystemMotion()).setDeviceId(0);
    addSystem(vessel, 2, SystemMotion()).setDeviceId(5);
    addSystem(vessel, 3, SystemMotion()).setDeviceId(3);
    Devices::Device device;
    device.setId(3);
    doc.devices.insertOrReplace(device);

    SurveyConfigurationUtils(doc).removeSystemsWithoutDevice();
    EXPECT_EQ(systemIds(doc.vehicles[0]), std::vector<int32_t>({ 3 }));
}

// The sign is ignored when a device is looked up: -3 finds device 3 and its system stays, while -5
// matches nothing and its system goes.
TEST(RemoveSystemsWithoutDeviceTest, NegativeIdNamesTheSameDevice)
{
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    addSystem(vessel, 1, SystemMotion()).setDeviceId(-3);
    addSystem(vessel, 2, SystemMotion()).setDeviceId(-5);
    Devices::Device device;
    device.setId(3);
    doc.devices.insertOrReplace(device);

    SurveyConfigurationUtils(doc).removeSystemsWithoutDevice();
    EXPECT_EQ(systemIds(doc.vehicles[0]), std::vector<int32_t>({ 1 }));
}

// --- splitMultiHeadMultibeams ----------------------------------------------------------------

TEST(SplitMultiHeadTest, DualHeadBecomesTwoSingleHeadSystems)
{
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel, 5);
    SystemMultibeam dual(MbeManufacturerGeneric, MbeModelSeparateDual);
    ASSERT_EQ(dual.getTransducerCount(), 2);
    dual.getTransducer(0).setOffsetId(102);
    dual.getTransducer(0).setSlotId(11);
    dual.getTransducer(1).setOffsetId(103);
    dual.getTransducer(1).setSlotId(12);
    dual.setDeviceId(4);
    dual.setLatency(0.25);
    // The system is stored as S2 and then renamed to MB, the base for the names of the split
    // heads. The reference mb is not used after the split, which takes this system out of the
    // document.
    SystemMultibeam &mb = addSystem(vessel, 2, dual);
    mb.setName(QStringLiteral("MB"));
    mb.renumberObservations();
    addSystem(vessel, 7, SystemMotion());

    SurveyConfigurationUtils utils(doc);
    EXPECT_TRUE(utils.splitMultiHeadMultibeams());

    const SystemCollection &systems = doc.vehicles[0].getSystems();
    // The dual system 2 is gone, and its heads get ids above the highest one in use: 7 is taken,
    // so they become 8 and 9. They are appended behind the motion system, which is why the loop
    // below reads index i + 1.
    ASSERT_EQ(systemIds(doc.vehicles[0]), std::vector<int32_t>({ 7, 8, 9 }));
    const QString names[] = { QStringLiteral("MB[1]"), QStringLiteral("MB[2]") };
    const int32_t offsets[] = { 102, 103 };
    for (int i = 0; i < 2; ++i) {
        const auto *single = dynamic_cast<const SystemMultibeam *>(systems.at(i + 1).get());
        ASSERT_NE(single, nullptr);
        // Each head takes over device, latency and manufacturer from the dual system, but gets its
        // own numbered name, the single-head model and the location of its own transducer.
        EXPECT_EQ(single->getName(), names[i]);
        EXPECT_EQ(single->getModel(), MbeModelSeparate);
        EXPECT_EQ(single->getManufacturer(), MbeManufacturerGeneric);
        EXPECT_EQ(single->getDeviceId(), 4);
        EXPECT_EQ(single->getLatency(), 0.25);
        ASSERT_EQ(single->getTransducerCount(), 1);
        EXPECT_EQ(single->getTransducer(0).getTxOffsetId(), offsets[i]);
    }
    // The return value tells whether anything was split. A second run finds only single heads,
    // reports false and so ends any repeated calling.
    EXPECT_FALSE(utils.splitMultiHeadMultibeams());
}

// Being disabled does not exempt a system from splitting. Both heads must inherit the disabled
// state, or the split would switch on a system that was off, and both carry the backscatter
// source.
TEST(SplitMultiHeadTest, HeadsOfADisabledSystemStayDisabledAndKeepBackscatter)
{
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    SystemMultibeam dual(MbeManufacturerKongsberg, MbeModelEM2040Dual2Tx);
    BackscatterSource backscatter;
    backscatter.type = 2;
    dual.setBackscatterSource(backscatter);
    addSystem(vessel, 1, dual).setEnabled(false);

    EXPECT_TRUE(SurveyConfigurationUtils(doc).splitMultiHeadMultibeams());
    ASSERT_EQ(doc.vehicles[0].getSystems().size(), 2);
    for (const SystemBase_Ptr &system : doc.vehicles[0].getSystems()) {
        const auto &single = static_cast<const SystemMultibeam &>(*system);
        EXPECT_FALSE(single.isEnabled());
        EXPECT_EQ(single.getModel(), MbeModelEM2040);
        EXPECT_EQ(single.getBackscatterSource().type, 2);
    }
}

TEST(SplitMultiHeadTest, SingleHeadModels)
{
    // Pairs of a model and the single-head model expected for it. Several models may share one
    // result, as 1002 and 1003 both give 1001.
    const std::pair<int32_t, int32_t> table[] = {
        { 1002, 1001 },
        { 1003, 1001 },
        { 1005, 1004 },
        { 1007, 1006 },
        { 1101, 1100 },
        { 2011, 2010 },
        { 2013, 2012 },
        { 2014, 2012 },
        { 2016, 2015 },
        // Everything else maps to itself.
        { 1001, 1001 },
        { 2020, 2020 },
        { 0, 0 },
        { 12345, 12345 },
    };
    // All rows run in one test, so the model is printed on failure to show which row is wrong.
    for (const auto &[model, single] : table)
        EXPECT_EQ(singleHeadMultibeamModel(model), single) << model;
}

// --- generated systems ---------------------------------------------------------------------

struct SlotCase
{
    // Slot already in use in the document before the systems are created; 0 stands for none above
    // zero.
    int32_t largestSlot;
    // Slots asked for in the call. A value of -1 requests a fresh slot, anything else in the table
    // is taken as it is.
    int32_t positioningSlot;
    int32_t motionSlot;
    int32_t expectedPositioning;
    int32_t expectedMotion;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as SlotCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const SlotCase &c, std::ostream *out)
{
    *out << "largest " << c.largestSlot << ", asked " << c.positioningSlot << "/" << c.motionSlot;
}

// Has no state of its own and only ties the parameter type to the TEST_P below.
class GeneratedSlotTest : public testing::TestWithParam<SlotCase>
{ };

TEST_P(GeneratedSlotTest, FreshSlotsFollowTheLargestThousand)
{
    const SlotCase &c = GetParam();
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    addSystem(vessel, 1, SystemMotion()).setSlotId(c.largestSlot);

    const GeneratedSystemIds ids = SurveyConfigurationUtils(doc).createPositionAndMotionSystems(
        QStringLiteral("Trj"), 1, true, true, true, {}, c.positioningSlot, c.motionSlot);
    EXPECT_EQ(ids.positioningSlotId, c.expectedPositioning);
    EXPECT_EQ(ids.motionSlotId, c.expectedMotion);
    // The returned slots and those of the stored systems are checked separately, since callers may
    // rely on either.
    EXPECT_EQ(doc.getSystem(ids.positioningSystemId)->getSlotId(), c.expectedPositioning);
    EXPECT_EQ(doc.getSystem(ids.motionSystemId)->getSlotId(), c.expectedMotion);
}

// Fresh slots start at the next multiple of 1000 strictly above the largest slot: 0 gives 1000,
// 1234 gives 2000, and 1000 itself also gives 2000. If both are fresh, motion takes the number
// after positioning. If only one is, it gets the multiple itself, as in the case asking 5 and -1,
// where motion receives 1000.
INSTANTIATE_TEST_SUITE_P(Slots, GeneratedSlotTest,
    testing::Values(SlotCase { 0, -1, -1, 1000, 1001 }, SlotCase { 0, -1, 7, 1000, 7 },
        SlotCase { 0, 5, -1, 5, 1000 }, SlotCase { 1234, -1, -1, 2000, 2001 },
        SlotCase { 1000, -1, 3, 2000, 3 }));

TEST(GeneratedSystemsTest, CreatedSystemsAreFlaggedUsedAndRemovable)
{
    SurveyConfiguration doc;
    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    addSystem(vessel, 1, SystemMotion());
    addSystem(vessel, 2, SystemMotion());
    ComputationSettings &settings = addComputation(doc, 1, 1);
    // Switched on beforehand so that the reset by the creation of the systems can be seen further
    // down.
    settings.posQuality.OverallEnabled = true;

    SurveyConfigurationUtils utils(doc);
    EXPECT_FALSE(utils.hasGeneratedSystems());
    const GeneratedSystemIds ids = utils.createPositionAndMotionSystems(
        QStringLiteral("Trj"), 1, true, false, true, Tvl::Math::Point3D(1.0, 2.0, 3.0), 10, 11);

    EXPECT_EQ(ids.vehicleId, 1);
    // Ids 1 and 2 are taken, so the new systems get the next two, positioning before motion.
    EXPECT_EQ(ids.positioningSystemId, 3);
    EXPECT_EQ(ids.motionSystemId, 4);
    // No location of the vessel lies at 1, 2, 3, so a new one is created under the given name. The
    // point's coordinates map to forward, starboard and down in that order.
    const OffsetLocation *location = doc.getOffsetLocation(ids.offsetId);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->getName(), QStringLiteral("Trj"));
    EXPECT_EQ(location->getForward(), 1.0);
    EXPECT_EQ(location->getStarboard(), 2.0);
    EXPECT_EQ(location->getDown(), 3.0);

    const auto *positioning = dynamic_cast<const SystemPositioning *>(doc.getSystem(3));
    const auto *motion = dynamic_cast<const SystemMotion *>(doc.getSystem(4));
    ASSERT_NE(positioning, nullptr);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(positioning->getName(), QStringLiteral("Trj-Pos"));
    EXPECT_EQ(motion->getName(), QStringLiteral("Trj-Mru"));
    // Only the lowest flag bit is tested, so other bits may be set without breaking this.
    EXPECT_EQ(positioning->getFlags() & 1u, 1u);
    EXPECT_EQ(motion->getFlags() & 1u, 1u);
    EXPECT_EQ(positioning->getCoordinateMode(), SystemPositioning::CoordinatesGrid);
    EXPECT_TRUE(positioning->isErrorObservationEnabled());
    EXPECT_FALSE(motion->isHeaveErrorEnabled());
    EXPECT_TRUE(motion->isPitchEnabled() && motion->isRollEnabled() && motion->isHeadingEnabled()
        && motion->isHeaveEnabled());
    EXPECT_EQ(positioning->getOffsetId(), ids.offsetId);
    EXPECT_EQ(motion->getOffsetId(), ids.offsetId);

    // The vehicle's existing settings are rewired to the new systems: position comes from system
    // 3, pitch, roll and heading from system 4. They are fetched again from the document by
    // vehicle id.
    const ComputationSettings &updated = *doc.getComputationSettingsForVehicle(1);
    EXPECT_EQ(updated.positioning.PositionSystemID, 3);
    EXPECT_EQ(updated.positioning.PitchRollSystemID, 4);
    EXPECT_EQ(updated.positioning.HeadingSystemID, 4);
    EXPECT_FALSE(updated.posQuality.OverallEnabled);

    // Removal returns true only if it removed something, hence false the second time. Systems 1
    // and 2 were added by hand and must survive. The pointers positioning and motion are not used
    // from here on, because their systems leave the document.
    EXPECT_TRUE(utils.hasGeneratedSystems());
    EXPECT_TRUE(utils.removeGeneratedSystems());
    EXPECT_FALSE(utils.hasGeneratedSystems());
    EXPECT_FALSE(utils.removeGeneratedSystems());
    EXPECT_EQ(systemIds(doc.vehicles[0]), std::vector<int32_t>({ 1, 2 }));
}

TEST(GeneratedSystemsTest, ExistingLocationIsReusedAndUnknownVehicleMeansTheLast)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Rov);

    // Vehicle 42 does not exist, so the last vehicle, 2, is used. The point 1, 0, 0 coincides with
    // its location 202, which is reused, and the count of locations stays at 3.
    const GeneratedSystemIds ids = SurveyConfigurationUtils(doc).createPositionAndMotionSystems(
        QStringLiteral("Trj"), 42, false, true, true, Tvl::Math::Point3D(1.0, 0.0, 0.0), 1, 2);
    EXPECT_EQ(ids.vehicleId, 2);
    EXPECT_EQ(ids.offsetId, 202);
    // Id 0 reports that no positioning system was created. The motion system then gets the first
    // free id, 1.
    EXPECT_EQ(ids.positioningSystemId, 0);
    EXPECT_EQ(ids.motionSystemId, 1);
    EXPECT_EQ(doc.vehicles[1].getOffsets().size(), 3);
}

// Fresh slots are requested with -1, yet the slots come back as 0 and not as 1000 and 1001.
// Without a vehicle nothing is handed out, and vehicle id 0 lets callers detect this.
TEST(GeneratedSystemsTest, DocumentWithoutVehiclesGetsNothing)
{
    SurveyConfiguration doc;
    const GeneratedSystemIds ids = SurveyConfigurationUtils(doc).createPositionAndMotionSystems(
        QStringLiteral("Trj"), 1, true, true, true, {}, -1, -1);
    EXPECT_EQ(ids.vehicleId, 0);
    EXPECT_EQ(ids.offsetId, 0);
    EXPECT_EQ(ids.positioningSlotId, 0);
    EXPECT_EQ(ids.motionSlotId, 0);
}

TEST(SurveyConfigurationUtilsTest, DefaultProfileIsAppendedWithAFreshId)
{
    SurveyConfiguration doc;
    SvpProfile existing;
    existing.setId(4);
    doc.svpProfiles.addProfile(existing, false);

    SurveyConfigurationUtils(doc).addDefaultSvpProfile();
    ASSERT_EQ(doc.svpProfiles.count(), 2);
    const SvpProfile &added = doc.svpProfiles.getProfiles().back();
    // The new id follows the largest existing one, 4, and the profile goes to the end of the list,
    // leaving the existing one in place.
    EXPECT_EQ(added.getId(), 5);
    ASSERT_FALSE(added.getEntries().empty());
    EXPECT_EQ(added.getEntries().front().velocity, 1500.0);
    // The profile must carry a real time stamp and not a zero one.
    EXPECT_GT(added.getTime(), 0.0);
}

TEST(SurveyConfigurationUtilsTest, SimpleQueries)
{
    SurveyConfiguration doc;
    SurveyConfigurationUtils utils(doc);
    // An empty document is valid input: the largest slot is 0 and the vehicle name is empty. The
    // same utils object is queried again below, after the document has been filled.
    EXPECT_EQ(utils.getMaxSlotId(), 0);
    EXPECT_TRUE(utils.getFirstVehicleName().isEmpty());

    Vehicle &vessel = addVehicle(doc, 1, eVehicleType::Vessel);
    addSystem(vessel, 1, SystemMotion()).setSlotId(3);
    addSystem(vessel, 2, SystemMultibeam()).setSlotId(8);
    addVehicle(doc, 2, eVehicleType::DredgeTool);
    addVehicle(doc, 3, eVehicleType::DredgeTool);
    DredgeSettings dredge;
    dredge.VehicleID = 3;
    doc.dredgeSettings.push_back(dredge);

    EXPECT_EQ(utils.getMaxSlotId(), 8);
    EXPECT_EQ(utils.getFirstVehicleName(), QStringLiteral("V1"));
    EXPECT_EQ(utils.getSoundingSystemIds(true), QList<int32_t>({ 2 }));
    // With false both dredge tools are listed. With true a vehicle also needs enabled dredge
    // settings: vehicle 2 has none at all, and vehicle 3 drops out once its settings are disabled.
    EXPECT_EQ(utils.getDredgeToolVehicleIds(false), QList<int32_t>({ 2, 3 }));
    EXPECT_EQ(utils.getDredgeToolVehicleIds(true), QList<int32_t>({ 3 }));
    doc.dredgeSettings[0].setEnabled(false);
    EXPECT_TRUE(utils.getDredgeToolVehicleIds(true).isEmpty());
}

// --- vehicle linking -----------------------------------------------------------------------

// A towfish (2) hanging by layback from a range measured on the vessel (1).
SurveyConfiguration towedConfiguration()
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Towfish);
    SystemAuxiliary winch;
    // The range runs from 102 on the vessel to 202 on the towfish. The far end is the second
    // offset and has to be set separately after the observation is added.
    winch.addObservation(ObsRange, QStringLiteral("Cable"), 0, 100, 102);
    winch.getObservations()[0].setOffsetId2(202);
    addSystem(doc.vehicles[0], 1, winch);
    // The towfish's settings are added before those of the vessel, so the expected order 1, 2 can
    // only come from the link between them.
    addComputation(doc, 2, 3);
    addComputation(doc, 1, 1);
    return doc;
}

TEST(VehicleLinkingTest, TowfishFollowsItsVessel)
{
    SurveyConfiguration doc = towedConfiguration();
    SurveyConfigurationUtils utils(doc);
    EXPECT_EQ(utils.getReferenceVehicleId(2), 1);
    // A vehicle that depends on no other reports 0.
    EXPECT_EQ(utils.getReferenceVehicleId(1), 0);
    EXPECT_EQ(utils.getReferenceVehicles(2), QList<int32_t>({ 1 }));
    EXPECT_EQ(utils.getDependentVehicles(1), QList<int32_t>({ 2 }));
    EXPECT_EQ(utils.getVehicleComputationOrder(), QList<int32_t>({ 1, 2 }));
}

TEST(VehicleLinkingTest, TowfishWithADanglingRangeIsLeftOut)
{
    SurveyConfiguration doc = towedConfiguration();
    addVehicle(doc, 3, eVehicleType::Towfish);
    SystemAuxiliary lost;
    // The cable ends on vehicle 3 at 302 but starts at 999, which no vehicle has, so no reference
    // can be derived from it. Vehicle 3 is then missing from the computation order despite having
    // settings, while 1 and 2 are still ordered.
    lost.addObservation(ObsRange, QStringLiteral("Cable"), 0, 100, 999);
    lost.getObservations()[0].setOffsetId2(302);
    addSystem(doc.vehicles[0], 2, lost);
    addComputation(doc, 3, 4);

    SurveyConfigurationUtils utils(doc);
    EXPECT_EQ(utils.getReferenceVehicleId(3), 0);
    EXPECT_EQ(utils.getVehicleComputationOrder(), QList<int32_t>({ 1, 2 }));
}

// Vehicles 1 and 2 refer to each other. Collecting references must stop at the cycle and not list
// the starting vehicle itself. Neither can be computed first, so the order is empty.
TEST(VehicleLinkingTest, MutualReferencesTerminate)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Rov);
    addVehicle(doc, 2, eVehicleType::Rov);
    addComputation(doc, 1, 5).vehicleLink.ToLocationID = 202;
    addComputation(doc, 2, 5).vehicleLink.ToLocationID = 102;

    SurveyConfigurationUtils utils(doc);
    EXPECT_EQ(utils.getReferenceVehicles(1), QList<int32_t>({ 2 }));
    EXPECT_EQ(utils.getReferenceVehicles(2), QList<int32_t>({ 1 }));
    EXPECT_TRUE(utils.getVehicleComputationOrder().isEmpty());
    // A vehicle id that is not in the document yields an empty list.
    EXPECT_TRUE(utils.getReferenceVehicles(9).isEmpty());
}

TEST(VehicleLinkingTest, ChainedReferencesAreCollected)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Rov);
    addVehicle(doc, 3, eVehicleType::ToolArm);
    // The chain is 3 to 2 to 1, entered in reverse order of computation. References and dependents
    // include indirect ones: vehicle 3 reaches 1 through 2, and 1 lists 3 among its dependents.
    addComputation(doc, 3, 5).vehicleLink.ToLocationID = 202;
    addComputation(doc, 2, 5).vehicleLink.ToLocationID = 101;
    addComputation(doc, 1, 1);

    SurveyConfigurationUtils utils(doc);
    EXPECT_EQ(utils.getReferenceVehicles(3), QList<int32_t>({ 1, 2 }));
    EXPECT_EQ(utils.getDependentVehicles(1), QList<int32_t>({ 2, 3 }));
    EXPECT_EQ(utils.getVehicleComputationOrder(), QList<int32_t>({ 1, 2, 3 }));
}

TEST(VehicleLinkingTest, UsblBeaconGivesTheReference)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Rov);
    SystemUsbl usbl;
    // The system sits on the vessel at 102 and its beacon on the other vehicle at 201. The lookup
    // goes by the beacon, so vehicle 2 finds the system and vehicle 1, which carries it, does not.
    usbl.setOffsetId(102);
    usbl.setBeaconOffsetId(201);
    addSystem(doc.vehicles[0], 1, usbl);
    addComputation(doc, 2, 2);

    SurveyConfigurationUtils utils(doc);
    EXPECT_EQ(utils.getUsblSystemsTo(2, true).size(), 1);
    EXPECT_TRUE(utils.getUsblSystemsTo(1, true).isEmpty());
    EXPECT_EQ(utils.getReferenceVehicleId(2), 1);

    // Passing true restricts the lookup to enabled systems. The reference vehicle depends on
    // enabled systems too, so switching this one off cuts the link and gives 0.
    doc.vehicles[0].getSystems().at(0)->setEnabled(false);
    EXPECT_TRUE(utils.getUsblSystemsTo(2, true).isEmpty());
    EXPECT_EQ(utils.getUsblSystemsTo(2, false).size(), 1);
    EXPECT_EQ(utils.getReferenceVehicleId(2), 0);
}

TEST(VehicleLinkingTest, RangeSystemsPerObservationAndDeltaAttitudeOncePerSystem)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Towfish);
    SystemAuxiliary aux;
    aux.addObservation(ObsRange, QStringLiteral("r1"), 0, 100, 101);
    aux.addObservation(ObsRange, QStringLiteral("r2"), 0, 100, 102);
    aux.addObservation(ObsRange, QStringLiteral("r3"), 0, 100, 103);
    aux.addObservation(ObsDeltaPitch, QStringLiteral("dp"), 0, 300, 101);
    aux.addObservation(ObsDeltaRoll, QStringLiteral("dr"), 0, 300, 101);
    aux.addObservation(ObsDeltaHeading, QStringLiteral("dh"), 0, 300, 101);
    ObservationDefList &observations = aux.getObservations();
    // The second offset decides which vehicle an observation leads to. Ranges r1 and r2 lead to
    // vehicle 2, while r3 with 0 leads nowhere. Delta pitch and roll lead to vehicle 2, delta
    // heading to vehicle 1.
    observations[0].setOffsetId2(201);
    observations[1].setOffsetId2(202);
    observations[2].setOffsetId2(0);
    observations[3].setOffsetId2(201);
    observations[4].setOffsetId2(202);
    observations[5].setOffsetId2(103);
    addSystem(doc.vehicles[0], 1, aux).setEnabled(false);

    SurveyConfigurationUtils utils(doc);
    // The one system appears twice, once for each matching range, and disappears when only enabled
    // systems are asked for.
    EXPECT_EQ(utils.getRangeSystemsTo(2, false).size(), 2);
    EXPECT_TRUE(utils.getRangeSystemsTo(2, true).isEmpty());
    // Pitch and roll both match, but the system is listed once. With only the second argument
    // true, the heading observation counts, and that leads to vehicle 1, not 2. The system is
    // disabled and still found here.
    EXPECT_EQ(utils.getDeltaAttitudeSystemsTo(2, false, true).size(), 1);
    EXPECT_TRUE(utils.getDeltaAttitudeSystemsTo(2, true, false).isEmpty());
    EXPECT_EQ(utils.getDeltaAttitudeSystemsTo(1, true, false).size(), 1);
}

TEST(SurveyConfigurationUtilsTest, PositioningGroupsOfAllVehiclesAreAppended)
{
    SurveyConfiguration doc;
    addVehicle(doc, 1, eVehicleType::Vessel);
    addVehicle(doc, 2, eVehicleType::Rov);
    addSystem(doc.vehicles[0], 1, positioningAt(102));
    addSystem(doc.vehicles[0], 2, positioningAt(102));
    addSystem(doc.vehicles[1], 3, positioningAt(202));
    addSystem(doc.vehicles[1], 4, positioningAt(202));
    addSystem(doc.vehicles[1], 5, positioningAt(203));

    const auto groups = SurveyConfigurationUtils(doc).getPositioningGroups(false);
    // Two or more systems at one location form a group: 1 and 2 at 102, 3 and 4 at 202. System 5
    // is alone at 203 and forms none. Groups follow the order of the vehicles, and members the
    // order of the systems.
    ASSERT_EQ(groups.size(), 2);
    ASSERT_EQ(groups[0].size(), 2);
    EXPECT_EQ(groups[0][0]->getId(), 1);
    EXPECT_EQ(groups[1][1]->getId(), 4);
}

} // namespace
