#include "OrvixDriverGrabDredging.h"

#include "GrabDredgingOnlineWidget.h"
#include "GrabDredgingPort.h"
#include "GrabDredgingResources.h"
#include "GrabDredgingSetupWidget.h"
#include "GrabDredgingWorker.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "decode/decoders/DecoderZedAvizDredging.h"

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

QString OrvixDriverGrabDredging::getDescription() const
{
    return tr("Driver For Grab Dredging");
}

QString OrvixDriverGrabDredging::getName() const
{
    return tr("Grab Dredging");
}

QIcon OrvixDriverGrabDredging::getIcon() const
{
    registerGrabDredgingResources();
    return QIcon(QStringLiteral(":/Resources/Dredge.png"));
}

sDriverSettings OrvixDriverGrabDredging::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverGrabDredging::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    return port;
}

QList<DriverSystemDef> OrvixDriverGrabDredging::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef usbl;
    usbl.systemKind = 7;
    usbl.name = QStringLiteral("Grab USBL");
    usbl.primary = true;
    usbl.setChannels(false, { 100, 101, 102, 103, 106, 104, 105 },
        { QStringLiteral("Upper Sheave Block"), QStringLiteral("Lower Sheave Block"),
            QStringLiteral("Front Shell Pivot"), QStringLiteral("Aft Shell Pivot"),
            QStringLiteral("Fwd Sheave Wire Ref"), QStringLiteral("Front Shell Tip"),
            QStringLiteral("Aft Shell Tip") });

    DriverSystemDef motion;
    motion.systemKind = 2;
    motion.name = QStringLiteral(" Grab");
    motion.setChannels(false, { 200, 201 },
        { QStringLiteral("Front Shell Attitude"), QStringLiteral("Aft Shell Attitude") });
    motion.flags = 0x02 | 0x10;

    DriverSystemDef extra;
    extra.systemKind = 3;
    extra.name = QStringLiteral("Grab Extra");
    extra.observations = { { QStringLiteral("Grab Open/Close"), 0, 23, 0 },
        { QStringLiteral("Active Grab Index"), 0, 39, 0 },
        { QStringLiteral("Grab Orientation"), 0, 48, 300 } };
    return { usbl, motion, extra };
}

int OrvixDriverGrabDredging::getDeviceType() const
{
    // Its online widget is real though the bit says nothing of it to the host.
    return 67;
}

DriverRuntime OrvixDriverGrabDredging::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    auto port = std::make_shared<GrabDredgingPort>();
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderZedAvizDredging>();
    runtime.worker = std::make_unique<GrabDredgingWorker>(port);
    runtime.port = port;
    return runtime;
}

OnlineWidget *OrvixDriverGrabDredging::createOnlineWidget(const sDriverSettings &) const
{
    registerGrabDredgingResources();
    // The caller takes it over.
    return std::make_unique<GrabDredgingOnlineWidget>().release();
}

ISetupWidget *OrvixDriverGrabDredging::createSetupWidget(int deviceId, sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    registerGrabDredgingResources();
    auto widget = std::make_unique<GrabDredgingSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
