#include "drivers/ManualInput/OrvixDriverManualInput.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/ManualInput/ManualInputOnlineWidget.h"
#include "drivers/ManualInput/ManualInputResources.h"
#include "drivers/ManualInput/ManualInputSetupWidget.h"
#include "drivers/ManualInput/ManualInputWorker.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 7;
constexpr qint32 ownPort = 21000;
constexpr quint64 motionFlags = 2;

struct NamedType
{
    const char *name;
    qint32 obsType;
};

const NamedType auxiliaryChannels[] = { { "Draft", 6 }, { "Range", 26 }, { "Sound Velocity", 5 },
    { "Tide", 7 }, { "Generic1", 23 }, { "Generic2", 39 }, { "Generic3", 40 }, { "Generic4", 41 },
    { "Generic5", 42 }, { "Generic6", 49 }, { "Generic7", 50 }, { "Generic8", 51 },
    { "Generic9", 52 }, { "Generic10", 53 }, { "Generic11", 54 }, { "Generic12", 55 },
    { "Generic13", 56 }, { "Generic14", 57 }, { "Generic15", 58 }, { "Generic16", 59 },
    { "Generic17", 60 }, { "Generic18", 61 }, { "Generic19", 62 }, { "Generic20", 63 },
    { "Delta Pitch", 46 }, { "Delta Roll", 47 }, { "Delta Heading", 48 } };

const NamedType singleBeamChannels[] = { { "Depth Channel", 8 }, { "SV Channel", 10 },
    { "Draft Channel", 9 }, { "Channel Intensity(dB)", 11 } };

DriverSystemDef system(qint32 kind, const char *name, bool oneChannel)
{
    DriverSystemDef def;
    def.systemKind = kind;
    def.name = QString::fromLatin1(name);
    if (oneChannel)
        def.setChannels(true, { 1 }, { QStringLiteral("1") });
    return def;
}

template <size_t N> void addObservations(DriverSystemDef &def, const NamedType (&types)[N])
{
    for (const NamedType &type : types)
        def.observations.append({ QString::fromLatin1(type.name), 0, type.obsType,
            Tvl::Decode::unitGroupOfItemType(type.obsType) });
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef motion = system(2, "Motion", true);
    motion.flags = motionFlags;
    DriverSystemDef auxiliary = system(3, "Aux", false);
    auxiliary.primary = true;
    addObservations(auxiliary, auxiliaryChannels);
    DriverSystemDef singleBeam = system(5, "Sbe", true);
    addObservations(singleBeam, singleBeamChannels);
    return { system(1, "Position", true), system(7, "USBL", true), motion, auxiliary, singleBeam };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.worker = std::make_unique<ManualInputWorker>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverManualInput";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverManualInput", "Manual Input");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverManualInput",
        "This driver reads manually entered values from various system types.");
    p.icon = ":/Resources/hand.png";
    p.registerResources = &registerManualInputResources;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { ownPort };
    p.port.networkIp = QStringLiteral("127.0.0.1");
    p.deviceType = deviceTypeFlags;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<ManualInputSetupWidget>;
    p.onlineWidget = &DriverParts::onlineWidget<ManualInputOnlineWidget>;
    return p;
}

} // namespace

OrvixDriverManualInput::OrvixDriverManualInput()
    : ProfiledDriver(profile())
{ }
