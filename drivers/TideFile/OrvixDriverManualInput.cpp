/*
 * Describes the tide file device to the generic ProfiledDriver: profile() fills a structure with
 * names, default settings, port and function pointers, and the constructor hands it to the base
 * class. A runtime pairs a worker with a manual-input decoder and sets neither packetizer nor port
 * control. The worker writes manual-input sentences to the device's UDP port, which by default is
 * on the local host, so the tide comes in like any other manual input.
 */
#include "drivers/TideFile/OrvixDriverManualInput.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/TideFile/TideFileResources.h"
#include "drivers/TideFile/TideFileSetupWidget.h"
#include "drivers/TideFile/TideFileWorker.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 5;
constexpr qint32 ownPort = 22000;
// Must equal obsTide in TideFileWorker.cpp: the system declares this type, and the worker names
// the value in its sentence after it.
constexpr qint32 obsTide = 7;

QVariantMap detailedSettings()
{
    return TideFileSettings().toSettingsMap();
}

QList<DriverSystemDef> systems(const sDriverSettings &)
{
    DriverSystemDef tide;
    tide.systemKind = 3;
    tide.name = QStringLiteral("Tide File");
    tide.primary = true;
    tide.observations.append(
        { QStringLiteral("Tide By File"), 0, obsTide, Tvl::Decode::unitGroupOfItemType(obsTide) });
    return { tide };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.worker = std::make_unique<TideFileWorker>();
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *setupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration)
{
    auto widget = std::make_unique<TideFileSetupWidget>();
    // Loaded while the unique_ptr still owns the widget, so an exception here would not leak it.
    widget->loadSettings(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

DriverProfile profile()
{
    DriverProfile p;
    // QT_TRANSLATE_NOOP only marks the texts, so this context has to match the one in the macros
    // for a later translation to find them.
    p.context = "OrvixDriverManualInput";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverManualInput", "Tide From File");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverManualInput",
        "This driver provides Orvix with tide values from a file. Various Tide File formats "
        "are supported.");
    p.icon = ":/Resources/tidewaves.png";
    p.registerResources = &registerTideFileResources;
    p.detailedSettings = &detailedSettings;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { ownPort };
    p.port.networkIp = QStringLiteral("127.0.0.1");
    p.deviceType = deviceTypeFlags;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &setupWidget;
    return p;
}

} // namespace

OrvixDriverManualInput::OrvixDriverManualInput()
    : ProfiledDriver(profile())
{ }
