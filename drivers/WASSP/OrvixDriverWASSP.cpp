#include "OrvixDriverWASSP.h"

#include "WASSPControl.h"
#include "WasspDriverWorker.h"
#include "WasspOnlineWidget.h"
#include "WasspResources.h"
#include "WasspSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerWASSP.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderWASSP.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 drxPort = 55555;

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

QString OrvixDriverWASSP::getDescription() const
{
    return tr("This driver reads Raw Sensor and Bathymetry data from a WASSP DRX box. This driver "
              "can also used to control the operation parameters of the WASSP.");
}

QString OrvixDriverWASSP::getName() const
{
    return tr("WASSP");
}

QIcon OrvixDriverWASSP::getIcon() const
{
    registerWasspResources();
    return QIcon(QStringLiteral(":/Resources/wasspLogo.png"));
}

sDriverSettings OrvixDriverWASSP::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    settings.detailedSettings = { { QStringLiteral("UseCorrectedIntensities"), false },
        { QStringLiteral("UseMessageTimeTags"), true } };
    return settings;
}

sPortProperties OrvixDriverWASSP::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    port.networkIp = QStringLiteral("192.168.0.1");
    port.networkPorts = { drxPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverWASSP::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef multibeam = system(QStringLiteral("WASSP Multibeam"), 4, true, 0);
    multibeam.observations.append(
        { QStringLiteral("WASSP"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    // The channels are the DRX's input numbers.
    DriverSystemDef position = system(
        QStringLiteral("WASSP Position"), 1, false, DriverSystemFlags::ErrorObservations);
    position.setChannels(true, { 1, 49, 50, 33 },
        { QStringLiteral("NMEA-0183(1)"), QStringLiteral("RS-422A(49)"),
            QStringLiteral("RS-422B(50)"), QStringLiteral("RS-232(33)") });
    DriverSystemDef motion = system(QStringLiteral("MRU"), 2, false, DriverSystemFlags::PitchPositive);
    motion.setChannels(true, { 49, 50, 33, 1 },
        { QStringLiteral("RS-422A(49)"), QStringLiteral("RS-422B(50)"), QStringLiteral("RS-232(33)"),
            QStringLiteral("NMEA-0183(1)") });
    return { multibeam, position, motion };
}

int OrvixDriverWASSP::getDeviceType() const
{
    return DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::OnlineDisplay
        | DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
}

DriverRuntime OrvixDriverWASSP::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerWASSP>(true);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderWASSP>();
    runtime.portControl = std::make_shared<WASSPControl>();
    runtime.worker = std::make_unique<WasspDriverWorker>();
    return runtime;
}

ISetupWidget *OrvixDriverWASSP::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<WasspSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDriverWASSP::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<WasspOnlineWidget>().release();
}
