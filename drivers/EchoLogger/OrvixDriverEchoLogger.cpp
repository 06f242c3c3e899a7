#include "OrvixDriverEchoLogger.h"

#include "EchoLoggerSettings.h"
#include "EchoLoggerSetupWidget.h"

#include "acquisition/packetizers/PacketizerEchoLogger.h"
#include "drivers/positioning/SoundingDriverProfiles.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;

OrvixDriverEchoLogger::OrvixDriverEchoLogger()
    : PositioningDriver(SoundingDriverProfiles::echoLogger())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(EchoLogger);
}

DriverRuntime OrvixDriverEchoLogger::createInstance(const sDriverSettings &settings) const
{
    DriverRuntime runtime = PositioningDriver::createInstance(settings);
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerEchoLogger>(
        EchoLoggerSettings::binaryMode(settings.detailedSettings));
    return runtime;
}

ISetupWidget *OrvixDriverEchoLogger::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<EchoLoggerSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
