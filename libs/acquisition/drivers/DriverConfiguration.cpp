#include "acquisition/drivers/DriverConfiguration.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/FolderDriverSource.h"

namespace Tvl::OrvixShared {

using SurveyConfig::SurveyConfiguration;

namespace {

// Drivers are looked up afresh on every call, as the folder may have changed.
template <typename Operation> auto withProgramFolder(Operation &&operation)
{
    const FolderDriverSource drivers;
    return operation(DriverConfigBuilder(drivers));
}

} // namespace

bool addDeviceForDriver(SurveyConfiguration &configuration, int32_t &nextDeviceId,
    int32_t &nextSystemId, const QString &driverKey, bool withSystems)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.addDeviceForDriver(
            configuration, nextDeviceId, nextSystemId, driverKey, withSystems);
    });
}

bool addDeviceWithSystems(SurveyConfiguration &configuration, int32_t &nextDeviceId,
    int32_t &nextSystemId, const QString &driverKey, const QList<DriverSystemPreview> &chosen)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.addDeviceWithSystems(
            configuration, nextDeviceId, nextSystemId, driverKey, chosen);
    });
}

bool addDeviceForFileType(
    SurveyConfiguration &configuration, bool oneDevicePerSystem, int rawFileType)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.addDeviceForFileType(configuration, oneDevicePerSystem, rawFileType);
    });
}

bool applyDriverDefaults(
    SurveyConfiguration &configuration, int32_t deviceId, const QString &driverKey)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.applyDriverDefaults(configuration, deviceId, driverKey);
    });
}

QList<DriverSystemDef> availableDriverSystems(
    const SurveyConfiguration &configuration, int32_t deviceId, bool offerChannelLessAgain)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.availableDriverSystems(configuration, deviceId, offerChannelLessAgain);
    });
}

int32_t addSystemForDevice(SurveyConfiguration &configuration, int32_t vehicleId,
    int32_t systemKind, const QString &name, int32_t deviceId, int32_t channelId)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.addSystemForDevice(
            configuration, vehicleId, systemKind, name, deviceId, channelId);
    });
}

bool addSystemsForDevice(
    SurveyConfiguration &configuration, int32_t deviceId, const QList<DriverSystemDef> &definitions)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.addSystemsForDevice(configuration, deviceId, definitions);
    });
}

int systemChannels(QList<qint32> &channelIds, QStringList &channelNames, int32_t systemId,
    const SurveyConfiguration &configuration)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.systemChannels(channelIds, channelNames, systemId, configuration);
    });
}

bool systemOffersErrorObservations(const SurveyConfiguration &configuration, int32_t systemId)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.systemOffersErrorObservations(configuration, systemId);
    });
}

QList<ExtraRawStream> deviceExtraRawStreams(
    const SurveyConfiguration &configuration, int32_t deviceId)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.deviceExtraRawStreams(configuration, deviceId);
    });
}

QList<DriverSystemPreview> previewDriverSystems(const QString &driverKey)
{
    return withProgramFolder([&](const DriverConfigBuilder &builder) {
        return builder.previewDriverSystems(driverKey);
    });
}

void createDefaultConfiguration(
    SurveyConfiguration &configuration, const QString &vehicleName, bool multibeam)
{
    withProgramFolder([&](const DriverConfigBuilder &builder) {
        builder.createDefaultConfiguration(configuration, vehicleName, multibeam);
    });
}

} // namespace Tvl::OrvixShared
