#include "drivers/LeicaIcon/OrvixDrv_LeicaIcon.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/LeicaIcon/LeicaIconControl.h"
#include "drivers/LeicaIcon/LeicaIconSetupWidget.h"
#include "drivers/LeicaIcon/LeicaIconWorker.h"
#include "drivers/LeicaIcon/PacketizerLeicaIcon.h"

#include "decode/decoders/DecoderLeicaIcon.h"

using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    Q_INIT_RESOURCE(LeicaIcon);
}

namespace {

QList<DriverSystemDef> systems(const sDriverSettings &)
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

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_LeicaIcon";
    p.name = QT_TRANSLATE_NOOP("OrvixDrv_LeicaIcon", "Leica Icon Excavator Guidance");
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_LeicaIcon",
        "This driver reads various information from a Leica Icon Excavator Guidance system.");
    p.registerResources = &registerResources;
    p.timeTagMethod = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    p.port.networkPorts = { 1 };
    p.deviceType = 21;
    p.systems = &systems;
    p.runtime = &DriverParts::requested<Tvl::Decode::PacketizerLeicaIcon,
        Tvl::Decode::DecoderLeicaIcon, LeicaIconControl, LeicaIconWorker>;
    p.setupWidget = &DriverParts::setupWidget<LeicaIconSetupWidget>;
    return p;
}

} // namespace

OrvixDrv_LeicaIcon::OrvixDrv_LeicaIcon()
    : ProfiledDriver(profile())
{ }
