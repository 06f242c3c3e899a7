#include "OrvixDriverNMEA.h"

#include "drivers/profile/DriverParts.h"

#include <QCoreApplication>

#include "NmeaResources.h"
#include "NmeaSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderNMEA.h"
#include "decode/parsers/MessageIdOptions.h"
#include "surveyconfig/systems/SystemKind.h"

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

QString tr(const char *text)
{
    return QCoreApplication::translate("OrvixDriverNMEA", text);
}

QVariantMap detailedSettings()
{
    QVariantMap map;
    Tvl::Decode::MessageIdOptions().toSettings(map);
    return map;
}

QList<DriverSystemDef> systems(const sDriverSettings &)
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

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderNMEA>();
    // Some talkers leave out the "$"; every line is a sentence.
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerNMEA>(true);
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverNMEA";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverNMEA", "NMEA Driver");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverNMEA",
        "This driver reads various (pseudo) NMEA position/usbl/heading/motion/depth formats.");
    p.icon = ":/Resources/NMEA.png";
    p.registerResources = &registerNmeaResources;
    p.detailedSettings = &detailedSettings;
    p.useCheckSum = 1;
    p.port.connectionType = Devices::ConnectionUdpClient;
    p.port.networkPorts = { defaultNetworkPort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp | DeviceTypeFlags::UsesChecksum;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<NmeaSetupWidget>;
    return p;
}

} // namespace

OrvixDriverNMEA::OrvixDriverNMEA()
    : ProfiledDriver(profile())
{ }
