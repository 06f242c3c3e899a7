#include "OrvixDrv_BucketAngle.h"

#include "BucketAngleOnlineWidget.h"
#include "BucketAngleResources.h"
#include "BucketAngleSetupWidget.h"
#include "BucketAngleWorker.h"

#include "acquisition/io/PortPseudo.h"
#include "decode/decoders/DecoderTvlManualInput.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

QString OrvixDrv_BucketAngle::getDescription() const
{
    return tr("This driver calculates the Excavator Bucket Angle from various sensor types. But "
              "also USBL etc.");
}

QString OrvixDrv_BucketAngle::getName() const
{
    return QStringLiteral("Bucket Angle Calculator");
}

QIcon OrvixDrv_BucketAngle::getIcon() const
{
    registerBucketAngleResources();
    return QIcon(QStringLiteral(":/Resources/Bucket.png"));
}

sDriverSettings OrvixDrv_BucketAngle::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDrv_BucketAngle::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    return port;
}

QList<DriverSystemDef> OrvixDrv_BucketAngle::getSystemDefinitions(const sDriverSettings &) const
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

int OrvixDrv_BucketAngle::getDeviceType() const
{
    // Its online widget is real though the bit says nothing of it to the host.
    return 65;
}

DriverRuntime OrvixDrv_BucketAngle::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    auto port = std::make_shared<Tvl::IO::PortPseudo>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.worker = std::make_unique<BucketAngleWorker>(port);
    runtime.port = port;
    return runtime;
}

ISetupWidget *OrvixDrv_BucketAngle::createSetupWidget(int deviceId, sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    registerBucketAngleResources();
    auto widget = std::make_unique<BucketAngleSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}

OnlineWidget *OrvixDrv_BucketAngle::createOnlineWidget(const sDriverSettings &settings) const
{
    BucketAngleSetup setup;
    setup.fromMap(settings.detailedSettings);
    if (!setup.isFlowType()) {
        return nullptr;
    }
    registerBucketAngleResources();
    // The caller takes it over.
    return std::make_unique<BucketAngleOnlineWidget>().release();
}
