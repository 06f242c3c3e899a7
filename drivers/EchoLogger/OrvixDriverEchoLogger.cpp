#include "OrvixDriverEchoLogger.h"

#include "EchoLoggerSettings.h"
#include "EchoLoggerSetupWidget.h"

#include "acquisition/packetizers/PacketizerEchoLogger.h"
#include "drivers/positioning/SoundingDriverProfiles.h"
#include "drivers/profile/DriverParts.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// The packetizer reads the binary or the text mode the device is set to.
void modePacketizer(DriverRuntime &runtime, const sDriverSettings &settings)
{
    runtime.packetizer = std::make_shared<Tvl::IO::PacketizerEchoLogger>(
        EchoLoggerSettings::binaryMode(settings.detailedSettings));
}

PositioningDriverProfile ownProfile()
{
    PositioningDriverProfile p = SoundingDriverProfiles::echoLogger();
    p.completeRuntime = &modePacketizer;
    p.setupWidget = &DriverParts::setupWidget<EchoLoggerSetupWidget>;
    return p;
}

} // namespace

OrvixDriverEchoLogger::OrvixDriverEchoLogger()
    : PositioningDriver(ownProfile())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(EchoLogger);
}
