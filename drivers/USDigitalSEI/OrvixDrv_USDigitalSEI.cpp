#include "drivers/USDigitalSEI/OrvixDrv_USDigitalSEI.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/USDigitalSEI/PacketizerUSDigitalSEI.h"
#include "drivers/USDigitalSEI/USDigitalSEIControl.h"
#include "drivers/USDigitalSEI/USDigitalSEISetupWidget.h"
#include "drivers/USDigitalSEI/USDigitalSEIWorker.h"

#include "decode/decoders/DecoderUSDigitalSEI.h"

using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    Q_INIT_RESOURCE(USDigitalSEI);
}

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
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

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_USDigitalSEI";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_USDigitalSEI", "US Digital SEI");
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_USDigitalSEI",
        "This driver interrogates a US Digital angle encoder/inclinometer via the SEI protocol.");
    p.registerResources = &registerResources;
    p.timeTagMethod = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    p.port.networkPorts = { 1 };
    p.port.serialPortNumber = 1;
    p.port.serialBaudRate = 9600;
    p.deviceType = 149;
    p.systems = &systems;
    p.beamIntensityStream = false;
    p.runtime = &DriverParts::requested<Tvl::Decode::PacketizerUSDigitalSEI,
        Tvl::Decode::DecoderUSDigitalSEI, USDigitalSEIControl, USDigitalSEIWorker>;
    p.setupWidget = &DriverParts::setupWidget<USDigitalSEISetupWidget>;
    return p;
}

} // namespace

OrvixDrv_USDigitalSEI::OrvixDrv_USDigitalSEI()
    : ProfiledDriver(profile())
{ }
