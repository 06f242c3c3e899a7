/*
 * Adds devices and their systems to a survey configuration from what the drivers declare about
 * themselves. Nearly every addition runs through addDeviceForDriver, which creates the device with
 * the driver's defaults and, on request, its systems; the other adding methods then trim, reassign
 * or number what is there. The query methods go from a device to its driver and read the system
 * definitions for the device's current settings. The builder keeps only a reference to the driver
 * source, so all changes land in the configuration passed in, and the source must outlive the
 * builder.
 */
#include "acquisition/drivers/DriverConfigBuilder.h"

#include "acquisition/drivers/DriverDefaults.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverSystemCreation.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/drivers/IDriverSource.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <algorithm>
#include <utility>

namespace Tvl::OrvixShared {

using SurveyConfig::SurveyConfiguration;
using SurveyConfig::Devices::Device;
using SurveyConfig::Devices::sPortProperties;

namespace {

// Networked devices of an imported configuration get consecutive ports from here.
constexpr int32_t firstImportPort = 2000;

// The port id always equals the device id, whatever the driver's default holds.
sPortProperties defaultPortOf(const DriverInterface &driver, int32_t deviceId)
{
    sPortProperties port = driver.getDefaultPortProperties();
    port.portId = deviceId;
    return port;
}

// The result points into the given list, so callers keep that list in a variable for as long as
// they use it. Null when no definition has the kind.
const DriverSystemDef *firstOfKind(const QList<DriverSystemDef> &definitions, int32_t kind)
{
    const auto found = std::find_if(definitions.begin(), definitions.end(),
        [kind](const DriverSystemDef &definition) { return definition.systemKind == kind; });
    return found == definitions.end() ? nullptr : &*found;
}

// Systems that are neither positioning nor motion are left alone.
void setErrorObservationsEnabled(SurveyConfig::SystemBase &system, bool enabled)
{
    if (auto *positioning = dynamic_cast<SurveyConfig::SystemPositioning *>(&system))
        positioning->setErrorObservationsEnabled(enabled);
    else if (auto *motion = dynamic_cast<SurveyConfig::SystemMotion *>(&system))
        motion->setErrorObservationsEnabled(enabled);
}

} // namespace

DriverConfigBuilder::DriverConfigBuilder(const IDriverSource &drivers)
    : m_drivers(drivers)
{ }

// The two counters hold the last id used, not the next free one: with nextDeviceId 4 the new
// device gets id 5 and the counter becomes 5. Callers rely on this to find the new device. On
// failure neither the counters nor the configuration have changed.
bool DriverConfigBuilder::addDeviceForDriver(SurveyConfiguration &configuration,
    int32_t &nextDeviceId, int32_t &nextSystemId, const QString &driverKey, bool withSystems) const
{
    // A vehicle is required even when no systems are asked for.
    if (configuration.vehicles.isEmpty())
        return false;
    const DriverInterface *found = driver(driverKey);
    if (!found)
        return false;

    const int32_t deviceId = nextDeviceId + 1;
    nextDeviceId = deviceId;
    Device device;
    device.setName(found->getName());
    device.setDllName(driverKey);
    device.setPortProperties(defaultPortOf(*found, deviceId));
    device.setId(deviceId);
    device.setDriverSettings(found->getDefaultDeviceSettings());

    if (withSystems) {
        // New systems go to the last vehicle, and the definitions are asked for with the settings
        // the device has just received, since they can depend on them.
        createSystemsFromDefinitions(configuration.vehicles.last(), deviceId, nextSystemId,
            found->getSystemDefinitions(device.getDriverSettings()));
    }
    configuration.devices.insertOrReplace(device);
    configuration.syncEsProcessingSettings();
    return true;
}

// Creates all of the driver's systems and then removes those not chosen. With nothing chosen, the
// device is added without creating any.
bool DriverConfigBuilder::addDeviceWithSystems(SurveyConfiguration &configuration,
    int32_t &nextDeviceId, int32_t &nextSystemId, const QString &driverKey,
    const QList<DriverSystemPreview> &chosen) const
{
    if (!addDeviceForDriver(
            configuration, nextDeviceId, nextSystemId, driverKey, !chosen.isEmpty()))
        return false;

    // Matched by kind and slot because a preview entry carries no system id; the name is not
    // compared.
    const auto isChosen = [&chosen](const SurveyConfig::SystemBase &system) {
        return std::any_of(
            chosen.begin(), chosen.end(), [&system](const DriverSystemPreview &entry) {
                return entry.systemKind == system.getKind() && entry.slotId == system.getSlotId();
            });
    };
    // Removing a system brings the echo-sounder processing settings in line.
    for (const SurveyConfig::SystemBase_Ptr &system :
        configuration.getSystemsByDevice(nextDeviceId)) {
        if (!isChosen(*system))
            configuration.removeSystem(system->getId());
    }
    return true;
}

bool DriverConfigBuilder::addDeviceForFileType(
    SurveyConfiguration &configuration, bool oneDevicePerSystem, int rawFileType) const
{
    // These file types get one device for the whole file, whatever oneDevicePerSystem says. Any
    // other type gets its devices per system, or, without that flag, nothing at all and false.
    switch (rawFileType) {
    case RawFileTypes::KongsbergAll:
    case RawFileTypes::Wassp:
    case RawFileTypes::GeoSwath:
    case RawFileTypes::KongsbergKmAll:
    case RawFileTypes::S7k:
    case RawFileTypes::Jsf:
        return addDevicePerFile(configuration, rawFileType);
    default:
        return oneDevicePerSystem && addDevicePerSystem(configuration, rawFileType);
    }
}

// For configurations whose systems already exist: the device is added without systems of its own,
// and all systems of all vehicles are then pointed at it. When the driver is not found the systems
// keep their devices.
bool DriverConfigBuilder::addDevicePerFile(
    SurveyConfiguration &configuration, int rawFileType) const
{
    // Counting on from the largest ids keeps any device the document already holds.
    int32_t nextDeviceId = configuration.getMaxDeviceId();
    int32_t nextSystemId = configuration.getMaxSystemId();
    if (!addDeviceForDriver(
            configuration, nextDeviceId, nextSystemId, driverFileForFileType(rawFileType), false))
        return false;
    for (const SurveyConfig::SystemBase_Ptr &system : configuration.vehicles.getAllSystems())
        system->setDeviceId(nextDeviceId);
    return true;
}

// Walks all vehicles and gives each system a device of its own, except that single-beam systems
// share. If the largest device id is 0 and one vehicle holds single-beam, position, single-beam,
// with drivers for both kinds, the first gets device 1 on port 2000 with slot 1, the second device
// 2 on port 2001, and the third joins device 1 with slot 2. True when at least one device was
// added.
bool DriverConfigBuilder::addDevicePerSystem(
    SurveyConfiguration &configuration, int rawFileType) const
{
    int32_t nextDeviceId = configuration.getMaxDeviceId();
    int32_t nextSystemId = configuration.getMaxSystemId();
    // Declared outside the vehicle loop, so port numbers run on from one vehicle to the next.
    int32_t portNumber = firstImportPort;
    bool added = false;

    for (int v = 0; v < configuration.vehicles.size(); ++v) {
        // The vehicle's single-beam systems share one device, one channel each.
        int32_t singleBeamChannel = 1;
        bool hasSingleBeamDevice = false;
        int32_t singleBeamDeviceId = 0;

        // A snapshot of the list: the systems themselves are shared and changed in place.
        const SurveyConfig::SystemCollection systems = configuration.vehicles.at(v).getSystems();
        for (const SurveyConfig::SystemBase_Ptr &system : systems) {
            const int32_t kind = system->getKind();
            const bool singleBeam = kind == SurveyConfig::SystemKindSinglebeam;
            if (singleBeam && hasSingleBeamDevice) {
                system->setDeviceId(singleBeamDeviceId);
                system->setSlotId(singleBeamChannel++);
                continue;
            }
            // A kind without a driver uses up no id or port, and its system keeps the device id it
            // had. After such a failure the next single-beam system tries again.
            if (!addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
                    defaultDriverForSystemKind(kind, rawFileType), false))
                continue;
            added = true;

            // This finds the device just added, because nextDeviceId now holds its id. The port
            // properties are changed in a copy and written back.
            Device *device = configuration.devices.getDevice(nextDeviceId);
            sPortProperties port = device->getPortProperties();
            port.networkPorts = { portNumber++ };
            port.portId = nextDeviceId;
            device->setPortProperties(port);

            system->setDeviceId(nextDeviceId);
            if (singleBeam) {
                system->setSlotId(singleBeamChannel++);
                hasSingleBeamDevice = true;
                singleBeamDeviceId = nextDeviceId;
            }
            // Needs the new device id set above: the check reaches the driver through the system's
            // device. The setting is written either way, so it is also switched off when the
            // driver does not offer it.
            if (kind == SurveyConfig::SystemKindPosition || kind == SurveyConfig::SystemKindMotion)
                setErrorObservationsEnabled(
                    *system, systemOffersErrorObservations(configuration, system->getId()));
        }
    }
    return added;
}

bool DriverConfigBuilder::applyDriverDefaults(
    SurveyConfiguration &configuration, int32_t deviceId, const QString &driverKey) const
{
    // Both lookups come before the first change, so a missing device or driver leaves everything
    // as it was.
    Device *device = configuration.devices.getDevice(deviceId);
    if (!device)
        return false;
    const DriverInterface *found = driver(driverKey);
    if (!found)
        return false;

    device->setDriverSettings(found->getDefaultDeviceSettings());
    device->setPortProperties(defaultPortOf(*found, deviceId));
    configuration.removeSystemsByDevice(deviceId, 0);
    return true;
}

// Lists what can still be added to the device, leaving out channels that a system of the same kind
// already uses. A several-channel definition with channels 1, 2 and 3, of which 2 is in use, is
// offered with 1 and 3; with all three in use it is dropped.
QList<DriverSystemDef> DriverConfigBuilder::availableDriverSystems(
    const SurveyConfiguration &configuration, int32_t deviceId, bool offerChannelLessAgain) const
{
    const auto taken = [&configuration, deviceId](int32_t kind, int32_t slotId) {
        return configuration.findSystemByDevice(deviceId, kind, slotId) != nullptr;
    };

    QList<DriverSystemDef> offered;
    // Taken by value, because its channels are narrowed below.
    for (DriverSystemDef definition : definitionsOfDevice(configuration, deviceId)) {
        const bool oneChannel = definition.channelMode == DriverSystemDef::OneChannel;
        // A definition without channels counts as taken when a system of its kind sits in slot 0;
        // offerChannelLessAgain skips that test.
        if (!oneChannel && definition.channelMode != DriverSystemDef::SeveralChannels) {
            if (offerChannelLessAgain || !taken(definition.systemKind, 0))
                offered.append(definition);
            continue;
        }

        QList<qint32> freeIds;
        QStringList freeNames;
        for (const DriverSystemDef::Channel &channel : std::as_const(definition.channels)) {
            if (!taken(definition.systemKind, channel.id)) {
                freeIds.append(channel.id);
                freeNames.append(channel.name);
            }
        }
        // A one-channel definition stays on offer even with every channel in use, then with the
        // single channel 0.
        if (freeIds.isEmpty()) {
            if (!oneChannel)
                continue;
            freeIds.append(0);
            freeNames.append(QStringLiteral("0"));
        }
        definition.setChannels(oneChannel, freeIds, freeNames);
        offered.append(definition);
    }
    return offered;
}

// Returns the id of the new system, or 0 when the vehicle, the device, its driver or a definition
// of this kind is missing. If the driver has several definitions of the kind, the first one is
// used.
int32_t DriverConfigBuilder::addSystemForDevice(SurveyConfiguration &configuration,
    int32_t vehicleId, int32_t systemKind, const QString &name, int32_t deviceId,
    int32_t channelId) const
{
    SurveyConfig::Vehicle *vehicle = configuration.getVehicle(vehicleId);
    if (!vehicle)
        return 0;
    const QList<DriverSystemDef> definitions = definitionsOfDevice(configuration, deviceId);
    const DriverSystemDef *definition = firstOfKind(definitions, systemKind);
    if (!definition)
        return 0;

    // Stays empty when the definition has no channel of this id; the system is created all the
    // same.
    QString channelName;
    for (const DriverSystemDef::Channel &channel : definition->channels) {
        if (channel.id == channelId) {
            channelName = channel.name;
            break;
        }
    }

    int32_t nextSystemId = configuration.getMaxSystemId();
    const int32_t systemId = createSystemFromDefinition(
        *vehicle, deviceId, nextSystemId, *definition, channelId, channelName);
    // A kind that names no system creates nothing, and nothing else may be renamed.
    if (systemId == 0)
        return 0;
    configuration.getSystem(systemId)->setName(name);
    // Runs after the renaming, so the preparation already sees the final name.
    configuration.prepareAfterLoad();
    return systemId;
}

bool DriverConfigBuilder::addSystemsForDevice(SurveyConfiguration &configuration, int32_t deviceId,
    const QList<DriverSystemDef> &definitions) const
{
    // Systems of a missing device would not survive the preparation below.
    if (configuration.vehicles.isEmpty() || definitions.isEmpty()
        || !configuration.devices.getDevice(deviceId))
        return false;
    // Counting on from the largest id keeps the new systems apart from those already present.
    int32_t nextSystemId = configuration.getMaxSystemId();
    createSystemsFromDefinitions(
        configuration.vehicles.last(), deviceId, nextSystemId, definitions);
    configuration.prepareAfterLoad();
    return true;
}

// Fills the lists with every channel the driver defines for the system's kind, in use or not, and
// returns the channel mode. Several definitions of one kind add up their channels, and the mode of
// the last one is returned. Without a matching definition the result is 0 and both lists are
// empty.
int DriverConfigBuilder::systemChannels(QList<qint32> &channelIds, QStringList &channelNames,
    int32_t systemId, const SurveyConfiguration &configuration) const
{
    // Cleared before any return, so a caller never sees channels from an earlier call.
    channelIds.clear();
    channelNames.clear();
    const SurveyConfig::SystemBase *system = configuration.getSystem(systemId);
    if (!system)
        return 0;

    int channelMode = 0;
    for (const DriverSystemDef &definition :
        definitionsOfDevice(configuration, system->getDeviceId())) {
        if (definition.systemKind != system->getKind())
            continue;
        for (const DriverSystemDef::Channel &channel : definition.channels) {
            channelIds.append(channel.id);
            channelNames.append(channel.name);
        }
        channelMode = definition.channelMode;
    }
    return channelMode;
}

// Only the first definition of the system's kind is asked, unlike in systemChannels. A missing
// system, device, driver or definition gives false.
bool DriverConfigBuilder::systemOffersErrorObservations(
    const SurveyConfiguration &configuration, int32_t systemId) const
{
    const SurveyConfig::SystemBase *system = configuration.getSystem(systemId);
    if (!system)
        return false;
    const QList<DriverSystemDef> definitions
        = definitionsOfDevice(configuration, system->getDeviceId());
    const DriverSystemDef *definition = firstOfKind(definitions, system->getKind());
    return definition && (definition->flags & DriverSystemFlags::ErrorObservations) != 0;
}

QList<ExtraRawStream> DriverConfigBuilder::deviceExtraRawStreams(
    const SurveyConfiguration &configuration, int32_t deviceId) const
{
    const DriverInterface *found = driverOfDevice(configuration, deviceId);
    if (!found)
        return {};
    // The device needs no null check here: driverOfDevice returns a driver only for a device that
    // exists.
    return found->getExtraRawStreams(
        configuration.devices.getDevice(deviceId)->getDriverSettings());
}

// Finds out what a driver would create by adding it to a throwaway configuration, so no
// configuration of the caller is involved. Entries keep the slot ids that addDeviceWithSystems
// later matches its choice against.
QList<DriverSystemPreview> DriverConfigBuilder::previewDriverSystems(const QString &driverKey) const
{
    if (!driver(driverKey))
        return {};

    SurveyConfiguration base;
    createDefaultConfiguration(base, QStringLiteral("TEMP"), true);
    SurveyConfiguration trial(base);
    int32_t nextDeviceId = trial.getMaxDeviceId();
    int32_t nextSystemId = trial.getMaxSystemId();
    addDeviceForDriver(trial, nextDeviceId, nextSystemId, driverKey, true);
    trial.prepareAfterLoad();

    QList<DriverSystemPreview> preview;
    for (const SurveyConfig::SystemBase *system : trial.getSystems(0)) {
        // The base already has systems of its own from the default device; only ids it does not
        // know belong to the previewed driver.
        if (!base.getSystem(system->getId()))
            preview.append({ system->getName(), system->getKind(), system->getSlotId() });
    }
    return preview;
}

// Replaces whatever the configuration held. The multibeam form gets one device; the other gets a
// positioning and a single-beam device, with the counters carried over so that the second takes
// the next id. A driver that is not found merely leaves its device out.
void DriverConfigBuilder::createDefaultConfiguration(
    SurveyConfiguration &configuration, const QString &vehicleName, bool multibeam) const
{
    configuration = SurveyConfig::Creator().createConfiguration(vehicleName);
    int32_t nextDeviceId = configuration.getMaxDeviceId();
    int32_t nextSystemId = configuration.getMaxSystemId();
    if (multibeam) {
        addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            driverFileForFileType(RawFileTypes::Wassp), true);
    } else {
        addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            defaultDriverForSystemKind(SurveyConfig::SystemKindPosition, 0), true);
        addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            defaultDriverForSystemKind(SurveyConfig::SystemKindSinglebeam, 0), true);
    }
    configuration.vehicles.first().updateDefaultShape();
}

// May be null, and the driver still belongs to the source; callers test the result and never
// delete it.
const DriverInterface *DriverConfigBuilder::driver(const QString &driverKey) const
{
    return m_drivers.findDriver(driverKey);
}

// Null covers two cases, an unknown device id and a device whose driver is not found.
const DriverInterface *DriverConfigBuilder::driverOfDevice(
    const SurveyConfiguration &configuration, int32_t deviceId) const
{
    const Device *device = configuration.devices.getDevice(deviceId);
    return device ? driver(device->getDllName()) : nullptr;
}

// Asks the driver afresh on each call with the device's present settings, so the answer can change
// after the settings do. An empty list can mean no device, no driver or no definitions.
QList<DriverSystemDef> DriverConfigBuilder::definitionsOfDevice(
    const SurveyConfiguration &configuration, int32_t deviceId) const
{
    const DriverInterface *found = driverOfDevice(configuration, deviceId);
    if (!found)
        return {};
    return found->getSystemDefinitions(
        configuration.devices.getDevice(deviceId)->getDriverSettings());
}

} // namespace Tvl::OrvixShared
