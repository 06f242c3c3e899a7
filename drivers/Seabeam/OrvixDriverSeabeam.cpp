#include "OrvixDriverSeabeam.h"

#include "SeabeamPort.h"
#include "SeabeamResources.h"

#include "decode/decoders/DecoderSeabeam.h"

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 hydrostarPort = 3400;
constexpr int tcpClientOnly = 4;
constexpr int deviceType = 0x40;

} // namespace

QString OrvixDriverSeabeam::getDescription() const
{
    return tr("This driver reads bathymetry from an ELAC Seabeam Multibeam Echosounder via "
              "Hydrostar software.");
}

QString OrvixDriverSeabeam::getName() const
{
    return tr("ELAC Seabeam");
}

QIcon OrvixDriverSeabeam::getIcon() const
{
    registerSeabeamResources();
    return QIcon(QStringLiteral(":/Resources/ElacLogo.png"));
}

sDriverSettings OrvixDriverSeabeam::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverSeabeam::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { hydrostarPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverSeabeam::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef multibeam;
    multibeam.name = QStringLiteral("Seabeam");
    multibeam.systemKind = 4;
    multibeam.primary = true;
    multibeam.flags = 0;
    multibeam.setChannels(
        false, { 1, 2 }, { QStringLiteral("Head1(stb)"), QStringLiteral("Head2(prt)") });
    return { multibeam };
}

int OrvixDriverSeabeam::getSupportedPortTypes() const
{
    return tcpClientOnly;
}

int OrvixDriverSeabeam::getDeviceType() const
{
    return deviceType;
}

DriverRuntime OrvixDriverSeabeam::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderSeabeam>();
    runtime.port = std::make_shared<SeabeamPort>();
    return runtime;
}
