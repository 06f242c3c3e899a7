/*
 * Describes the Septentrio driver as data that the constructor passes to ProfiledDriver: texts,
 * port defaults, device flags and three function pointers. The pointers lead to the list of
 * measuring systems, to the objects that process the port's data, and to the setup widget. The
 * profile itself creates none of these objects.
 */
#include "OrvixDrv_Septentrio.h"

#include "drivers/profile/DriverParts.h"

#include "SBFControl.h"
#include "SeptentrioSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerSeptentrioSBF.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderSeptentrioSBF.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 receiverPort = 28784;
constexpr qint32 unitNone = 0;
constexpr qint32 unitLength = 100;

using DriverParts::system;

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    namespace Flags = DriverSystemFlags;
    namespace Obs = Tvl::SurveyConfig;
    DriverSystemDef aux = system(QStringLiteral("Aux"), 3, false, 0);
    // Only the range carries a length unit; the other five are plain numbers with unitNone. The
    // driver's test reads these entries by index, so a new one belongs at the end.
    aux.observations = { { QStringLiteral("RangeToBase"), 0, Obs::ObsRange, unitLength },
        { QStringLiteral("BaseStation ID"), 0, Obs::ObsGeneric1, unitNone },
        { QStringLiteral("RX Errors"), 0, Obs::ObsGeneric2, unitNone },
        { QStringLiteral("Ext Errors"), 0, Obs::ObsGeneric3, unitNone },
        { QStringLiteral("Cpu Load"), 0, Obs::ObsGeneric4, unitNone },
        { QStringLiteral("UpTime[sec]"), 0, Obs::ObsGeneric5, unitNone } };
    // Position is the only primary system. Aux is built beforehand because its observations are
    // filled in after system() returns.
    return { system(QStringLiteral("Position"), 1, true, Flags::ErrorObservations | Flags::DiffAge),
        system(QStringLiteral("Time"), 6, false, 0),
        system(QStringLiteral("Motion"), 2, false, Flags::ErrorObservations | Flags::PitchPositive),
        aux };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    // Each call makes new objects, so the connection state in SBFControl is never shared between
    // two runtimes. The settings argument is unused: SBFControl takes its options later, through
    // setup().
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerSeptentrioSBF>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderSeptentrioSBF>();
    runtime.portControl = std::make_shared<Tvl::Decode::SBFControl>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_Septentrio";
    // QT_TRANSLATE_NOOP only marks the text and yields it untranslated; its context is the same
    // string as p.context.
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_Septentrio", "Septentrio SBF");
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_Septentrio",
        "This driver reads various SBF Blocks from a Septentrio GPS system.");
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    // The receiver's factory address.
    p.port.networkIp = QStringLiteral("192.168.3.1");
    p.port.networkPorts = { receiverPort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<SeptentrioSetupWidget>;
    return p;
}

} // namespace

OrvixDrv_Septentrio::OrvixDrv_Septentrio()
    : ProfiledDriver(profile())
{ }
