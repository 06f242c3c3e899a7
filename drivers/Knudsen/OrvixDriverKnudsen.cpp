/*
 * Describes the Knudsen driver in one profile, which the constructor passes to ProfiledDriver. The
 * profile carries plain data, such as the texts and the default port, and pointers to the
 * functions here that build the system list, the runtime parts and the setup widget when they are
 * called. Neither systems() nor makeRuntime() looks at the settings it is given, so the offer is
 * the same for each protocol edition.
 */
#include "OrvixDriverKnudsen.h"

#include "drivers/profile/DriverParts.h"

#include "KnudsenControl.h"
#include "KnudsenResources.h"
#include "KnudsenSetupWidget.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverSystemFlags.h"
#include "acquisition/packetizers/PacketizerKnudsen.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/DecoderKnudsen.h"
#include "decode/decoders/ObservationItemGroups.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 sounderPort = 52000;

using DriverParts::system;

// Derives the unit group from the item type, so a caller can't pair a type with the wrong units.
void observe(DriverSystemDef &definition, const QString &name, qint32 type)
{
    definition.observations.append({ name, 0, type, Tvl::Decode::unitGroupOfItemType(type) });
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    using namespace Tvl::SurveyConfig;
    // The echosounder is the one system marked primary and stands first; the driver test reads the
    // systems by their place in the list.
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

DriverRuntime makeRuntime(const sDriverSettings &)
{
    // Each call makes a new set of parts. The port control works on a decoder object of its own,
    // not on the one created here, and answers nothing until its setup() has run.
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerKnudsen>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderKnudsen>();
    runtime.portControl = std::make_shared<Tvl::Decode::KnudsenControl>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    // Has to equal the context given to QT_TRANSLATE_NOOP below, because translations are looked
    // up by context and source text together.
    p.context = "OrvixDriverKnudsen";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverKnudsen", "Knudsen Echosounder");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverKnudsen",
        "This driver reads bathymetry/raw samples from a Knudsen Echosounder or Pinger.");
    p.icon = ":/Resources/KnudsenLogo.png";
    // The icon path above lies in these resources, so they must be registered before it can be
    // loaded.
    p.registerResources = &registerKnudsenResources;
    p.port = DriverParts::localPort(Tvl::SurveyConfig::Devices::ConnectionTcpClient, sounderPort);
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::DecodesPortData
        | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<KnudsenSetupWidget>;
    return p;
}

} // namespace

OrvixDriverKnudsen::OrvixDriverKnudsen()
    : ProfiledDriver(profile())
{ }
