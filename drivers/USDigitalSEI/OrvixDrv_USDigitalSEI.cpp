#include "drivers/USDigitalSEI/OrvixDrv_USDigitalSEI.h"

#include "drivers/USDigitalSEI/PacketizerUSDigitalSEI.h"
#include "drivers/USDigitalSEI/USDigitalSEIControl.h"
#include "drivers/USDigitalSEI/USDigitalSEISetupWidget.h"
#include "drivers/USDigitalSEI/USDigitalSEIWorker.h"

#include "decode/decoders/DecoderUSDigitalSEI.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::OrvixShared::ExtraRawStream;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    Q_INIT_RESOURCE(USDigitalSEI);
}

QString OrvixDrv_USDigitalSEI::getDescription() const
{
    return tr(
        "This driver interrogates a US Digital angle encoder/inclinometer via the SEI protocol.");
}

QString OrvixDrv_USDigitalSEI::getName() const
{
    return tr("US Digital SEI");
}

sDriverSettings OrvixDrv_USDigitalSEI::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 1;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_USDigitalSEI::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.networkPorts = { 1 };
    port.serialPortNumber = 1;
    port.serialBaudRate = 9600;
    return port;
}

QList<DriverSystemDef> OrvixDrv_USDigitalSEI::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef pairs;
    pairs.systemKind = 2;
    pairs.name = QStringLiteral("PitchRoll");
    QList<qint32> pairIds;
    QStringList pairNames;
    for (int n = 1; n <= 5; ++n) {
        pairIds << n;
        pairNames << QStringLiteral("PITCH-ROLL%1").arg(n);
    }
    pairs.setChannels(false, pairIds, pairNames);
    pairs.flags = 2;
    pairs.primary = true;

    DriverSystemDef aux;
    aux.systemKind = 3;
    aux.name = QStringLiteral("Aux");
    QList<qint32> channelIds;
    QStringList channelNames;
    // The channel id is the bus address plus 1.
    for (int id = 1; id <= 16; ++id) {
        channelIds << id;
        channelNames << QString::asprintf("Channel%02d", id - 1);
    }
    aux.setChannels(false, channelIds, channelNames);
    aux.observations = { { QStringLiteral("Delta Pitch"), 0, 46, 300 },
        { QStringLiteral("Delta Roll"), 0, 47, 300 },
        { QStringLiteral("Delta Heading"), 0, 48, 300 },
        { QStringLiteral("Error Code"), 0, 23, 0 } };
    return { pairs, aux };
}

QList<ExtraRawStream> OrvixDrv_USDigitalSEI::getExtraRawStreams(const sDriverSettings &) const
{
    return {};
}

int OrvixDrv_USDigitalSEI::getDeviceType() const
{
    return 149;
}

DriverRuntime OrvixDrv_USDigitalSEI::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderUSDigitalSEI>();
    runtime.portControl = std::make_shared<USDigitalSEIControl>();
    runtime.worker = std::make_unique<USDigitalSEIWorker>();
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerUSDigitalSEI>();
    return runtime;
}

ISetupWidget *OrvixDrv_USDigitalSEI::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    registerResources();
    auto widget = std::make_unique<USDigitalSEISetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
