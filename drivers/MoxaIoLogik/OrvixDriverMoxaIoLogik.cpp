#include "drivers/MoxaIoLogik/OrvixDriverMoxaIoLogik.h"

#include "drivers/MoxaIoLogik/MoxaDllPort.h"
#include "drivers/MoxaIoLogik/MoxaIoLogikSetupWidget.h"
#include "drivers/MoxaIoLogik/MoxaIoLogikWorker.h"

#include "decode/decoders/DecoderMoxaIoLogik.h"
#include "decode/decoders/ObservationItemGroups.h"
#include "platform/mxio/MxioUnavailable.h"

#include <memory>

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

QString OrvixDriverMoxaIoLogik::getDescription() const
{
    return tr("This driver reads/writes various digital and analog signals from a Moxa IoLogik "
              "series, currently only the 1200 series.");
}

QString OrvixDriverMoxaIoLogik::getName() const
{
    return tr("Moxa IoLogik");
}

QIcon OrvixDriverMoxaIoLogik::getIcon() const
{
    registerResources();
    return QIcon(QStringLiteral(":/Resources/MoxaLogo.png"));
}

sDriverSettings OrvixDriverMoxaIoLogik::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 1;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverMoxaIoLogik::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    port.networkIp = QStringLiteral("192.168.127.254");
    port.networkPorts = { modbusPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverMoxaIoLogik::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDriverMoxaIoLogik::getSupportedPortTypes() const
{
    return Tvl::SurveyConfig::Devices::ConnectionTcpClient;
}

int OrvixDriverMoxaIoLogik::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDriverMoxaIoLogik::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderMoxaIoLogik>();
    auto port = std::make_shared<MoxaDllPort>(std::make_shared<Tvl::Platform::MxioUnavailable>());
    runtime.port = port;
    runtime.worker = std::make_unique<MoxaIoLogikWorker>(port);
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *OrvixDriverMoxaIoLogik::createSetupWidget(int deviceId,
    sDriverSettings *settings, const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<MoxaIoLogikSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
