#include "drivers/MoxaIoLogik/OrvixDriverMoxaIoLogik.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/MoxaIoLogik/MoxaDllPort.h"
#include "drivers/MoxaIoLogik/MoxaIoLogikSetupWidget.h"
#include "drivers/MoxaIoLogik/MoxaIoLogikWorker.h"

#include "decode/decoders/DecoderMoxaIoLogik.h"
#include "decode/decoders/ObservationItemGroups.h"
#include "platform/mxio/MxioUnavailable.h"

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 65;
constexpr qint32 modbusPort = 502;

} // namespace

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(MoxaIoLogik);
}

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef aux;
    aux.systemKind = 3;
    aux.name = QStringLiteral("Aux");
    aux.primary = true;
    aux.setChannels(false, { 1, 2 }, { QStringLiteral("Analog In"), QStringLiteral("Digital In") });
    const qint32 types[] = { 23, 39, 40, 41, 42, 49, 50, 51 };
    for (int i = 0; i < 8; ++i)
        aux.observations.append({ QStringLiteral("CH%1").arg(i), 0, types[i],
            Tvl::Decode::unitGroupOfItemType(types[i]) });
    return { aux };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderMoxaIoLogik>();
    auto port = std::make_shared<MoxaDllPort>(std::make_shared<Tvl::Platform::MxioUnavailable>());
    runtime.port = port;
    runtime.worker = std::make_unique<MoxaIoLogikWorker>(port);
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverMoxaIoLogik";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverMoxaIoLogik", "Moxa IoLogik");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverMoxaIoLogik",
        "This driver reads/writes various digital and analog signals from a Moxa IoLogik "
        "series, currently only the 1200 series.");
    p.icon = ":/Resources/MoxaLogo.png";
    p.registerResources = &registerResources;
    p.timeTagMethod = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    p.port.networkIp = QStringLiteral("192.168.127.254");
    p.port.networkPorts = { modbusPort };
    p.deviceType = deviceTypeFlags;
    p.supportedPortTypes = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<MoxaIoLogikSetupWidget>;
    return p;
}

} // namespace

OrvixDriverMoxaIoLogik::OrvixDriverMoxaIoLogik()
    : ProfiledDriver(profile())
{ }
