/*
 * Describes the driver in one profile and hands it to ProfiledDriver. The profile names the worker
 * that handles the pings, the set-up and online pages, and the default port, a UDP client on 2012.
 */
#include "drivers/DredgeHead/OrvixDriverDredgeHead.h"

#include "drivers/DredgeHead/DredgeHeadOnlineWidget.h"
#include "drivers/DredgeHead/DredgeHeadSetupWidget.h"
#include "drivers/DredgeHead/DredgeHeadWorker.h"
#include "drivers/profile/DriverParts.h"

// Outside any namespace: the resource initialiser is declared where this is used.
static void registerResources()
{
    Q_INIT_RESOURCE(DredgeHead);
}

namespace {

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverDredgeHead";
    // QT_TRANSLATE_NOOP only marks the text for translation and yields the plain literal; its
    // context has to stay equal to p.context.
    p.name = QT_TRANSLATE_NOOP("OrvixDriverDredgeHead", "Dredge Head Driver");
    p.description = QT_TRANSLATE_NOOP("OrvixDriverDredgeHead", "Driver ");
    p.icon = ":/Resources/Dredge.png";
    p.registerResources = &registerResources;
    p.useCheckSum = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { 2012 };
    p.deviceType = 11;
    p.runtime = &DriverParts::worker<DredgeHeadWorker>;
    p.setupWidget = &DriverParts::setupWidget<DredgeHeadSetupWidget>;
    p.onlineWidget = &DriverParts::onlineWidget<DredgeHeadOnlineWidget>;
    return p;
}

} // namespace

OrvixDriverDredgeHead::OrvixDriverDredgeHead()
    : ProfiledDriver(profile())
{ }
