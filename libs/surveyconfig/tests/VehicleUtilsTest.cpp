/*
 * Checks what is derived from a vehicle's systems and offset locations: default computation
 * settings, head and motion system lookups, positioning groups and the mean transducer depth. The
 * helpers build small systems with chosen ids, and the location ids they carry refer to entries
 * made with addOffset. Each test then compares returned ids or pointers with what it put in. The
 * last test repeats the main queries on a collection of three vehicles.
 */
#include "surveyconfig/vehicle/VehicleUtils.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/vehicle/VehicleCollection.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::SurveyConfig;
using Tvl::Math::Point3D;

namespace {

// The location is built with the vehicle's id as it stands at the call, so a test that sets an id
// does so before adding offsets.
void addOffset(Vehicle &vehicle, int32_t id, double forward, double starboard, double down)
{
    vehicle.getOffsets().append(OffsetLocation(
        vehicle.getId(), id, QStringLiteral("L%1").arg(id), Point3D(forward, starboard, down)));
}

// Returns the concrete type so a test can change the system after it is in the list. The pointer
// does not own the system; it is usable as long as the vehicle's list holds its share.
template <typename System> System *addSystem(Vehicle &vehicle, std::shared_ptr<System> system)
{
    vehicle.getSystems().append(system);
    return system.get();
}

std::shared_ptr<SystemPositioning> positioning(int32_t id, int32_t offsetId, int32_t mode = 1)
{
    auto system = std::make_shared<SystemPositioning>();
    system->setId(id);
    system->setOffsetId(offsetId);
    system->setCoordinateMode(mode);
    return system;
}

std::shared_ptr<SystemMotion> motion(int32_t id, int32_t offsetId)
{
    auto system = std::make_shared<SystemMotion>();
    system->setId(id);
    // The flags are positional: switching off the fourth removes heave, and switching off the
    // second makes the system unfit for the search by corrections.
    system->setObservationsEnabled(true, true, true, true);
    system->setOffsetId(offsetId);
    return system;
}

// One multibeam with one head whose transmitter and receiver sit at the
// given locations.
std::shared_ptr<SystemMultibeam> multibeam(int32_t id, int32_t txOffsetId, int32_t rxOffsetId)
{
    auto system = std::make_shared<SystemMultibeam>(MbeManufacturerGeneric, MbeModelSeparate);
    system->setId(id);
    system->getTransducer(0).setTxOffsetId(txOffsetId);
    system->getTransducer(0).setRxOffsetId(rxOffsetId);
    return system;
}

// Positioning system 3 at location 2, motion system 4 with its heave
// observation at location 5.
Vehicle surveyVessel(double heaveStarboard)
{
    Vehicle vehicle;
    vehicle.setId(11);
    vehicle.setName(QStringLiteral("Boat"));
    addOffset(vehicle, 1, 0, 0, 0);
    addOffset(vehicle, 2, 1, 2, -5);
    // Location 5 lies 1.2 down in every case, yet a starboard value of 0.0 still counts as heave
    // at the reference point, so the vertical offset does not decide the height mode.
    addOffset(vehicle, 5, 0, heaveStarboard, 1.2);
    addSystem(vehicle, positioning(3, 2));
    addSystem(vehicle, motion(4, 5));
    return vehicle;
}

} // namespace

TEST(VehicleUtilsTest, DefaultComputationSettingsWithHeaveAtReferencePoint)
{
    Vehicle vehicle = surveyVessel(0.0);
    // The flag asks for height from positioning, and the 6 becomes the id of the settings.
    const ComputationSettings_Ptr settings
        = vehicle.createUtils()->createDefaultComputationSettings(true, 6);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->getId(), 6);
    EXPECT_EQ(settings->VehicleID, 11);
    EXPECT_EQ(settings->getName(), QStringLiteral("Computation - Boat"));
    EXPECT_EQ(settings->StartTime, 0.0);
    EXPECT_EQ(settings->positioning.PositionSystemID, 3);
    EXPECT_EQ(settings->positioning.HeadingSystemID, 4);
    EXPECT_EQ(settings->positioning.PitchRollSystemID, 4);
    // Heave is the fourth observation of system 4.
    EXPECT_EQ(settings->height.HeaveObsID, 40004);
    EXPECT_EQ(settings->height.HeightMode, 2);
    EXPECT_EQ(settings->height.DraftMode, 1);
    EXPECT_EQ(settings->height.TideObsID, 0);
    EXPECT_EQ(settings->height.DraftObsID, 0);
}

TEST(VehicleUtilsTest, HeightModeFollowsHeaveLocationAndPositioningHeight)
{
    // One hundredth off centre is already enough to turn height mode 2 into 1.
    Vehicle offCentre = surveyVessel(0.01);
    EXPECT_EQ(
        offCentre.createUtils()->createDefaultComputationSettings(true, 1)->height.HeightMode, 1);

    Vehicle sensors = surveyVessel(0.0);
    auto auxiliary = std::make_shared<SystemAuxiliary>();
    auxiliary->setId(7);
    // The order of these three calls fixes the observation ids checked below: the tides become
    // 70001 and 70003, with the draft between them.
    auxiliary->addObservation(ObsTide, QStringLiteral("Tide"), 0, 100, 1);
    auxiliary->addObservation(ObsDraft, QStringLiteral("Draft"), 0, 100, 1);
    auxiliary->addObservation(ObsTide, QStringLiteral("Tide 2"), 0, 100, 1);
    addSystem(sensors, auxiliary);
    const ComputationSettings_Ptr settings
        = sensors.createUtils()->createDefaultComputationSettings(false, 1);
    EXPECT_EQ(settings->height.HeightMode, 3);
    // The last tide observation wins; a draft observation means draft from the sensor.
    EXPECT_EQ(settings->height.TideObsID, 70003);
    // An observation id is the system id times 10000 plus the position from 1, here 7 * 10000 + 2.
    EXPECT_EQ(settings->height.DraftObsID, 70002);
    EXPECT_EQ(settings->height.DraftMode, 2);

    // With positioning height the auxiliary observations are not used.
    const ComputationSettings_Ptr withPositioning
        = sensors.createUtils()->createDefaultComputationSettings(true, 1);
    EXPECT_EQ(withPositioning->height.TideObsID, 0);
    EXPECT_EQ(withPositioning->height.DraftMode, 1);
}

TEST(VehicleUtilsTest, MotionWithoutHeaveGivesOnlyHeadingAndNoPositioningKeepsDefault)
{
    Vehicle vehicle;
    vehicle.setId(1);
    addOffset(vehicle, 1, 0, 0, 0);
    SystemMotion *first = addSystem(vehicle, motion(4, 1));
    // Heave goes off before createUtils is called. The location is the reference point itself, so
    // the height mode 1 below comes from the lack of heave and not from an offset.
    first->setObservationsEnabled(true, true, true, false);
    const ComputationSettings_Ptr settings
        = vehicle.createUtils()->createDefaultComputationSettings(true, 1);
    EXPECT_EQ(settings->positioning.HeadingSystemID, 4);
    EXPECT_EQ(settings->positioning.PitchRollSystemID, 0);
    EXPECT_EQ(settings->height.HeaveObsID, 0);
    EXPECT_EQ(settings->height.HeightMode, 1);
    // Compared with a freshly built record, so the test holds whatever the default id is.
    EXPECT_EQ(
        settings->positioning.PositionSystemID, ComputationSettings().positioning.PositionSystemID);

    // A later qualifying motion system takes over.
    addSystem(vehicle, motion(8, 1));
    // System 4 still offers a heading, but system 8 comes after it in the list and has all four
    // observations, so all three ids move to 8.
    const ComputationSettings_Ptr later
        = vehicle.createUtils()->createDefaultComputationSettings(true, 1);
    EXPECT_EQ(later->positioning.HeadingSystemID, 8);
    EXPECT_EQ(later->positioning.PitchRollSystemID, 8);
    EXPECT_EQ(later->height.HeaveObsID, 80004);
}

TEST(VehicleUtilsTest, FindHeadAtLocation)
{
    Vehicle vehicle;
    vehicle.setId(1);
    // With the transmitters at one point, only the receivers, at -0.5 and 0.5 to starboard, tell
    // the places of the two heads apart. The last argument of the lookup picks between them: true
    // gives starboard, false gives port.
    addOffset(vehicle, 1, 0, 0, 0); // both transmitters
    addOffset(vehicle, 2, 0, -0.5, 0); // receiver of the first head
    addOffset(vehicle, 3, 0, 0.5, 0); // receiver of the second head
    SystemMultibeam *port = addSystem(vehicle, multibeam(5, 1, 2));
    SystemMultibeam *starboard = addSystem(vehicle, multibeam(6, 1, 3));
    // A head whose receiver location is missing is never a candidate.
    addSystem(vehicle, multibeam(7, 1, 99));

    const VehicleUtils_Ptr utils = vehicle.createUtils();
    const Point3D near(0.0, 0.0, 0.01);
    EXPECT_EQ(utils->findHeadAtLocation(near, false, true), &starboard->getTransducer(0));
    EXPECT_EQ(utils->findHeadAtLocation(near, false, false), &port->getTransducer(0));
    // A distance of 0.01 was accepted above and 0.015 is refused, so the tolerance ends between
    // them.
    EXPECT_EQ(utils->findHeadAtLocation(Point3D(0.0, 0.0, 0.015), false, true), nullptr);
    // An offset of 0.011 on two axes is a distance of about 0.0156, which is too far as well.
    EXPECT_EQ(utils->findHeadAtLocation(Point3D(0.0, 0.011, 0.011), false, true), nullptr);
}

TEST(VehicleUtilsTest, FindMotionSystemByCorrections)
{
    Vehicle vehicle;
    // No offset locations are added here, because this search goes by the roll and pitch
    // corrections alone.
    SystemMotion *exact = addSystem(vehicle, motion(2, 0));
    exact->setRollCMinusO(0.1234);
    exact->setPitchCMinusO(-1.0);
    Vehicle mirrored;
    SystemMotion *opposite = addSystem(mirrored, motion(3, 0));
    opposite->setRollCMinusO(-0.123);
    opposite->setPitchCMinusO(-1.0);

    // The roll differs by 0.00005 and the pitch by 0.0004, both close enough to match.
    EXPECT_EQ(vehicle.createUtils()->findMotionSystemByCorrections(0.12345, -1.0004, false), exact);
    EXPECT_EQ(
        mirrored.createUtils()->findMotionSystemByCorrections(0.12345, -1.0004, false), nullptr);
    // The last argument lets a roll of opposite sign match: 0.123 is 0.00045 away from 0.12345.
    // The pitch has the same sign in the system and in the query.
    EXPECT_EQ(
        mirrored.createUtils()->findMotionSystemByCorrections(0.12345, -1.0004, true), opposite);

    // Systems without pitch or roll are not considered.
    exact->setObservationsEnabled(true, false, true, true);
    // The corrections are unchanged and still fit, so the null result comes from the disabled
    // observation.
    EXPECT_EQ(
        vehicle.createUtils()->findMotionSystemByCorrections(0.12345, -1.0004, false), nullptr);
}

TEST(VehicleUtilsTest, FindPositioningGroups)
{
    Vehicle vehicle;
    SystemPositioning *a = addSystem(vehicle, positioning(1, 4, 1));
    SystemPositioning *b = addSystem(vehicle, positioning(2, 4, 2));
    SystemPositioning *c = addSystem(vehicle, positioning(3, 4, 2));
    addSystem(vehicle, positioning(4, 9, 1)); // alone at its location
    const VehicleUtils_Ptr utils = vehicle.createUtils();

    const QList<QList<SystemPositioning *>> all = utils->findPositioningGroups(false);
    ASSERT_EQ(all.size(), 2);
    // A group starts at one system and takes in the later ones at the same location. That is why b
    // and c turn up again in the next group, while c alone forms none.
    EXPECT_EQ(all.at(0), (QList<SystemPositioning *> { a, b, c }));
    EXPECT_EQ(all.at(1), (QList<SystemPositioning *> { b, c }));

    const QList<QList<SystemPositioning *>> mixed = utils->findPositioningGroups(true);
    ASSERT_EQ(mixed.size(), 1);
    // With true, a group holds one system per coordinate mode: c is left out because b already
    // stands for mode 2, and b with c makes no group.
    EXPECT_EQ(mixed.at(0), (QList<SystemPositioning *> { a, b }));
}

TEST(VehicleUtilsTest, MeanTransducerDownAndHeads)
{
    Vehicle vehicle;
    addOffset(vehicle, 1, 0, 0, 1.0);
    addOffset(vehicle, 2, 0, 0, 2.0);
    // Without heads the mean is 0.0 rather than a division by zero.
    EXPECT_EQ(vehicle.createUtils()->getMeanTransducerDown(), 0.0);

    SystemMultibeam *first = addSystem(vehicle, multibeam(5, 1, 1));
    SystemMultibeam *second = addSystem(vehicle, multibeam(6, 2, 2));
    // A head whose transmitter location is missing is not counted.
    addSystem(vehicle, multibeam(7, 42, 42));
    EXPECT_DOUBLE_EQ(vehicle.createUtils()->getMeanTransducerDown(), 1.5);

    // Gives the second system a slot of its own, so that the search for slot 3 below has a head it
    // must pass over.
    second->getTransducer(0).setSlotId(3);
    const VehicleUtils_Ptr utils = vehicle.createUtils();
    // Head ids are the system id times 1000 plus the head position from 1.
    EXPECT_EQ(utils->findTransducerSetup(6001), &second->getTransducer(0));
    // System 6 has a single head, so position 2 does not exist.
    EXPECT_EQ(utils->findTransducerSetup(6002), nullptr);
    // Only the first multibeam system is searched by slot.
    EXPECT_EQ(utils->findHeadBySlot(0), &first->getTransducer(0));
    EXPECT_EQ(utils->findHeadBySlot(3), nullptr);
}

TEST(VehicleUtilsTest, FindTransducerSetupOfLaserScanner)
{
    Vehicle vehicle;
    auto laser = std::make_shared<SystemLaser>();
    laser->setId(8);
    addSystem(vehicle, laser);
    // The scanner head takes its observation's id.
    EXPECT_EQ(vehicle.createUtils()->findTransducerSetup(80001), &laser->getHead());
    // A vehicle without systems gives null.
    EXPECT_EQ(Vehicle().createUtils()->findHeadBySlot(0), nullptr);
}

TEST(VehicleCollectionOpsTest, SystemsAcrossVehicles)
{
    VehicleCollection vehicles;
    Vehicle a;
    a.setId(1);
    addOffset(a, 1, 0, 0, 1.0);
    // Three down here and one down at location 1 give this vehicle a mean of 2.0.
    addOffset(a, 2, 0, 0, 3.0);
    addSystem(a, positioning(1, 1));
    addSystem(a, multibeam(2, 1, 1));
    addSystem(a, multibeam(3, 2, 2));
    Vehicle b;
    b.setId(2);
    addSystem(b, std::make_shared<SystemSbe>());
    Vehicle c;
    c.setId(3);
    addSystem(c, motion(9, 0));
    vehicles << a << b << c;

    const std::vector<SystemBase_Ptr> all = vehicles.getAllSystems();
    // Three systems, then one, then one, in vehicle order and within each vehicle in list order,
    // as the checks of the first and last entry show.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front(), vehicles.at(0).getSystems().at(0));
    EXPECT_EQ(all.back(), vehicles.at(2).getSystems().at(0));
    const std::vector<SystemBase_Ptr> sounding = vehicles.getSoundingSystems();
    // Two multibeams and the SystemSbe count as sounding systems; positioning and motion do not.
    ASSERT_EQ(sounding.size(), 3u);
    EXPECT_EQ(sounding.at(2), vehicles.at(1).getSystems().at(0));

    // Vehicle a: (1 + 3) / 2; b has a sounding system but no heads: 0; c none.
    EXPECT_DOUBLE_EQ(vehicles.meanTransducerDown(), 1.0);
    // An empty collection also gives 0.0.
    EXPECT_EQ(VehicleCollection().meanTransducerDown(), 0.0);

    // Head 3001 belongs to system 3, the third in the list of the first vehicle. The list holds
    // base pointers, so the cast is needed to reach the transducer.
    EXPECT_EQ(vehicles.findTransducerSetup(3001),
        &static_cast<SystemMultibeam &>(*vehicles[0].getSystems().at(2)).getTransducer(0));
    EXPECT_EQ(vehicles.findTransducerSetup(4001), nullptr);

    const std::vector<ComputationSettings_Ptr> settings
        = vehicles.createDefaultComputationSettings(true);
    ASSERT_EQ(settings.size(), 3u);
    // The vehicles are numbered 1 to 3 in list order, so i + 1 serves for both the settings id and
    // the vehicle id. Vehicles without a positioning system get settings too.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings.at(size_t(i))->getId(), i + 1);
        EXPECT_EQ(settings.at(size_t(i))->VehicleID, i + 1);
    }
}
