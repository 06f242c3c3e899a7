#include "drivers/WireCranePos/OrvixDriverWireCranePos.h"

#include "drivers/WireCranePos/WireCraneDriverWorker.h"
#include "drivers/WireCranePos/WireCraneOnlineWidget.h"
#include "drivers/WireCranePos/WireCraneWidget.h"
#include "drivers/profile/DriverParts.h"

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    Q_INIT_RESOURCE(WireCranePos);
}

namespace {

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverWireCranePos";
    p.name = QT_TRANSLATE_NOOP("OrvixDriverWireCranePos", "Crane Wire Positioning Driver");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverWireCranePos",
        "This driver calculates and writes Pseudo USBL output of a crane wire");
    p.icon = ":/Resources/Crane Icon64x64.png";
    p.registerResources = &registerResources;
    p.useCheckSum = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { 2012 };
    p.deviceType = 9;
    p.runtime = &DriverParts::worker<WireCraneDriverWorker>;
    p.setupWidget = &DriverParts::setupWidget<WireCraneWidget>;
    p.onlineWidget = &DriverParts::onlineWidget<WireCraneOnlineWidget>;
    return p;
}

} // namespace

OrvixDriverWireCranePos::OrvixDriverWireCranePos()
    : ProfiledDriver(profile())
{ }
