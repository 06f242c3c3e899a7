/*
 * Describes the bucket angle driver to the host through a profile of texts, flags and function
 * pointers, which the constructor hands to ProfiledDriver. The systems, runtime and widgets are
 * not built here; the profile only stores the functions that build them from the driver settings.
 * The pseudo port is created together with the worker that shares it.
 */
#include "OrvixDrv_BucketAngle.h"

#include "drivers/profile/DriverParts.h"

#include "BucketAngleOnlineWidget.h"
#include "BucketAngleResources.h"
#include "BucketAngleSetupWidget.h"
#include "BucketAngleWorker.h"

#include "acquisition/io/PortPseudo.h"
#include "decode/decoders/DecoderTvlManualInput.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

// The settings are ignored, so the three systems and their observations are the same for every
// sensor type.
QList<DriverSystemDef> systems(const sDriverSettings &)
{
    const QStringList shells { QStringLiteral("Shell1"), QStringLiteral("Shell2") };
    DriverSystemDef usbl;
    usbl.systemKind = 7;
    usbl.name = QStringLiteral("Grab USBL");
    usbl.setChannels(false, { 1, 2 }, shells);

    DriverSystemDef motion;
    motion.systemKind = 2;
    motion.name = QStringLiteral("Bucket Angle");
    motion.primary = true;
    motion.setChannels(false, { 1, 2 }, shells);
    motion.flags = 2;

    DriverSystemDef aux;
    aux.systemKind = 3;
    aux.name = QStringLiteral("Aux");
    aux.observations = { { QStringLiteral("Bucket Delta Pitch"), 0, 46, 300 },
        { QStringLiteral("Shape Selection"), 0, 23, 0 },
        { QStringLiteral("Cylinder Length"), 0, 26, 100 } };
    return { usbl, motion, aux };
}

DriverRuntime makeRuntime(const sDriverSettings &)
{
    DriverRuntime runtime;
    // Worker and runtime must hold this same port object; giving each its own would cut the
    // worker's output off from the runtime. Shared ownership keeps the port alive while either
    // still holds it.
    auto port = std::make_shared<Tvl::IO::PortPseudo>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.worker = std::make_unique<BucketAngleWorker>(port);
    runtime.port = port;
    return runtime;
}

Tvl::OrvixShared::OnlineWidget *onlineWidget(const sDriverSettings &settings)
{
    BucketAngleSetup setup;
    setup.fromMap(settings.detailedSettings);
    // The sensor type is only known after parsing the detailed settings. Types without a flow
    // meter get no online widget, so a caller must accept null.
    if (!setup.isFlowType()) {
        return nullptr;
    }
    return DriverParts::onlineWidget<BucketAngleOnlineWidget, &registerBucketAngleResources>(
        settings);
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDrv_BucketAngle";
    p.name = "Bucket Angle Calculator";
    // The macro only marks the text for extraction and yields it untranslated; its context has to
    // match the one used at lookup, here the same string as p.context.
    p.description = QT_TRANSLATE_NOOP("OrvixDrv_BucketAngle",
        "This driver calculates the Excavator Bucket Angle from various sensor types. But "
        "also USBL etc.");
    // The leading colon names a Qt resource, which can load only once it has been registered.
    p.icon = ":/Resources/Bucket.png";
    p.registerResources = &registerBucketAngleResources;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    // Its online widget is real though the bit says nothing of it to the host.
    p.deviceType = 65;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<BucketAngleSetupWidget>;
    p.onlineWidget = &onlineWidget;
    return p;
}

} // namespace

OrvixDrv_BucketAngle::OrvixDrv_BucketAngle()
    : ProfiledDriver(profile())
{ }
