#pragma once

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

namespace Tvl::OrvixShared {

class DriverInterface;
class IDriverSource;

// Turns what drivers declare into the devices and systems of a survey
// configuration. A key that finds no driver makes an operation fail without
// touching the configuration.
class DriverConfigBuilder
{
public:
    explicit DriverConfigBuilder(const IDriverSource &drivers);

    // A device with the driver's defaults, id nextDeviceId + 1 (the new counter),
    // optionally with the driver's systems on the last vehicle: a towfish or ROV is added
    // after the vessel that carries it.
    bool addDeviceForDriver(SurveyConfig::SurveyConfiguration &configuration, int32_t &nextDeviceId,
        int32_t &nextSystemId, const QString &driverKey, bool withSystems) const;
    // As above, keeping only the systems whose kind and slot were chosen.
    bool addDeviceWithSystems(SurveyConfig::SurveyConfiguration &configuration,
        int32_t &nextDeviceId, int32_t &nextSystemId, const QString &driverKey,
        const QList<DriverSystemPreview> &chosen) const;
    // Devices for a configuration read from a raw file of that type.
    bool addDeviceForFileType(SurveyConfig::SurveyConfiguration &configuration,
        bool oneDevicePerSystem, int rawFileType) const;
    // The driver's default settings and port, and no systems left on the device.
    bool applyDriverDefaults(SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId,
        const QString &driverKey) const;
    // The definitions the device can still feed, their channels cut to the free ones.
    QList<DriverSystemDef> availableDriverSystems(
        const SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId,
        bool offerChannelLessAgain) const;
    // The new system's id (largest + 1), 0 on failure.
    int32_t addSystemForDevice(SurveyConfig::SurveyConfiguration &configuration, int32_t vehicleId,
        int32_t systemKind, const QString &name, int32_t deviceId, int32_t channelId) const;
    // The systems of the definitions on the last vehicle, ids after the largest.
    bool addSystemsForDevice(SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId,
        const QList<DriverSystemDef> &definitions) const;
    // The channel mode of the last definition of the system's kind, 0 without one.
    int systemChannels(QList<qint32> &channelIds, QStringList &channelNames, int32_t systemId,
        const SurveyConfig::SurveyConfiguration &configuration) const;
    bool systemOffersErrorObservations(
        const SurveyConfig::SurveyConfiguration &configuration, int32_t systemId) const;
    QList<ExtraRawStream> deviceExtraRawStreams(
        const SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId) const;
    // The systems a new device of the driver would bring.
    QList<DriverSystemPreview> previewDriverSystems(const QString &driverKey) const;
    // One basic vehicle with a multibeam device, or with a position and motion device
    // and a single-beam device.
    void createDefaultConfiguration(SurveyConfig::SurveyConfiguration &configuration,
        const QString &vehicleName, bool multibeam) const;

private:
    const DriverInterface *driver(const QString &driverKey) const;
    // The driver of the device's key; null without the device or the driver.
    const DriverInterface *driverOfDevice(
        const SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId) const;
    QList<DriverSystemDef> definitionsOfDevice(
        const SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId) const;
    bool addDevicePerFile(SurveyConfig::SurveyConfiguration &configuration, int rawFileType) const;
    bool addDevicePerSystem(
        SurveyConfig::SurveyConfiguration &configuration, int rawFileType) const;

    const IDriverSource &m_drivers;
};

} // namespace Tvl::OrvixShared
