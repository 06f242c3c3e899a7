#include "OrvixDriverNMEA.h"

#include "NmeaResources.h"
#include "NmeaSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderNMEA.h"
#include "decode/parsers/MessageIdOptions.h"
#include "surveyconfig/systems/SystemKind.h"

#include <memory>

using namespace Tvl::OrvixShared;
using namespace Tvl::SurveyConfig;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

// Unit groups of the observation types the systems list.
constexpr qint32 unitGroupNone = 0;
constexpr qint32 unitGroupLength = 100;

constexpr qint32 defaultNetworkPort = 2012;

DriverSystemDef systemDef(qint32 kind, const QString &name, quint64 flags, bool primary = false)
{
    DriverSystemDef definition;
    definition.systemKind = kind;
    definition.name = name;
    definition.flags = flags;
    definition.primary = primary;
    return definition;
}

} // namespace

QString OrvixDriverNMEA::getDescription() const
{
    return tr(
        "This driver reads various (pseudo) NMEA position/usbl/heading/motion/depth formats.");
}

QString OrvixDriverNMEA::getName() const
{
    return tr("NMEA Driver");
}

QIcon OrvixDriverNMEA::getIcon() const
{
    registerNmeaResources();
    return QIcon(QStringLiteral(":/Resources/NMEA.png"));
}

sDriverSettings OrvixDriverNMEA::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    Tvl::Decode::MessageIdOptions().toSettings(settings.detailedSettings);
    return settings;
}

sPortProperties OrvixDriverNMEA::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Devices::ConnectionUdpClient;
    port.networkPorts = { defaultNetworkPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverNMEA::getSystemDefinitions(const sDriverSettings &) const
{
    namespace Flags = DriverSystemFlags;

    DriverSystemDef usbl = systemDef(SystemKindUsbl, tr("USBL"), 0);
    usbl.channelMode = DriverSystemDef::OneChannel;

    // The sentences' pitch is positive bow up, so the motion system starts with a
    // pitch scale of +1 like roll and heave.
    const DriverSystemDef motion = systemDef(
        SystemKindMotion, tr("Motion"), Flags::ErrorObservations | Flags::PitchPositive);

    DriverSystemDef singleBeam = systemDef(SystemKindSinglebeam, tr("Single Beam"), 0);
    singleBeam.observations.append({ tr("Sbe1"), 0, ObsSbeDepth, unitGroupLength });

    DriverSystemDef tilt = systemDef(SystemKindAuxiliary, tr("Tilt and BaseLine"), 0);
    tilt.observations.append({ tr("Tilt"), 0, ObsGeneric1, unitGroupNone });
    tilt.observations.append({ tr("Base Line"), 0, ObsRange, unitGroupLength });

    return {
        systemDef(
            SystemKindPosition, tr("Positioning"), Flags::ErrorObservations | Flags::DiffAge, true),
        usbl,
        systemDef(SystemKindTime, tr("Time"), 0),
        motion,
        singleBeam,
        tilt,
    };
}

int OrvixDriverNMEA::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp | DeviceTypeFlags::UsesChecksum;
}

DriverRuntime OrvixDriverNMEA::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderNMEA>();
    // Some talkers leave out the "$"; every line is a sentence.
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerNMEA>(true);
    return runtime;
}

ISetupWidget *OrvixDriverNMEA::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<NmeaSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
