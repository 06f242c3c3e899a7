/*
 * Describes the WASSP driver as data and hands it to the generic ProfiledDriver, which takes over
 * from there. profile() fills in texts, connection defaults and flags, and stores pointers to the
 * other functions here, so systems, runtime objects and widgets are made only when those pointers
 * are called. The runtime joins packetizer, decoder, port control and worker.
 */
#include "OrvixDriverWASSP.h"

#include "drivers/profile/DriverParts.h"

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

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr qint32 drxPort = 55555;

using DriverParts::system;

// WASSPControl::setup() looks up "UseCorrectedIntensities" by this exact spelling and takes false
// when it is absent, so rename the key in both places.
QVariantMap detailedSettings()
{
    return { { QStringLiteral("UseCorrectedIntensities"), false },
        { QStringLiteral("UseMessageTimeTags"), true } };
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef multibeam = system(QStringLiteral("WASSP Multibeam"), 4, true, 0);
    multibeam.observations.append(
        { QStringLiteral("WASSP"), 0, Tvl::SurveyConfig::ObsMbeBathymetry, 0 });
    // The channels are the DRX's input numbers.
    DriverSystemDef position
        = system(QStringLiteral("WASSP Position"), 1, false, DriverSystemFlags::ErrorObservations);
    // Numbers and labels pair up by position: 33 is fourth in both lists. Reorder them together;
    // the motion system below offers the same four inputs in another order.
    position.setChannels(true, { 1, 49, 50, 33 },
        { QStringLiteral("NMEA-0183(1)"), QStringLiteral("RS-422A(49)"),
            QStringLiteral("RS-422B(50)"), QStringLiteral("RS-232(33)") });
    DriverSystemDef motion
        = system(QStringLiteral("MRU"), 2, false, DriverSystemFlags::PitchPositive);
    motion.setChannels(true, { 49, 50, 33, 1 },
        { QStringLiteral("RS-422A(49)"), QStringLiteral("RS-422B(50)"),
            QStringLiteral("RS-232(33)"), QStringLiteral("NMEA-0183(1)") });
    return { multibeam, position, motion };
}

// Each call builds new objects, so handshake state in the port control is not carried from one
// runtime to the next.
DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerWASSP>(true);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderWASSP>();
    runtime.portControl = std::make_shared<WASSPControl>();
    runtime.worker = std::make_unique<WasspDriverWorker>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    // Must equal the context given to QT_TRANSLATE_NOOP below, since Qt files the marked texts
    // under that name.
    p.context = "OrvixDriverWASSP";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverWASSP", "WASSP");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverWASSP",
        "This driver reads Raw Sensor and Bathymetry data from a WASSP DRX box. This driver "
        "can also used to control the operation parameters of the WASSP.");
    p.icon = ":/Resources/wasspLogo.png";
    p.registerResources = &registerWasspResources;
    p.detailedSettings = &detailedSettings;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
    p.port.networkIp = QStringLiteral("192.168.0.1");
    p.port.networkPorts = { drxPort };
    p.deviceType = DeviceTypeFlags::AdvancedSettings | DeviceTypeFlags::OnlineDisplay
        | DeviceTypeFlags::DecodesPortData | DeviceTypeFlags::OffersSerialTcp;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<WasspSetupWidget>;
    p.onlineWidget = &DriverParts::onlineWidget<WasspOnlineWidget>;
    return p;
}

} // namespace

// profile() is a free function, so it can run before the base class is constructed.
OrvixDriverWASSP::OrvixDriverWASSP()
    : ProfiledDriver(profile())
{ }
