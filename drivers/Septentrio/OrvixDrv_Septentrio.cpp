#include "OrvixDrv_Septentrio.h"

#include "SBFControl.h"
#include "SeptentrioSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerSeptentrioSBF.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderSeptentrioSBF.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 receiverPort = 28784;
constexpr qint32 unitNone = 0;
constexpr qint32 unitLength = 100;

DriverSystemDef system(const QString &name, qint32 kind, bool primary, quint64 flags)
{
    DriverSystemDef definition;
    definition.name = name;
    definition.systemKind = kind;
    definition.primary = primary;
    definition.flags = flags;
    return definition;
}

} // namespace

QString OrvixDrv_Septentrio::getDescription() const
{
    return tr("This driver reads various SBF Blocks from a Septentrio GPS system.");
}

QString OrvixDrv_Septentrio::getName() const
{
    return tr("Septentrio SBF");
}

sDriverSettings OrvixDrv_Septentrio::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_Septentrio::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    // The receiver's factory address.
    port.networkIp = QStringLiteral("192.168.3.1");
    port.networkPorts = { receiverPort };
    return port;
}

QList<DriverSystemDef> OrvixDrv_Septentrio::getSystemDefinitions(const sDriverSettings &) const
{
    namespace Flags = DriverSystemFlags;
    namespace Obs = Tvl::SurveyConfig;
    DriverSystemDef aux = system(QStringLiteral("Aux"), 3, false, 0);
    aux.observations = { { QStringLiteral("RangeToBase"), 0, Obs::ObsRange, unitLength },
        { QStringLiteral("BaseStation ID"), 0, Obs::ObsGeneric1, unitNone },
        { QStringLiteral("RX Errors"), 0, Obs::ObsGeneric2, unitNone },
        { QStringLiteral("Ext Errors"), 0, Obs::ObsGeneric3, unitNone },
        { QStringLiteral("Cpu Load"), 0, Obs::ObsGeneric4, unitNone },
        { QStringLiteral("UpTime[sec]"), 0, Obs::ObsGeneric5, unitNone } };
    return { system(QStringLiteral("Position"), 1, true, Flags::ErrorObservations | Flags::DiffAge),
        system(QStringLiteral("Time"), 6, false, 0),
        system(QStringLiteral("Motion"), 2, false,
            Flags::ErrorObservations | Flags::PitchPositive),
        aux };
}

int OrvixDrv_Septentrio::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDrv_Septentrio::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerSeptentrioSBF>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderSeptentrioSBF>();
    runtime.portControl = std::make_shared<Tvl::Decode::SBFControl>();
    return runtime;
}

ISetupWidget *OrvixDrv_Septentrio::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<SeptentrioSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
