#include "drivers/LeicaIcon/OrvixDrv_LeicaIcon.h"

#include "drivers/LeicaIcon/LeicaIconControl.h"
#include "drivers/LeicaIcon/LeicaIconSetupWidget.h"
#include "drivers/LeicaIcon/LeicaIconWorker.h"
#include "drivers/LeicaIcon/PacketizerLeicaIcon.h"

#include "decode/decoders/DecoderLeicaIcon.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    Q_INIT_RESOURCE(LeicaIcon);
}

QString OrvixDrv_LeicaIcon::getDescription() const
{
    return tr("This driver reads various information from a Leica Icon Excavator Guidance system.");
}

QString OrvixDrv_LeicaIcon::getName() const
{
    return tr("Leica Icon Excavator Guidance");
}

sDriverSettings OrvixDrv_LeicaIcon::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 1;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_LeicaIcon::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.networkPorts = { 1 };
    return port;
}

QList<DriverSystemDef> OrvixDrv_LeicaIcon::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef attitudes;
    attitudes.systemKind = 2;
    attitudes.name = QStringLiteral("Attitudes");
    attitudes.setChannels(false, { 100, 200, 300, 400, 500 },
        { QStringLiteral("Crane PRH"), QStringLiteral("Boom1 Pitch"), QStringLiteral("Boom2 Pitch"),
            QStringLiteral("Stick Pitch"), QStringLiteral("Bucket Pitch") });
    attitudes.flags = 2;
    attitudes.primary = true;

    DriverSystemDef bucket;
    bucket.systemKind = 7;
    bucket.name = QStringLiteral("Bucket");

    DriverSystemDef aux;
    aux.systemKind = 3;
    aux.name = QStringLiteral("Aux");
    aux.observations = { { QStringLiteral("Bucket Width"), 0, 23, 100 },
        { QStringLiteral("Bucket Number"), 0, 39, 0 }, { QStringLiteral("Tip Number"), 0, 40, 0 },
        { QStringLiteral("CrossSlope(dP)"), 0, 46, 300 },
        { QStringLiteral("CrossSlope(dR)"), 0, 47, 300 },
        { QStringLiteral("CrossSlope(dH)"), 0, 48, 300 } };
    return { attitudes, bucket, aux };
}

int OrvixDrv_LeicaIcon::getDeviceType() const
{
    return 21;
}

DriverRuntime OrvixDrv_LeicaIcon::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerLeicaIcon>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderLeicaIcon>();
    runtime.portControl = std::make_shared<LeicaIconControl>();
    runtime.worker = std::make_unique<LeicaIconWorker>();
    return runtime;
}

ISetupWidget *OrvixDrv_LeicaIcon::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    registerResources();
    auto widget = std::make_unique<LeicaIconSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
