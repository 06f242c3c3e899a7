#include "OrvixDriverOuster.h"

#include "OusterSetupWidget.h"

#include "drivers/positioning/LidarDriverProfiles.h"

OrvixDriverOuster::OrvixDriverOuster()
    : PositioningDriver(LidarDriverProfiles::ouster())
{ }

Tvl::OrvixShared::ISetupWidget *OrvixDriverOuster::createSetupWidget(int deviceId,
    Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<OusterSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
