#include "drivers/GenericCombiner/OrvixDriverGenericCombiner.h"

#include "drivers/GenericCombiner/GenericCombinerPort.h"
#include "drivers/GenericCombiner/GenericCombinerSetupWidget.h"
#include "drivers/GenericCombiner/GenericCombinerWorker.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

#include <memory>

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

} // namespace

QString OrvixDriverGenericCombiner::getDescription() const
{
    return tr("Driver for supporting system with custom combined observations from various sources");
}

QString OrvixDriverGenericCombiner::getName() const
{
    return tr("Generic Combiner");
}

sDriverSettings OrvixDriverGenericCombiner::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverGenericCombiner::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    return port;
}

QList<DriverSystemDef> OrvixDriverGenericCombiner::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDriverGenericCombiner::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDriverGenericCombiner::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    auto port = std::make_shared<GenericCombinerPort>();
    runtime.port = port;
    runtime.worker = std::make_unique<GenericCombinerWorker>(port);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *OrvixDriverGenericCombiner::createSetupWidget(int deviceId,
    sDriverSettings *settings, const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<GenericCombinerSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
