#include "drivers/GenericCombiner/OrvixDriverGenericCombiner.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/GenericCombiner/GenericCombinerPort.h"
#include "drivers/GenericCombiner/GenericCombinerSetupWidget.h"
#include "drivers/GenericCombiner/GenericCombinerWorker.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 65;

DriverSystemDef system(qint32 kind, const char *name)
{
    DriverSystemDef def;
    def.systemKind = kind;
    def.name = QString::fromLatin1(name);
    return def;
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef motion = system(2, "Motion");
    motion.primary = true;
    DriverSystemDef singleBeam = system(5, "Single Beam");
    const std::pair<const char *, qint32> soundings[]
        = { { "Sbe", 8 }, { "UsedDraft", 9 }, { "UsedSV", 10 }, { "Intensity", 11 } };
    for (const auto &[name, type] : soundings)
        singleBeam.observations.append(
            { QString::fromLatin1(name), 0, type, Tvl::Decode::unitGroupOfItemType(type) });
    return { system(1, "Positioning"), system(7, "USBL"), motion, system(3, "Auxiliary"),
        singleBeam };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    auto port = std::make_shared<GenericCombinerPort>();
    runtime.port = port;
    runtime.worker = std::make_unique<GenericCombinerWorker>(port);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverGenericCombiner";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverGenericCombiner", "Generic Combiner");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverGenericCombiner",
        "Driver for supporting system with custom combined observations from various sources");
    p.useCheckSum = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    p.deviceType = deviceTypeFlags;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<GenericCombinerSetupWidget>;
    return p;
}

} // namespace

OrvixDriverGenericCombiner::OrvixDriverGenericCombiner()
    : ProfiledDriver(profile())
{ }
