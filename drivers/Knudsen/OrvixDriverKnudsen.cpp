#include "OrvixDriverKnudsen.h"

#include "KnudsenControl.h"
#include "KnudsenResources.h"
#include "KnudsenSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerKnudsen.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderKnudsen.h"
#include "decode/decoders/ObservationItemGroups.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 sounderPort = 52000;

DriverSystemDef system(const QString &name, qint32 kind, bool primary, quint64 flags)
{
    DriverSystemDef definition;
    definition.name = name;
    definition.systemKind = kind;
    definition.primary = primary;
    definition.flags = flags;
    return definition;
}

void observe(DriverSystemDef &definition, const QString &name, qint32 type)
{
    definition.observations.append({ name, 0, type, Tvl::Decode::unitGroupOfItemType(type) });
}

} // namespace

QString OrvixDriverKnudsen::getDescription() const
{
    return tr("This driver reads bathymetry/raw samples from a Knudsen Echosounder or Pinger.");
}

QString OrvixDriverKnudsen::getName() const
{
    return tr("Knudsen Echosounder");
}

QIcon OrvixDriverKnudsen::getIcon() const
{
    registerKnudsenResources();
    return QIcon(QStringLiteral(":/Resources/KnudsenLogo.png"));
}

sDriverSettings OrvixDriverKnudsen::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverKnudsen::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { sounderPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverKnudsen::getSystemDefinitions(const sDriverSettings &) const
{
    using namespace Tvl::SurveyConfig;
    DriverSystemDef sounder = system(QStringLiteral("Knudsen-Sbe"), 5, true, 0);
    sounder.setChannels(false, { 1, 2, 3, 4 },
        { QStringLiteral("Channel 1"), QStringLiteral("Channel 2"), QStringLiteral("Channel 3"),
            QStringLiteral("Channel 4") });
    observe(sounder, QStringLiteral("Depth"), ObsSbeDepth);
    observe(sounder, QStringLiteral("SV"), ObsSbeUsedSV);
    observe(sounder, QStringLiteral("Draft"), ObsSbeUsedDraft);
    observe(sounder, QStringLiteral("Intensity"), ObsSbeIntensity);
    observe(sounder, QStringLiteral("PingNumber"), ObsPingNumber);
    observe(sounder, QStringLiteral("Raw Data"), ObsSbeTrace);
    DriverSystemDef aux = system(QStringLiteral("Knudsen-Aux"), 3, false, 0);
    observe(aux, QStringLiteral("Fix Number"), ObsFixNumber);
    observe(aux, QStringLiteral("Fish Draft"), ObsDraft);
    return { sounder, system(QStringLiteral("Knudsen-Pos"), 1, false, 0),
        system(QStringLiteral("Knudsen-Mru"), 2, false, DriverSystemFlags::PitchPositive), aux };
}

int OrvixDriverKnudsen::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverKnudsen::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerKnudsen>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderKnudsen>();
    runtime.portControl = std::make_shared<Tvl::Decode::KnudsenControl>();
    return runtime;
}

ISetupWidget *OrvixDriverKnudsen::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<KnudsenSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
