/*
 * Checks how vehicles, devices and selected items are merged from one survey configuration into
 * another, and how a default anchor handling set-up is derived from the vehicles of a
 * configuration. The import tests build their documents from the same small configuration, run the
 * import, and then check the new ids, the names and the links between devices, systems and
 * locations. The source ids 7, 3, 30 and 702 differ from the ids expected in an empty target, so a
 * link that was not translated shows up as a failure. The anchor tests use vehicles with a simple
 * outline instead and read the resulting anchors and tugs.
 */
#include "surveyconfig/ImportItems.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Tvl::SurveyConfig;

namespace {

Vehicle makeVehicle(int32_t id, const QString &name, eVehicleType type)
{
    Vehicle vehicle;
    vehicle.setId(id);
    vehicle.setName(name);
    vehicle.setType(type);
    return vehicle;
}

// Devices are stored by id through insertOrReplace, so calling this twice with the same id leaves
// one device, not two. Tests that need several devices must pass distinct ids.
void addDevice(SurveyConfiguration &doc, int32_t id, const QString &name)
{
    Devices::Device device;
    device.setId(id);
    device.setName(name);
    device.setDllName(QStringLiteral("OrvixDrv_NMEA.dll"));
    doc.devices.insertOrReplace(device);
}

// The system holds two links by number: the device that feeds it and the location it observes at.
// Both numbers have to be translated when the vehicle or device gets a new id on import.
void addPositioning(Vehicle &vehicle, int32_t id, int32_t deviceId, int32_t offsetId)
{
    auto system = std::make_shared<SystemPositioning>();
    system->setId(id);
    system->setName(QStringLiteral("Gnss"));
    system->setDeviceId(deviceId);
    system->setOffsetId(offsetId);
    vehicle.getSystems().append(system);
}

// Vehicle 7 "Boat" with three locations and a positioning system fed by
// device 3 "GPS" at its second location.
SurveyConfiguration sourceConfiguration()
{
    SurveyConfiguration doc;
    Vehicle boat = makeVehicle(7, QStringLiteral("Boat"), eVehicleType::Vessel);
    // The location ids 705, 702, 709 are not in ascending order. That lets a test tell numbering
    // by list position from numbering by old id: Antenna is second in the list but has the lowest
    // id.
    addOffsetLocation(boat.getOffsets(), 7, 705, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    addOffsetLocation(boat.getOffsets(), 7, 702, QStringLiteral("Antenna"), 1.0, 2.0, -3.0);
    addOffsetLocation(boat.getOffsets(), 7, 709, QStringLiteral("Bow"), 10.0, 0.0, 0.0);
    addPositioning(boat, 30, 3, 702);
    doc.vehicles.append(boat);
    addDevice(doc, 3, QStringLiteral("GPS"));
    return doc;
}

TEST(ImportVehiclesAndDevicesTest, VehicleAndDeviceIntoEmptyConfiguration)
{
    SurveyConfiguration source = sourceConfiguration();
    SurveyConfiguration target;
    // The two sets name vehicles and devices by their ids in the source, and the last argument
    // turns renaming on. The target is empty, so numbering starts at 1 for the vehicle, its
    // locations, the device and the system.
    SurveyConfigurationUtils(target).importVehiclesAndDevices(source, { 7 }, { 3 }, false);

    // The size is asserted, not just expected, because first() on an empty list is not valid.
    ASSERT_EQ(target.vehicles.size(), 1);
    const Vehicle &vehicle = target.vehicles.first();
    EXPECT_EQ(vehicle.getId(), 1);
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Boat"));
    ASSERT_EQ(vehicle.getOffsets().size(), 3);
    const QStringList names { "Ref", "Antenna", "Bow" };
    for (int i = 0; i < 3; ++i) {
        // New ids follow the list position: 705 becomes 1, 702 becomes 2 and 709 becomes 3.
        // Sorting by the old id would give Antenna the 1 instead.
        EXPECT_EQ(vehicle.getOffsets()[i].getId(), i + 1);
        EXPECT_EQ(vehicle.getOffsets()[i].getVehicleId(), 1);
        EXPECT_EQ(vehicle.getOffsets()[i].getName(), names[i]);
    }
    const Devices::Device *device = target.devices.getDevice(1);
    // getDevice() returns a pointer that is null when the id is unknown, so the test has to stop
    // here before dereferencing it.
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getPortProperties().portId, 1);
    ASSERT_EQ(vehicle.getSystems().size(), 1);
    const SystemBase &system = *vehicle.getSystems().at(0);
    EXPECT_EQ(system.getId(), 1);
    EXPECT_EQ(system.getDeviceId(), 1);
    // The system pointed at location 702, which is now location 2, so its link must have moved
    // along with the renumbering.
    EXPECT_EQ(system.getObservationOffsetIds(), QList<int32_t> { 2 });
    // A dynamic_cast to a reference throws when the system has no observations interface, which
    // fails the test instead of reading a wrong type.
    const auto &observations = dynamic_cast<const SystemObservations &>(system).getObservations();
    ASSERT_FALSE(observations.isEmpty());
    // Observation ids are built from the system id: system 1 gives 1 * 10000 + 1 = 10001. The
    // source system had id 30, so its observations must be renumbered too.
    EXPECT_EQ(observations.first().getId(), 10001);
}

// With no vehicle selected, the systems fed by the device still come along and are attached to the
// first vehicle of the target. Their location is matched by its distances, not by its name or id.
TEST(ImportVehiclesAndDevicesTest, DeviceAloneUsesTheFirstVehicle)
{
    SurveyConfiguration target;
    Vehicle own = makeVehicle(4, QStringLiteral("Own"), eVehicleType::Vessel);
    // Has the same distances as the source's Antenna (1, 2, -3) but another name, so the system
    // must be linked to this location 40 and no location may be added.
    addOffsetLocation(own.getOffsets(), 4, 40, QStringLiteral("Same"), 1.0, 2.0, -3.0);
    target.vehicles.append(own);

    SurveyConfiguration source = sourceConfiguration();
    SurveyConfigurationUtils(target).importVehiclesAndDevices(source, {}, { 3 }, false);
    ASSERT_EQ(target.vehicles.first().getSystems().size(), 1);
    EXPECT_EQ(target.vehicles.first().getSystems().at(0)->getObservationOffsetIds(),
        QList<int32_t> { 40 });
    EXPECT_EQ(target.vehicles.first().getOffsets().size(), 1);

    // No location at those distances: a copy is added with a fresh id.
    SurveyConfiguration other;
    Vehicle far = makeVehicle(2, QStringLiteral("Far"), eVehicleType::Vessel);
    // Only the origin exists here, so Antenna has no match and is copied. The highest location id
    // is 20, which makes the copy 21, and its vehicle id must become 2 instead of 7.
    addOffsetLocation(far.getOffsets(), 2, 20, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    other.vehicles.append(far);
    SurveyConfiguration source2 = sourceConfiguration();
    SurveyConfigurationUtils(other).importVehiclesAndDevices(source2, {}, { 3 }, false);
    const Vehicle &first = other.vehicles.first();
    ASSERT_EQ(first.getOffsets().size(), 2);
    EXPECT_EQ(first.getOffsets()[1].getId(), 21);
    EXPECT_EQ(first.getOffsets()[1].getName(), QStringLiteral("Antenna"));
    EXPECT_EQ(first.getOffsets()[1].getVehicleId(), 2);
    ASSERT_EQ(first.getSystems().size(), 1);
    EXPECT_EQ(first.getSystems().at(0)->getObservationOffsetIds(), QList<int32_t> { 21 });
}

// The device itself is still imported, but there is no vehicle to carry its system. The import
// must cope with the empty vehicle list and must not create a vehicle for it.
TEST(ImportVehiclesAndDevicesTest, DeviceAloneWithoutVehiclesBringsNoSystem)
{
    SurveyConfiguration source = sourceConfiguration();
    SurveyConfiguration target;
    SurveyConfigurationUtils(target).importVehiclesAndDevices(source, {}, { 3 }, false);
    EXPECT_EQ(target.devices.size(), 1);
    EXPECT_TRUE(target.vehicles.isEmpty());
}

// A name already in use gets the next free number when renaming is on. With renaming off the
// duplicate name is kept, and the ids alone tell the two devices apart.
TEST(ImportVehiclesAndDevicesTest, RenamingTakesTheNextFreeNumber)
{
    struct Case
    {
        bool rename;
        const char *expected;
    };
    for (const Case &c : { Case { true, "GPS2" }, Case { false, "GPS" } }) {
        // Each case needs its own target, since the import changes it. Ids 1 and 2 are taken, so
        // the imported device gets id 3; GPS and GPS1 are taken, so the renamed one becomes GPS2.
        SurveyConfiguration target;
        addDevice(target, 1, QStringLiteral("GPS"));
        addDevice(target, 2, QStringLiteral("GPS1"));
        SurveyConfiguration source = sourceConfiguration();
        SurveyConfigurationUtils(target).importVehiclesAndDevices(source, {}, { 3 }, c.rename);
        ASSERT_NE(target.devices.getDevice(3), nullptr);
        EXPECT_EQ(target.devices.getDevice(3)->getName(), QLatin1String(c.expected));
    }

    SurveyConfiguration target;
    target.vehicles.append(makeVehicle(1, QStringLiteral("Boat2"), eVehicleType::Vessel));
    SurveyConfiguration source = sourceConfiguration();
    // The trailing digit is dropped before counting: Boat2 is taken, its stem is Boat, and the
    // first number tried, 1, is free. The result is Boat1 and not Boat21 or Boat3.
    source.vehicles.first().setName(QStringLiteral("Boat2"));
    SurveyConfigurationUtils(target).importVehiclesAndDevices(source, { 7 }, {}, true);
    EXPECT_EQ(target.vehicles.last().getName(), QStringLiteral("Boat1"));
}

// Renaming is switched on and both configurations hold the same names and ids, so any item touched
// despite the empty selection would show up in the comparison.
TEST(ImportVehiclesAndDevicesTest, EmptySetsLeaveTheTargetUntouched)
{
    SurveyConfiguration target = sourceConfiguration();
    const SurveyConfiguration before = target;
    SurveyConfiguration source = sourceConfiguration();
    SurveyConfigurationUtils(target).importVehiclesAndDevices(source, {}, {}, true);
    EXPECT_TRUE(target.equals(before));
}

TEST(ImportItemsTest, GeodeticSettingsAloneReplaceTheProjection)
{
    auto destination = std::make_shared<SurveyConfiguration>(sourceConfiguration());
    SurveyConfiguration source;
    source.geodeticSettings.definition = L"+proj=utm +zone=31 +datum=WGS84";
    source.geodeticSettings.mode = 2;
    // The entry carries id 0 because there is a single set of geodetic settings to pick. The
    // source has no vehicles or devices, and those of the destination must survive the import.
    EXPECT_TRUE(importItems(destination, source, { { ItemTypeGeodeticSettings, 0, {} } }, false));
    EXPECT_EQ(destination->geodeticSettings, source.geodeticSettings);
    EXPECT_EQ(destination->vehicles.size(), 1);
    EXPECT_EQ(destination->devices.size(), 1);
}

TEST(ImportItemsTest, CopyWithinTheConfigurationGetsANewIdAndName)
{
    auto destination = std::make_shared<SurveyConfiguration>(sourceConfiguration());
    // Source and destination are the same object, so the source changes while items are being
    // added to it. Vehicle 7 is listed twice but must be copied once, and the sound velocity
    // profile 1, which the configuration does not contain, must not make the call fail.
    EXPECT_TRUE(importItems(destination, *destination,
        { { ItemTypeVehicle, 7, {} }, { ItemTypeVehicle, 7, {} }, { ItemTypeSvpProfile, 1, {} } },
        true));
    ASSERT_EQ(destination->vehicles.size(), 2);
    EXPECT_EQ(destination->vehicles[0].getName(), QStringLiteral("Boat"));
    EXPECT_EQ(destination->vehicles[0].getSystems().size(), 1);
    EXPECT_EQ(destination->vehicles[1].getId(), 8);
    EXPECT_EQ(destination->vehicles[1].getName(), QStringLiteral("Boat1"));
    // Location ids continue after the highest one in use, 709, so the copy's first location
    // becomes 710. The copied vehicle has id 7 + 1 = 8.
    EXPECT_EQ(destination->vehicles[1].getOffsets().first().getId(), 710);
    // No device was selected, so the copy carries no system, while the original keeps its own.
    EXPECT_TRUE(destination->vehicles[1].getSystems().isEmpty());
}

// Copying device 3 gives device 4 and also duplicates the system it feeds, on the same vehicle.
// System 30 stays with device 3, and its copy, 31, must be linked to device 4.
TEST(ImportItemsTest, DeviceCopyWithinTheConfigurationKeepsTheOriginal)
{
    auto destination = std::make_shared<SurveyConfiguration>(sourceConfiguration());
    importItems(destination, *destination, { { ItemTypeDevice, 3, {} } }, true);
    EXPECT_EQ(destination->devices.getDevice(3)->getName(), QStringLiteral("GPS"));
    EXPECT_EQ(destination->devices.getDevice(4)->getName(), QStringLiteral("GPS1"));
    const Vehicle &boat = destination->vehicles.first();
    ASSERT_EQ(boat.getSystems().size(), 2);
    EXPECT_EQ(boat.getSystems().at(0)->getDeviceId(), 3);
    EXPECT_EQ(boat.getSystems().at(1)->getDeviceId(), 4);
    EXPECT_EQ(boat.getSystems().at(1)->getId(), 31);
}

// --- default anchor set-up ---------------------------------------------------------------

Vehicle outlined(int32_t id, eVehicleType type, double length)
{
    Vehicle vehicle = makeVehicle(id, QStringLiteral("V%1").arg(id), type);
    VehicleShape shape;
    ShapeLine line;
    line.viewPoint = ShapeViewTop;
    // Draws three corners of a rectangle, from x = 0 to length and from y = -5 to 5. A length of 0
    // leaves an outline without any extent along x.
    for (const auto &xy : { std::pair<double, double> { 0, -5 }, { length, -5 }, { length, 5 } })
        line.vertices.addPoint(Tvl::Math::Point3D(xy.first, xy.second, 0.0));
    shape.lines().push_back(line);
    vehicle.setShape(shape);
    return vehicle;
}

// Adds one auxiliary system with the given number of observations. For system id 5 and a count of
// 2 the anchor test expects the observation ids 50001 and 50002.
void addGeneric(Vehicle &vehicle, int32_t systemId, int count)
{
    auto system = std::make_shared<SystemAuxiliary>();
    system->setId(systemId);
    for (int i = 0; i < count; ++i)
        system->addObservation(ObservationDef(true, 23, 0, 0));
    system->setId(systemId);
    vehicle.getSystems().append(system);
}

// The vessel with the 60 long outline must be taken as the barge, although it is neither first nor
// last in the list. The other two vessels become tugs, in list order.
TEST(DefaultAnchorSetupTest, BargeTugsAndAnchors)
{
    SurveyConfiguration doc;
    Vehicle vessel = outlined(1, eVehicleType::Vessel, 20.0);
    addOffsetLocation(vessel.getOffsets(), 1, 11, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    addOffsetLocation(vessel.getOffsets(), 1, 12, QStringLiteral("Roller"), -8.0, 0.0, 0.0);
    addGeneric(vessel, 5, 2);
    doc.vehicles.append(vessel);
    Vehicle barge = outlined(2, eVehicleType::Vessel, 60.0);
    addOffsetLocation(barge.getOffsets(), 2, 20, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    for (int i = 1; i <= 5; ++i)
        addOffsetLocation(barge.getOffsets(), 2, 20 + i, QStringLiteral("F%1").arg(i), i, 1.0, 0.0);
    doc.vehicles.append(barge);
    doc.vehicles.append(outlined(3, eVehicleType::Vessel, 0.0));

    // Four anchors are asked for and the barge has five locations besides Ref, so F5 stays unused.
    // The anchors start at location 21, which leaves out Ref with id 20.
    const AnchorHandlingSetup setup = SurveyConfigurationUtils(doc).createDefaultAnchorSetup(4);
    EXPECT_TRUE(setup.isEnabled());
    EXPECT_EQ(setup.getName(), QStringLiteral("Anchor Handling"));
    ASSERT_EQ(setup.anchors.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(setup.anchors[size_t(i)].id, i + 1);
        EXPECT_EQ(setup.anchors[size_t(i)].bargeId, 2);
        EXPECT_EQ(setup.anchors[size_t(i)].fairLeadLocId, 21 + i);
        EXPECT_EQ(setup.anchors[size_t(i)].name, QStringLiteral("F%1").arg(i + 1));
    }
    EXPECT_EQ(setup.anchors[0].stateObsId, 50001);
    EXPECT_EQ(setup.anchors[1].stateObsId, 50002);
    // There are two observations for four anchors, so the third anchor uses the last observation,
    // 50002, again.
    EXPECT_EQ(setup.anchors[2].stateObsId, 50002);
    ASSERT_EQ(setup.tugs.size(), 2u);
    EXPECT_EQ(setup.tugs[0].index, 1);
    EXPECT_EQ(setup.tugs[0].vehicleId, 1);
    EXPECT_EQ(setup.tugs[0].rollerLocationId, 12);
    EXPECT_EQ(setup.tugs[1].vehicleId, 3);
    // Vehicle 3 has no locations at all, and a roller location of 0 stands for none.
    EXPECT_EQ(setup.tugs[1].rollerLocationId, 0);
}

// Without an outline no barge is found, so there are no anchors either. The set-up is still
// enabled and lists both vessels as tugs.
TEST(DefaultAnchorSetupTest, WithoutOutlinesEveryVesselIsATug)
{
    SurveyConfiguration doc;
    doc.vehicles.append(makeVehicle(1, QStringLiteral("A"), eVehicleType::Vessel));
    doc.vehicles.append(makeVehicle(2, QStringLiteral("B"), eVehicleType::Vessel));
    doc.vehicles.last().getShape().lines().clear();
    doc.vehicles.first().getShape().lines().clear();
    const AnchorHandlingSetup setup = SurveyConfigurationUtils(doc).createDefaultAnchorSetup(4);
    EXPECT_TRUE(setup.isEnabled());
    EXPECT_TRUE(setup.anchors.empty());
    EXPECT_EQ(setup.tugs.size(), 2u);
}

} // namespace

// A device's new id may be the old id of a device imported after it: each keeps its own
// systems, as the source file gives them.
TEST(ImportItemsTest, ImportedDevicesKeepTheirOwnSystems)
{
    SurveyConfiguration source;
    ASSERT_TRUE(source.loadFromFile(QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml")));
    struct Case
    {
        QList<int32_t> devices;
        // Per imported device, in order: the names of the systems it feeds.
        std::vector<std::vector<const char *>> systems;
    };
    const Case cases[] = {
        { { 1, 2 }, { { "GNSS" }, { "MRU" } } },
        { { 1, 2, 3, 4, 5 },
            { { "GNSS" }, { "MRU" }, { "Multibeam" }, { "Echosounder" },
                { "Tide and Draft", "Dredge Status" } } },
    };
    for (const Case &c : cases) {
        // One device, id 1, feeding one positioning system.
        SurveyConfiguration start = sourceConfiguration();
        // Moves the destination's own system to device 1, to match the device that is renumbered
        // from 3 to 1 below. Imported devices then get ids from 2 on, so source device 1 becomes 2
        // while source device 2 is still waiting to become 3.
        for (const SystemBase_Ptr &system : start.vehicles.first().getSystems())
            system->setDeviceId(1);
        // Takes a copy of the device, because the pointer from getDevice() must not be used once
        // the device has been removed.
        Devices::Device gps = *start.devices.getDevice(3);
        start.devices.removeDevice(3);
        gps.setId(1);
        start.devices.insertOrReplace(gps);
        auto destination = std::make_shared<SurveyConfiguration>(start);
        QList<ImportItemEntry> selection;
        for (const int32_t id : c.devices)
            selection.append({ ItemTypeDevice, id, {} });
        ASSERT_TRUE(importItems(destination, source, selection, true));

        // Starts at 1 for the system the destination had before the import. The second case then
        // adds 1 + 1 + 1 + 1 + 2 and ends at 7.
        size_t total = 1;
        for (int i = 0; i < c.devices.size(); ++i) {
            std::vector<std::string> fed;
            for (const SystemBase_Ptr &system : destination->getSystemsByDevice(2 + i))
                fed.push_back(system->getName().toStdString());
            // Both lists are sorted because the order of the systems of one device does not matter
            // here. They hold std::string so that the text is compared and not the pointers.
            std::sort(fed.begin(), fed.end());
            std::vector<std::string> expected(c.systems[size_t(i)].begin(), c.systems[size_t(i)].end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(fed, expected) << "device " << c.devices[i];
            total += expected.size();
        }
        EXPECT_EQ(destination->getSystemsByDevice(1).size(), 1u);
        size_t all = 0;
        for (const Vehicle &vehicle : destination->vehicles)
            all += size_t(vehicle.getSystems().size());
        // Counting the systems of all vehicles also catches a system that was imported twice or
        // linked to a device the loop above does not ask for.
        EXPECT_EQ(all, total);
    }
}
