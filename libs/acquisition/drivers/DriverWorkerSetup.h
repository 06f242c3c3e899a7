#pragma once

#include <QVariantMap>
#include <QtGlobal>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
namespace Devices {
struct sDriverSettings;
}
} // namespace Tvl::SurveyConfig

namespace Tvl::OrvixShared {

class GlobalSettings;
class LinePlanning;

// What the host hands a worker before it starts. The objects pointed to belong to
// the host's GUI thread and stay valid while the device is applied; a worker copies
// what it needs while it is configured.
struct DriverWorkerSetup
{
    qint32 deviceId = 0;
    const SurveyConfig::Devices::sDriverSettings *driverSettings = nullptr;
    const GlobalSettings *globalSettings = nullptr;
    const SurveyConfig::SurveyConfiguration *surveyConfiguration = nullptr;
    const LinePlanning *linePlanning = nullptr;
    const QVariantMap *onlineSettings = nullptr;
};

} // namespace Tvl::OrvixShared
