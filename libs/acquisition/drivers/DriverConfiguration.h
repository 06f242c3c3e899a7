#pragma once

#include "acquisition/drivers/DriverDefaults.h"
#include "acquisition/drivers/DriverSystemCreation.h"
#include "acquisition/drivers/DriverSystemDef.h"
#include "acquisition/drivers/DriverSystemPreview.h"
#include "acquisition/drivers/ExtraRawStream.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Configuration content from the drivers in the program folder; DriverConfigBuilder
// does the work and takes drivers from any source.
namespace Tvl::OrvixShared {

bool addDeviceForDriver(SurveyConfig::SurveyConfiguration &configuration, int32_t &nextDeviceId,
    int32_t &nextSystemId, const QString &driverKey, bool withSystems);
bool addDeviceWithSystems(SurveyConfig::SurveyConfiguration &configuration, int32_t &nextDeviceId,
    int32_t &nextSystemId, const QString &driverKey, const QList<DriverSystemPreview> &chosen);
bool addDeviceForFileType(
    SurveyConfig::SurveyConfiguration &configuration, bool oneDevicePerSystem, int rawFileType);
bool applyDriverDefaults(
    SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId, const QString &driverKey);
QList<DriverSystemDef> availableDriverSystems(
    const SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId,
    bool offerChannelLessAgain);
int32_t addSystemForDevice(SurveyConfig::SurveyConfiguration &configuration, int32_t vehicleId,
    int32_t systemKind, const QString &name, int32_t deviceId, int32_t channelId);
bool addSystemsForDevice(SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId,
    const QList<DriverSystemDef> &definitions);
int systemChannels(QList<qint32> &channelIds, QStringList &channelNames, int32_t systemId,
    const SurveyConfig::SurveyConfiguration &configuration);
bool systemOffersErrorObservations(
    const SurveyConfig::SurveyConfiguration &configuration, int32_t systemId);
QList<ExtraRawStream> deviceExtraRawStreams(
    const SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId);
QList<DriverSystemPreview> previewDriverSystems(const QString &driverKey);
void createDefaultConfiguration(
    SurveyConfig::SurveyConfiguration &configuration, const QString &vehicleName, bool multibeam);

} // namespace Tvl::OrvixShared
