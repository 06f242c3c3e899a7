#include "acquisition/drivers/DriverInterface.h"

namespace Tvl::OrvixShared {

DriverInterface::~DriverInterface() = default;

QIcon DriverInterface::getIcon() const
{
    return QIcon();
}

QString DriverInterface::getVersion() const
{
    return QStringLiteral("0.0.0.0");
}

QList<ExtraRawStream> DriverInterface::getExtraRawStreams(
    const SurveyConfig::Devices::sDriverSettings &) const
{
    return { ExtraRawStream { 1, {}, QStringLiteral("Per Beam Intensity") } };
}

int DriverInterface::getSupportedPortTypes() const
{
    return 0;
}

ISetupWidget *DriverInterface::createSetupWidget(
    int, SurveyConfig::Devices::sDriverSettings *, const SurveyConfig::SurveyConfiguration &) const
{
    return nullptr;
}

OnlineWidget *DriverInterface::createOnlineWidget(
    const SurveyConfig::Devices::sDriverSettings &) const
{
    return nullptr;
}

} // namespace Tvl::OrvixShared
