/*
 * Tests how survey configurations are filled with devices and systems from what the installed
 * drivers declare. The fixture sets up a source of fake drivers, a builder on top of it and a
 * configuration with one vehicle; each test calls the builder and then reads the configuration
 * back. A driver's definitions become systems, one per channel, which link to their device by id
 * and carry the channel as slot. The tests cover adding devices and systems, offering what is
 * still free, imports by file type, default set-ups and previews. Failing calls are checked
 * against a copy taken beforehand.
 */
#include "FakeDrivers.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

using namespace Tvl::OrvixShared;
using namespace Tvl::SurveyConfig;
using FakeDrivers::definition;
using Tvl::SurveyConfig::Devices::Device;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// Serves both as the key for finding the driver and as the library name stored in the device.
const QString navKey = QStringLiteral("OrvixDrv_Nav.dll");

// (name, kind, slot) of each system, in document order.
using SystemEntry = std::tuple<QString, int32_t, int32_t>;

// Reduces systems to plain values, so that one comparison checks names, kinds, slots and order
// together.
std::vector<SystemEntry> entriesOf(const std::vector<SystemBase_Ptr> &systems)
{
    std::vector<SystemEntry> entries;
    for (const SystemBase_Ptr &system : systems)
        entries.emplace_back(system->getName(), system->getKind(), system->getSlotId());
    return entries;
}

std::vector<int32_t> idsOf(const std::vector<SystemBase_Ptr> &systems)
{
    std::vector<int32_t> ids;
    for (const SystemBase_Ptr &system : systems)
        ids.push_back(system->getId());
    return ids;
}

std::vector<std::pair<qint32, QString>> channelsOf(const DriverSystemDef &definition)
{
    std::vector<std::pair<qint32, QString>> channels;
    for (const DriverSystemDef::Channel &channel : definition.channels)
        channels.emplace_back(channel.id, channel.name);
    return channels;
}

// Returns a pointer into the given list, or null if the kind is not offered. The pointer is good
// only until that list is changed or assigned anew.
const DriverSystemDef *offeredOfKind(const QList<DriverSystemDef> &offered, int32_t kind)
{
    for (const DriverSystemDef &definition : offered) {
        if (definition.systemKind == kind)
            return &definition;
    }
    return nullptr;
}

// A position-and-attitude driver and the default drivers of an imported set-up.
class DriverConfigBuilderTest : public ::testing::Test
{
protected:
    DriverConfigBuilderTest()
        : builder(drivers)
    {
        // The drivers are added after the builder has been made, and some tests add more later, so
        // the builder has to look them up at the time of each call.
        FakeDrivers::FakeDriver &nav = drivers.add(navKey);
        nav.name = QStringLiteral("Nav Driver");
        nav.settings.timeTagMethod = 1;
        nav.settings.detailedSettings.insert(QStringLiteral("Rate"), 5);
        nav.port.connectionType = Devices::ConnectionTcpClient;
        nav.port.networkPorts = { 4001 };
        // Differs on purpose from the device ids used in the tests: a device must get its own id
        // as port id, not this one.
        nav.port.portId = 99;
        // These four definitions give six systems: one position, two motion for slots 200 and 201,
        // one auxiliary and two USBL for slots 5 and 6. The second motion channel has no name,
        // which brings out the fallback to its number.
        nav.definitions = {
            definition(SystemKindPosition, QStringLiteral("Positioning"),
                DriverSystemFlags::ErrorObservations | DriverSystemFlags::DiffAge),
            definition(SystemKindMotion, QStringLiteral("Motion"), 0x03,
                DriverSystemDef::SeveralChannels,
                { { 200, QStringLiteral("Primary") }, { 201, QString() } }),
            definition(SystemKindAuxiliary, QStringLiteral("Delayed Heave"), 0,
                DriverSystemDef::NoChannels, {},
                { { QStringLiteral("Delayed Heave"), 102, ObsDelayedHeave, 100 } }),
            definition(SystemKindUsbl, QStringLiteral("USBL"), 0, DriverSystemDef::OneChannel,
                { { 5, QStringLiteral("A") }, { 6, QStringLiteral("B") } }),
        };
        // Takes the place of the list above once the device settings hold the "Alternative" entry.
        nav.alternativeDefinitions = { definition(SystemKindTime, QStringLiteral("Clock")) };

        FakeDrivers::FakeDriver &nmea = drivers.add(QStringLiteral("OrvixDrv_NMEA.dll"));
        nmea.name = QStringLiteral("NMEA Driver");
        nmea.definitions = {
            definition(SystemKindPosition, QStringLiteral("Positioning"), 0x41),
            definition(SystemKindMotion, QStringLiteral("Motion"), 0),
        };
        FakeDrivers::FakeDriver &odom = drivers.add(QStringLiteral("OrvixDrv_OdomEchotracMk3.dll"));
        odom.name = QStringLiteral("Odom");
        // Its two channels give two single-beam systems when a device is added. In imports, the
        // single-beam systems already there are numbered 1, 2 and so on.
        odom.definitions = { definition(SystemKindSinglebeam, QStringLiteral("Echotrac"), 0,
            DriverSystemDef::SeveralChannels,
            { { 1, QStringLiteral("High") }, { 2, QStringLiteral("Low") } }) };
        FakeDrivers::FakeDriver &wassp = drivers.add(QStringLiteral("OrvixDrv_WASSP.dll"));
        wassp.name = QStringLiteral("WASSP");
        wassp.definitions = { definition(SystemKindMultibeam, QStringLiteral("WASSP")) };
        // These two declare no systems. They serve the file type tests, where existing systems are
        // linked to a new device.
        drivers.add(QStringLiteral("OrvixDrv_KongsbergEM.dll")).name = QStringLiteral("EM");
        drivers.add(QStringLiteral("OrvixDrv_ResonSeabat7K.dll")).name = QStringLiteral("7K");

        configuration = Creator().createConfiguration(QStringLiteral("Boat"));
    }

    // A device of the nav driver with all its systems; answers its id.
    int32_t addNavDevice()
    {
        // The counters hold the last id used, so they start from the current maximum. The builder
        // counts up before it assigns, and afterwards the device counter is the id of the new
        // device.
        int32_t nextDeviceId = configuration.getMaxDeviceId();
        int32_t nextSystemId = configuration.getMaxSystemId();
        // An expectation rather than an assertion, because the ASSERT macros return without a
        // value and cannot be used in a function that returns one.
        EXPECT_TRUE(
            builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId, navKey, true));
        return nextDeviceId;
    }

    // Adds a system by hand, as an import would have left it. A device id of 0 means that no
    // device feeds it yet. Kinds other than the three named ones become positioning systems.
    void appendSystem(Vehicle &vehicle, int32_t kind, int32_t id, int32_t deviceId = 0)
    {
        SystemBase_Ptr system;
        if (kind == SystemKindSinglebeam)
            system = std::make_shared<SystemSbe>();
        else if (kind == SystemKindMotion)
            system = std::make_shared<SystemMotion>();
        else if (kind == SystemKindLaser)
            system = std::make_shared<SystemLaser>();
        else
            system = std::make_shared<SystemPositioning>();
        system->setId(id);
        system->setName(QStringLiteral("S%1").arg(id));
        system->setDeviceId(deviceId);
        vehicle.getSystems().append(system);
    }

    // Declared before the builder, because members are initialized in this order and the builder
    // is given the source.
    FakeDrivers::FakeDriverSource drivers;
    DriverConfigBuilder builder;
    SurveyConfiguration configuration;
};

TEST_F(DriverConfigBuilderTest, AddDeviceFailsWithoutVehicleOrDriver)
{
    SurveyConfiguration empty;
    int32_t nextDeviceId = 2;
    int32_t nextSystemId = 3;
    EXPECT_FALSE(builder.addDeviceForDriver(empty, nextDeviceId, nextSystemId, navKey, true));
    EXPECT_TRUE(empty.devices.isEmpty());

    // The copy shows that a failed call changes nothing, neither devices nor systems. The two
    // counters must keep their values as well, so that no id is used up.
    const SurveyConfiguration before(configuration);
    EXPECT_FALSE(builder.addDeviceForDriver(
        configuration, nextDeviceId, nextSystemId, QStringLiteral("OrvixDrv_None.dll"), true));
    EXPECT_FALSE(
        builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId, QString(), true));
    EXPECT_TRUE(configuration.equals(before));
    EXPECT_EQ(2, nextDeviceId);
    EXPECT_EQ(3, nextSystemId);
}

TEST_F(DriverConfigBuilderTest, AddDeviceTakesTheDriversDefaults)
{
    int32_t nextDeviceId = 4;
    int32_t nextSystemId = 9;
    ASSERT_TRUE(
        builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId, navKey, false));

    // The device counter went from 4 to 5, and 5 became the id of the new device. The system
    // counter stays at 9, since the last argument asked for no systems.
    EXPECT_EQ(5, nextDeviceId);
    EXPECT_EQ(9, nextSystemId);
    const Device *device = configuration.devices.getDevice(5);
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(QStringLiteral("Nav Driver"), device->getName());
    EXPECT_EQ(navKey, device->getDllName());
    EXPECT_EQ(Devices::ConnectionTcpClient, device->getPortProperties().connectionType);
    EXPECT_EQ(std::set<int32_t>({ 4001 }), device->getPortProperties().networkPorts);
    // The port id is the device id 5, not the 99 in the driver's defaults; the other port values
    // are taken over as they are.
    EXPECT_EQ(5, device->getPortProperties().portId);
    EXPECT_EQ(drivers.findDriver(navKey)->getDefaultDeviceSettings(), device->getDriverSettings());
    EXPECT_TRUE(configuration.getSystems(0).isEmpty());
}

// A towfish or ROV comes after the vessel: a sensor added for it lands on it.
TEST_F(DriverConfigBuilderTest, AddDeviceWithSystemsFillsTheLastVehicle)
{
    // The basic vehicle is appended after the boat and becomes the last one, which is where the
    // new systems must go.
    configuration.vehicles.append(Creator(configuration).createBasicVehicle(QStringLiteral("Tow")));
    int32_t nextDeviceId = 0;
    int32_t nextSystemId = 9;
    ASSERT_TRUE(
        builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId, navKey, true));

    // A system with a channel is named after the definition with the channel name in brackets, or
    // its number where the name is empty, as in "Motion[201]". The slot is the channel id, or 0
    // for a definition without channels.
    const std::vector<SystemEntry> expected = {
        { "Positioning", SystemKindPosition, 0 },
        { "Motion[Primary]", SystemKindMotion, 200 },
        { "Motion[201]", SystemKindMotion, 201 },
        { "Delayed Heave", SystemKindAuxiliary, 0 },
        { "USBL[A]", SystemKindUsbl, 5 },
        { "USBL[B]", SystemKindUsbl, 6 },
    };
    const Vehicle &last = configuration.vehicles.at(1);
    const std::vector<SystemBase_Ptr> systems(last.getSystems().begin(), last.getSystems().end());
    EXPECT_EQ(expected, entriesOf(systems));
    // Counting starts after 9, so the six systems get 10 to 15 and the counter ends at 15.
    EXPECT_EQ(std::vector<int32_t>({ 10, 11, 12, 13, 14, 15 }), idsOf(systems));
    EXPECT_EQ(15, nextSystemId);
    for (const SystemBase_Ptr &system : systems)
        EXPECT_EQ(1, system->getDeviceId());
    EXPECT_TRUE(configuration.vehicles.at(0).getSystems().isEmpty());
}

TEST_F(DriverConfigBuilderTest, AddDeviceWithSystemsKeepsTheChosenOnes)
{
    int32_t nextDeviceId = 0;
    int32_t nextSystemId = 0;
    // Choices are matched by kind and slot. The name "any" fits no system and is ignored, and a
    // choice that matches nothing is passed over without making the call fail.
    ASSERT_TRUE(builder.addDeviceWithSystems(configuration, nextDeviceId, nextSystemId, navKey,
        { { QStringLiteral("any"), SystemKindMotion, 201 },
            { QStringLiteral("any"), SystemKindAuxiliary, 0 },
            // Nothing of this kind and slot exists.
            { QStringLiteral("any"), SystemKindUsbl, 0 } }));

    const std::vector<SystemEntry> expected = {
        { "Motion[201]", SystemKindMotion, 201 },
        { "Delayed Heave", SystemKindAuxiliary, 0 },
    };
    EXPECT_EQ(expected, entriesOf(configuration.getSystemsByDevice(1)));

    // An empty choice is valid: the device is still added, with no systems.
    ASSERT_TRUE(
        builder.addDeviceWithSystems(configuration, nextDeviceId, nextSystemId, navKey, {}));
    EXPECT_EQ(2, nextDeviceId);
    EXPECT_NE(nullptr, configuration.devices.getDevice(2));
    EXPECT_TRUE(configuration.getSystemsByDevice(2).empty());
}

TEST_F(DriverConfigBuilderTest, ApplyDriverDefaultsLeavesTheDeviceWithoutSystems)
{
    const int32_t navId = addNavDevice();
    // A second device of the same driver shows that the reset touches the given device alone.
    const int32_t otherId = addNavDevice();
    Device *device = configuration.devices.getDevice(navId);
    sDriverSettings changed = device->getDriverSettings();
    changed.detailedSettings.insert(QStringLiteral("Rate"), 20);
    device->setDriverSettings(changed);
    Devices::sPortProperties port = device->getPortProperties();
    port.networkPorts = { 7000 };
    device->setPortProperties(port);

    // Puts the driver's default settings and port back in place of the changed rate and port 7000,
    // and removes the systems of this device.
    ASSERT_TRUE(builder.applyDriverDefaults(configuration, navId, navKey));

    // Looked up again, as the call may have put a new device in place of the old one.
    device = configuration.devices.getDevice(navId);
    EXPECT_EQ(drivers.findDriver(navKey)->getDefaultDeviceSettings(), device->getDriverSettings());
    EXPECT_EQ(std::set<int32_t>({ 4001 }), device->getPortProperties().networkPorts);
    // The port keeps the device id although its other values come from the driver.
    EXPECT_EQ(navId, device->getPortProperties().portId);
    EXPECT_TRUE(configuration.getSystemsByDevice(navId).empty());
    EXPECT_EQ(6u, configuration.getSystemsByDevice(otherId).size());
}

TEST_F(DriverConfigBuilderTest, ApplyDriverDefaultsFailsWithoutDeviceOrDriver)
{
    const int32_t navId = addNavDevice();
    const SurveyConfiguration before(configuration);
    // The configuration holds one device, so the next id does not exist.
    EXPECT_FALSE(builder.applyDriverDefaults(configuration, navId + 1, navKey));
    EXPECT_FALSE(
        builder.applyDriverDefaults(configuration, navId, QStringLiteral("OrvixDrv_None.dll")));
    EXPECT_TRUE(configuration.equals(before));
}

TEST_F(DriverConfigBuilderTest, AvailableSystemsOfAFreshDevice)
{
    int32_t nextDeviceId = 0;
    int32_t nextSystemId = 0;
    ASSERT_TRUE(
        builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId, navKey, false));

    const QList<DriverSystemDef> offered = builder.availableDriverSystems(configuration, 1, false);
    // One entry per definition, not per channel: the six possible systems appear as four offers,
    // each with its list of free channels.
    ASSERT_EQ(4, offered.size());
    EXPECT_EQ(DriverSystemDef::SeveralChannels, offered.at(1).channelMode);
    // The nameless channel stays nameless here. The number stands in for it in the name of a
    // system, not in the offer.
    EXPECT_EQ((std::vector<std::pair<qint32, QString>> { { 200, "Primary" }, { 201, "" } }),
        channelsOf(offered.at(1)));
    EXPECT_EQ(DriverSystemDef::OneChannel, offered.at(3).channelMode);
    EXPECT_EQ((std::vector<std::pair<qint32, QString>> { { 5, "A" }, { 6, "B" } }),
        channelsOf(offered.at(3)));
    // Everything else passes unchanged.
    EXPECT_EQ(quint64(0x03), offered.at(1).flags);
    EXPECT_EQ(1, offered.at(2).observations.size());

    // An unknown device gives an empty list.
    EXPECT_TRUE(builder.availableDriverSystems(configuration, 2, false).isEmpty());
}

TEST_F(DriverConfigBuilderTest, AvailableSystemsLeaveOutWhatIsTaken)
{
    const int32_t deviceId = addNavDevice();
    // Free the second attitude source again.
    configuration.removeSystem(
        configuration.findSystemByDevice(deviceId, SystemKindMotion, 201)->getId());

    // With false, definitions without channels are left out once the device has such a system.
    // With true, further down, position and auxiliary are offered again.
    QList<DriverSystemDef> offered = builder.availableDriverSystems(configuration, deviceId, false);
    EXPECT_EQ(nullptr, offeredOfKind(offered, SystemKindPosition));
    EXPECT_EQ(nullptr, offeredOfKind(offered, SystemKindAuxiliary));
    ASSERT_NE(nullptr, offeredOfKind(offered, SystemKindMotion));
    // Copied, because the list is assigned anew below and the pointer would then dangle, while the
    // definition is still needed for adding the system.
    const DriverSystemDef motion = *offeredOfKind(offered, SystemKindMotion);
    EXPECT_EQ(DriverSystemDef::SeveralChannels, motion.channelMode);
    EXPECT_EQ((std::vector<std::pair<qint32, QString>> { { 201, "" } }), channelsOf(motion));
    // Every channel of a one-channel system is taken: it is still offered, on channel 0.
    const DriverSystemDef *usbl = offeredOfKind(offered, SystemKindUsbl);
    ASSERT_NE(nullptr, usbl);
    EXPECT_EQ(DriverSystemDef::OneChannel, usbl->channelMode);
    EXPECT_EQ((std::vector<std::pair<qint32, QString>> { { 0, "0" } }), channelsOf(*usbl));

    offered = builder.availableDriverSystems(configuration, deviceId, true);
    EXPECT_NE(nullptr, offeredOfKind(offered, SystemKindPosition));
    EXPECT_NE(nullptr, offeredOfKind(offered, SystemKindAuxiliary));

    // With every channel taken a several-channel system is no longer offered.
    ASSERT_TRUE(builder.addSystemsForDevice(configuration, deviceId, { motion }));
    offered = builder.availableDriverSystems(configuration, deviceId, true);
    EXPECT_EQ(nullptr, offeredOfKind(offered, SystemKindMotion));
    // Position, auxiliary and USBL are left. Motion is gone even though the last argument is true,
    // since both its slots are now in use.
    EXPECT_EQ(3, offered.size());
}

TEST_F(DriverConfigBuilderTest, DefinitionsFollowTheDeviceSettings)
{
    const int32_t deviceId = addNavDevice();
    Device *device = configuration.devices.getDevice(deviceId);
    sDriverSettings settings = device->getDriverSettings();
    // The fake driver answers with its alternative definitions when it sees this entry, which
    // shows that the builder passes the device's current settings on and not the driver's
    // defaults.
    settings.detailedSettings.insert(QStringLiteral("Alternative"), true);
    device->setDriverSettings(settings);

    const QList<DriverSystemDef> offered
        = builder.availableDriverSystems(configuration, deviceId, false);
    // The device already has six systems from the first set of definitions, but none of them is a
    // time system, so the clock is free.
    ASSERT_EQ(1, offered.size());
    EXPECT_EQ(QStringLiteral("Clock"), offered.at(0).name);
}

TEST_F(DriverConfigBuilderTest, AddSystemForDeviceTakesTheNextId)
{
    const int32_t deviceId = addNavDevice();
    // The largest id sits on another vehicle.
    Vehicle tow = Creator(configuration).createBasicVehicle(QStringLiteral("Tow"));
    // The next id comes from the maximum over all vehicles. Counting on the boat alone would give
    // 7 instead of 51.
    appendSystem(tow, SystemKindPosition, 50, deviceId);
    configuration.vehicles.append(tow);

    const int32_t systemId
        = builder.addSystemForDevice(configuration, configuration.vehicles.at(0).getId(),
            SystemKindMotion, QStringLiteral("New System"), deviceId, 200);

    EXPECT_EQ(51, systemId);
    const SystemBase *system = configuration.getSystem(51);
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(QStringLiteral("New System"), system->getName());
    EXPECT_EQ(SystemKindMotion, system->getKind());
    EXPECT_EQ(200, system->getSlotId());
    EXPECT_EQ(deviceId, system->getDeviceId());
    // The system lands on the vehicle named in the call, not on the last one.
    EXPECT_NE(nullptr, configuration.vehicles.at(0).getSystems().findSystemById(51));
    // The definition's flags apply: pitch positive.
    EXPECT_TRUE(dynamic_cast<const SystemMotion *>(system)->hasPitchUnitScale());
}

TEST_F(DriverConfigBuilderTest, AddSystemForDeviceFailures)
{
    const int32_t deviceId = addNavDevice();
    const int32_t vehicleId = configuration.vehicles.at(0).getId();
    // A device whose library no driver source knows, for the last case below.
    configuration.devices.insertOrReplace([] {
        Device orphan;
        orphan.setId(9);
        orphan.setDllName(QStringLiteral("OrvixDrv_None.dll"));
        return orphan;
    }());
    // Taken after the orphan device went in, so that the comparisons do not trip over it.
    const SurveyConfiguration before(configuration);

    const std::vector<std::tuple<const char *, int32_t, int32_t, int32_t>> cases = {
        { "kind not declared", vehicleId, SystemKindTargets, deviceId },
        { "no such vehicle", vehicleId + 7, SystemKindMotion, deviceId },
        { "no such device", vehicleId, SystemKindMotion, deviceId + 20 },
        { "no driver", vehicleId, SystemKindMotion, 9 },
    };
    for (const auto &[label, vehicle, kind, device] : cases) {
        // An id of 0 signals failure. Each case has one wrong value while the others fit, so the
        // label points to the check that did not work.
        EXPECT_EQ(0,
            builder.addSystemForDevice(
                configuration, vehicle, kind, QStringLiteral("New System"), device, 0))
            << label;
        EXPECT_TRUE(configuration.equals(before)) << label;
    }
}

TEST_F(DriverConfigBuilderTest, AddSystemsForDevice)
{
    const int32_t deviceId = addNavDevice();
    const int32_t largest = configuration.getMaxSystemId();
    // Becomes the last vehicle, so the new systems go there and not to the boat that holds the
    // device's other systems.
    configuration.vehicles.append(Creator(configuration).createBasicVehicle(QStringLiteral("ROV")));

    // The definitions are taken as given, although the nav driver declares neither kind under its
    // present settings. Adding a single system by kind is stricter and refuses an undeclared one.
    ASSERT_TRUE(builder.addSystemsForDevice(configuration, deviceId,
        { definition(SystemKindTime, QStringLiteral("Clock")),
            definition(SystemKindTargets, QStringLiteral("Targets")) }));
    EXPECT_EQ(SystemKindTime, configuration.getSystem(largest + 1)->getKind());
    EXPECT_EQ(SystemKindTargets, configuration.getSystem(largest + 2)->getKind());
    EXPECT_EQ(deviceId, configuration.getSystem(largest + 2)->getDeviceId());
    const Vehicle &rov = configuration.vehicles.last();
    EXPECT_EQ(std::vector<int32_t>({ largest + 1, largest + 2 }),
        idsOf({ rov.getSystems().begin(), rov.getSystems().end() }));

    const SurveyConfiguration before(configuration);
    const QList<DriverSystemDef> one = { definition(SystemKindTime, QStringLiteral("Clock")) };
    // Three ways to fail: nothing to add, an unknown device, and a configuration without a vehicle
    // to put the systems on.
    EXPECT_FALSE(builder.addSystemsForDevice(configuration, deviceId, {}));
    EXPECT_FALSE(builder.addSystemsForDevice(configuration, deviceId + 5, one));
    EXPECT_TRUE(configuration.equals(before));
    SurveyConfiguration empty;
    EXPECT_FALSE(builder.addSystemsForDevice(empty, deviceId, one));
}

TEST_F(DriverConfigBuilderTest, SystemChannelsGatherEveryDefinitionOfTheKind)
{
    FakeDrivers::FakeDriver &twin = drivers.add(QStringLiteral("OrvixDrv_Twin.dll"));
    // Two motion definitions stand on either side of a position one, so that gathering by kind has
    // to look past the first match and skip the entry between them.
    twin.definitions = {
        definition(SystemKindMotion, QStringLiteral("Gyro"), 0, DriverSystemDef::SeveralChannels,
            { { 1, QStringLiteral("A") }, { 2, QStringLiteral("B") } }),
        definition(SystemKindPosition, QStringLiteral("Pos"), 0, DriverSystemDef::SeveralChannels,
            { { 9, QStringLiteral("P") } }),
        definition(SystemKindMotion, QStringLiteral("Mru"), 0, DriverSystemDef::OneChannel,
            { { 7, QStringLiteral("G") } }),
    };
    int32_t nextDeviceId = 0;
    int32_t nextSystemId = 0;
    ASSERT_TRUE(builder.addDeviceForDriver(
        configuration, nextDeviceId, nextSystemId, QStringLiteral("OrvixDrv_Twin.dll"), true));
    // Any system of the kind will do; here it is the one on channel 2 of the first definition.
    const int32_t motionId = configuration.findSystemByDevice(1, SystemKindMotion, 2)->getId();

    QList<qint32> ids;
    QStringList names;
    // The mode follows the later motion definition, OneChannel, although the earlier one has
    // SeveralChannels. The channels of both are joined in order as 1, 2 and 7, without the 9 of
    // the position.
    EXPECT_EQ(
        DriverSystemDef::OneChannel, builder.systemChannels(ids, names, motionId, configuration));
    EXPECT_EQ(QList<qint32>({ 1, 2, 7 }), ids);
    EXPECT_EQ(QStringList({ "A", "B", "G" }), names);

    // The lists still hold the values from the call above. An unknown system must empty them and
    // return 0 as its mode.
    EXPECT_EQ(0, builder.systemChannels(ids, names, 999, configuration));
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(DriverConfigBuilderTest, ErrorObservationsFollowTheFirstDefinitionOfTheKind)
{
    FakeDrivers::FakeDriver &twin = drivers.add(QStringLiteral("OrvixDrv_Twin.dll"));
    twin.definitions = {
        definition(SystemKindMotion, QStringLiteral("Gyro"), 0),
        definition(SystemKindMotion, QStringLiteral("Mru"), DriverSystemFlags::ErrorObservations),
        definition(SystemKindPosition, QStringLiteral("Pos"), DriverSystemFlags::ErrorObservations),
    };
    int32_t nextDeviceId = 0;
    int32_t nextSystemId = 0;
    ASSERT_TRUE(builder.addDeviceForDriver(
        configuration, nextDeviceId, nextSystemId, QStringLiteral("OrvixDrv_Twin.dll"), true));

    // Systems 1 and 2 are both motion. The first motion definition lacks the flag and decides for
    // both, even though system 2 came from the one that has it. System 3 is the position, and 4
    // does not exist.
    EXPECT_FALSE(builder.systemOffersErrorObservations(configuration, 1));
    EXPECT_FALSE(builder.systemOffersErrorObservations(configuration, 2));
    EXPECT_TRUE(builder.systemOffersErrorObservations(configuration, 3));
    EXPECT_FALSE(builder.systemOffersErrorObservations(configuration, 4));
}

TEST_F(DriverConfigBuilderTest, ExtraRawStreamsOfTheDevicesDriver)
{
    const int32_t navId = addNavDevice();
    // The fixture gives the nav driver no streams of its own, yet one stream with id 1 and no
    // record types is expected.
    QList<ExtraRawStream> streams = builder.deviceExtraRawStreams(configuration, navId);
    ASSERT_EQ(1, streams.size());
    EXPECT_EQ(1, streams.at(0).streamId);
    EXPECT_TRUE(streams.at(0).recordTypes.empty());
    EXPECT_EQ(QStringLiteral("Per Beam Intensity"), streams.at(0).name);

    drivers.add(QStringLiteral("OrvixDrv_Snippets.dll")).extraStreams
        = { { 2, { 10027 }, QStringLiteral("Snippets (7028)") } };
    int32_t nextDeviceId = navId;
    int32_t nextSystemId = configuration.getMaxSystemId();
    ASSERT_TRUE(builder.addDeviceForDriver(
        configuration, nextDeviceId, nextSystemId, QStringLiteral("OrvixDrv_Snippets.dll"), false));
    // A driver with its own stream list reports that list in place of the single stream above.
    streams = builder.deviceExtraRawStreams(configuration, nextDeviceId);
    ASSERT_EQ(1, streams.size());
    EXPECT_EQ(std::set<qint32>({ 10027 }), streams.at(0).recordTypes);

    EXPECT_TRUE(builder.deviceExtraRawStreams(configuration, 77).isEmpty());
}

TEST_F(DriverConfigBuilderTest, FileTypeOfAMultibeamDriverFeedsEverySystem)
{
    Vehicle &boat = configuration.vehicles[0];
    appendSystem(boat, SystemKindPosition, 1);
    appendSystem(boat, SystemKindMotion, 2);
    Vehicle tow = Creator(configuration).createBasicVehicle(QStringLiteral("Tow"));
    appendSystem(tow, SystemKindSinglebeam, 3);
    configuration.vehicles.append(tow);

    // File type 5 has a driver of its own, so one device is made for all systems on both vehicles,
    // even though the argument allows one device per system.
    ASSERT_TRUE(builder.addDeviceForFileType(configuration, true, 5));

    ASSERT_EQ(1, configuration.devices.size());
    EXPECT_EQ(QStringLiteral("OrvixDrv_KongsbergEM.dll"),
        configuration.devices.getDevice(1)->getDllName());
    for (int32_t id : { 1, 2, 3 })
        EXPECT_EQ(1, configuration.getSystem(id)->getDeviceId()) << id;
}

TEST_F(DriverConfigBuilderTest, FileTypeKeepsTheDevicesAlreadyThere)
{
    Device existing;
    // Leaves a gap below it: the new device must get 4, one above the largest id, rather than the
    // free id 1.
    existing.setId(3);
    existing.setName(QStringLiteral("Existing"));
    configuration.devices.insertOrReplace(existing);

    ASSERT_TRUE(builder.addDeviceForFileType(configuration, false, 23));
    EXPECT_EQ(QStringLiteral("Existing"), configuration.devices.getDevice(3)->getName());
    EXPECT_EQ(QStringLiteral("OrvixDrv_ResonSeabat7K.dll"),
        configuration.devices.getDevice(4)->getDllName());
}

TEST_F(DriverConfigBuilderTest, FileTypeWithoutDriverOfItsOwnGivesOneDevicePerSystem)
{
    Vehicle &boat = configuration.vehicles[0];
    appendSystem(boat, SystemKindSinglebeam, 1);
    appendSystem(boat, SystemKindPosition, 2);
    // A second single-beam system, separated from the first by the position, shows that both are
    // gathered on one device.
    appendSystem(boat, SystemKindSinglebeam, 3);

    ASSERT_TRUE(builder.addDeviceForFileType(configuration, true, 14));

    // Three systems need two devices, because the two single-beam systems share one and take
    // channels 1 and 2 of it.
    ASSERT_EQ(2, configuration.devices.size());
    const Device *sbe = configuration.devices.getDevice(1);
    const Device *position = configuration.devices.getDevice(2);
    EXPECT_EQ(QStringLiteral("OrvixDrv_OdomEchotracMk3.dll"), sbe->getDllName());
    EXPECT_EQ(QStringLiteral("OrvixDrv_NMEA.dll"), position->getDllName());
    // Network ports count up from 2000 with each device made, so that no two of them share one.
    EXPECT_EQ(std::set<int32_t>({ 2000 }), sbe->getPortProperties().networkPorts);
    EXPECT_EQ(std::set<int32_t>({ 2001 }), position->getPortProperties().networkPorts);
    EXPECT_EQ(1, sbe->getPortProperties().portId);
    EXPECT_EQ(2, position->getPortProperties().portId);

    EXPECT_EQ(1, configuration.getSystem(1)->getDeviceId());
    EXPECT_EQ(1, configuration.getSystem(1)->getSlotId());
    EXPECT_EQ(1, configuration.getSystem(3)->getDeviceId());
    EXPECT_EQ(2, configuration.getSystem(3)->getSlotId());
    EXPECT_EQ(2, configuration.getSystem(2)->getDeviceId());
    // The NMEA positioning declares error observations.
    EXPECT_TRUE(dynamic_cast<const SystemPositioning *>(configuration.getSystem(2))
                    ->isErrorObservationEnabled());
}

TEST_F(DriverConfigBuilderTest, OneDevicePerSystemOnEveryVehicle)
{
    Vehicle &boat = configuration.vehicles[0];
    appendSystem(boat, SystemKindMotion, 1);
    // Shares the system held by the configuration, so the check after the build sees what the
    // builder did to it.
    auto motion = std::dynamic_pointer_cast<SystemMotion>(boat.getSystems().at(0));
    // Switched on beforehand, so that the check below proves that the builder turns it off and
    // does not merely leave a default.
    motion->setErrorObservationsEnabled(true);
    appendSystem(boat, SystemKindSinglebeam, 2);
    Vehicle tow = Creator(configuration).createBasicVehicle(QStringLiteral("Tow"));
    appendSystem(tow, SystemKindSinglebeam, 3);
    appendSystem(tow, SystemKindSinglebeam, 4);
    configuration.vehicles.append(tow);

    ASSERT_TRUE(builder.addDeviceForFileType(configuration, true, 9));

    // Motion gets device 1, the boat's single-beam device 2, and the two systems of the tow share
    // device 3, whose port is therefore 2002.
    ASSERT_EQ(3, configuration.devices.size());
    EXPECT_EQ(1, configuration.getSystem(1)->getDeviceId());
    // The NMEA motion does not declare error observations.
    EXPECT_FALSE(motion->isHeaveErrorEnabled());
    EXPECT_EQ(2, configuration.getSystem(2)->getDeviceId());
    EXPECT_EQ(1, configuration.getSystem(2)->getSlotId());
    // Each vehicle has a single-beam device of its own, counting channels from 1.
    EXPECT_EQ(3, configuration.getSystem(3)->getDeviceId());
    EXPECT_EQ(1, configuration.getSystem(3)->getSlotId());
    EXPECT_EQ(3, configuration.getSystem(4)->getDeviceId());
    EXPECT_EQ(2, configuration.getSystem(4)->getSlotId());
    EXPECT_EQ(std::set<int32_t>({ 2002 }),
        configuration.devices.getDevice(3)->getPortProperties().networkPorts);
}

TEST_F(DriverConfigBuilderTest, SystemsWhoseDriverIsMissingStayWithoutDevice)
{
    // No laser driver is installed.
    Vehicle &boat = configuration.vehicles[0];
    appendSystem(boat, SystemKindLaser, 1);
    appendSystem(boat, SystemKindPosition, 2);

    // Succeeds because at least one system could be given a device; the laser keeps device id 0.
    ASSERT_TRUE(builder.addDeviceForFileType(configuration, true, 14));
    ASSERT_EQ(1, configuration.devices.size());
    EXPECT_EQ(0, configuration.getSystem(1)->getDeviceId());
    EXPECT_EQ(1, configuration.getSystem(2)->getDeviceId());
    // The numbering of ports goes on from the devices made.
    EXPECT_EQ(std::set<int32_t>({ 2000 }),
        configuration.devices.getDevice(1)->getPortProperties().networkPorts);

    SurveyConfiguration laserOnly = Creator().createConfiguration(QStringLiteral("Scanner"));
    appendSystem(laserOnly.vehicles[0], SystemKindLaser, 1);
    // With no device made at all the call reports failure.
    EXPECT_FALSE(builder.addDeviceForFileType(laserOnly, true, 14));
    EXPECT_TRUE(laserOnly.devices.isEmpty());
}

TEST_F(DriverConfigBuilderTest, FileTypeWithoutDriverNeedsOneDevicePerSystem)
{
    appendSystem(configuration.vehicles[0], SystemKindPosition, 1);
    const SurveyConfiguration before(configuration);
    // File type 14 has no driver of its own, and the false argument rules out one device per
    // system, so nothing is left to build and the configuration stays as it was.
    EXPECT_FALSE(builder.addDeviceForFileType(configuration, false, 14));
    EXPECT_TRUE(configuration.equals(before));
}

TEST_F(DriverConfigBuilderTest, DefaultConfigurationWithMultibeam)
{
    // Something already in the configuration, to show that the default set-up replaces the old
    // content: afterwards there is one vehicle with the new name and one device.
    configuration.devices.insertOrReplace(Device());
    builder.createDefaultConfiguration(configuration, QStringLiteral("Survey"), true);

    ASSERT_EQ(1, configuration.vehicles.size());
    const Vehicle &vehicle = configuration.vehicles.at(0);
    EXPECT_EQ(QStringLiteral("Survey"), vehicle.getName());
    ASSERT_EQ(1, configuration.devices.size());
    EXPECT_EQ(
        QStringLiteral("OrvixDrv_WASSP.dll"), configuration.devices.getDevice(1)->getDllName());
    const std::vector<SystemEntry> expected = { { "WASSP", SystemKindMultibeam, 0 } };
    EXPECT_EQ(expected, entriesOf(configuration.getSystemsByDevice(1)));
    EXPECT_EQ(1, configuration.getSystemsByDevice(1).front()->getId());
    // The new vehicle comes with an outline to draw, not just a name.
    EXPECT_FALSE(vehicle.getShape().lines().empty());
}

TEST_F(DriverConfigBuilderTest, DefaultConfigurationWithoutMultibeam)
{
    builder.createDefaultConfiguration(configuration, QStringLiteral("Survey"), false);

    ASSERT_EQ(2, configuration.devices.size());
    EXPECT_EQ(
        QStringLiteral("OrvixDrv_NMEA.dll"), configuration.devices.getDevice(1)->getDllName());
    EXPECT_EQ(QStringLiteral("OrvixDrv_OdomEchotracMk3.dll"),
        configuration.devices.getDevice(2)->getDllName());
    // The NMEA device comes first, and its position and motion take ids 1 and 2. System ids run on
    // across devices, so the two echo sounder channels get 3 and 4.
    EXPECT_EQ(std::vector<int32_t>({ 1, 2 }), idsOf(configuration.getSystemsByDevice(1)));
    const std::vector<SystemEntry> echo = { { "Echotrac[High]", SystemKindSinglebeam, 1 },
        { "Echotrac[Low]", SystemKindSinglebeam, 2 } };
    EXPECT_EQ(echo, entriesOf(configuration.getSystemsByDevice(2)));
    EXPECT_EQ(std::vector<int32_t>({ 3, 4 }), idsOf(configuration.getSystemsByDevice(2)));
}

TEST_F(DriverConfigBuilderTest, PreviewListsTheDriversOwnSystems)
{
    // The same names, kinds and slots as when the device is really added with its systems, so the
    // preview entries can be used to choose among them.
    const std::vector<SystemEntry> expected = {
        { "Positioning", SystemKindPosition, 0 },
        { "Motion[Primary]", SystemKindMotion, 200 },
        { "Motion[201]", SystemKindMotion, 201 },
        { "Delayed Heave", SystemKindAuxiliary, 0 },
        { "USBL[A]", SystemKindUsbl, 5 },
        { "USBL[B]", SystemKindUsbl, 6 },
    };
    std::vector<SystemEntry> previewed;
    for (const DriverSystemPreview &entry : builder.previewDriverSystems(navKey))
        previewed.emplace_back(entry.name, entry.systemKind, entry.slotId);
    EXPECT_EQ(expected, previewed);

    // An unknown driver gives an empty preview.
    EXPECT_TRUE(builder.previewDriverSystems(QStringLiteral("OrvixDrv_None.dll")).isEmpty());
}

TEST_F(DriverConfigBuilderTest, PreviewWithoutTheDefaultMultibeamDriver)
{
    // A source that holds nothing but the nav driver. The preview must work without the multibeam
    // driver that the default set-up uses.
    FakeDrivers::FakeDriverSource navOnly;
    navOnly.add(navKey).definitions = { definition(SystemKindTime, QStringLiteral("Clock")) };
    const QList<DriverSystemPreview> preview
        = DriverConfigBuilder(navOnly).previewDriverSystems(navKey);
    ASSERT_EQ(1, preview.size());
    EXPECT_EQ(QStringLiteral("Clock"), preview.at(0).name);
    EXPECT_EQ(SystemKindTime, preview.at(0).systemKind);
}

} // namespace
