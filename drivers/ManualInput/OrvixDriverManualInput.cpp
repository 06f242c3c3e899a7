#include "drivers/ManualInput/OrvixDriverManualInput.h"

#include "drivers/ManualInput/ManualInputOnlineWidget.h"
#include "drivers/ManualInput/ManualInputResources.h"
#include "drivers/ManualInput/ManualInputSetupWidget.h"
#include "drivers/ManualInput/ManualInputWorker.h"

#include "decode/decoders/DecoderTvlManualInput.h"
#include "decode/decoders/ObservationItemGroups.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 7;
constexpr qint32 ownPort = 21000;
constexpr quint64 motionFlags = 2;

struct NamedType
{
    const char *name;
    qint32 obsType;
};

const NamedType auxiliaryChannels[] = { { "Draft", 6 }, { "Range", 26 }, { "Sound Velocity", 5 },
    { "Tide", 7 }, { "Generic1", 23 }, { "Generic2", 39 }, { "Generic3", 40 }, { "Generic4", 41 },
    { "Generic5", 42 }, { "Generic6", 49 }, { "Generic7", 50 }, { "Generic8", 51 },
    { "Generic9", 52 }, { "Generic10", 53 }, { "Generic11", 54 }, { "Generic12", 55 },
    { "Generic13", 56 }, { "Generic14", 57 }, { "Generic15", 58 }, { "Generic16", 59 },
    { "Generic17", 60 }, { "Generic18", 61 }, { "Generic19", 62 }, { "Generic20", 63 },
    { "Delta Pitch", 46 }, { "Delta Roll", 47 }, { "Delta Heading", 48 } };

const NamedType singleBeamChannels[] = { { "Depth Channel", 8 }, { "SV Channel", 10 },
    { "Draft Channel", 9 }, { "Channel Intensity(dB)", 11 } };

DriverSystemDef system(qint32 kind, const char *name, bool oneChannel)
{
    DriverSystemDef def;
    def.systemKind = kind;
    def.name = QString::fromLatin1(name);
    if (oneChannel)
        def.setChannels(true, { 1 }, { QStringLiteral("1") });
    return def;
}

template <size_t N> void addObservations(DriverSystemDef &def, const NamedType (&types)[N])
{
    for (const NamedType &type : types)
        def.observations.append({ QString::fromLatin1(type.name), 0, type.obsType,
            Tvl::Decode::unitGroupOfItemType(type.obsType) });
}

} // namespace

QString OrvixDriverManualInput::getDescription() const
{
    return tr("This driver reads manually entered values from various system types.");
}

QString OrvixDriverManualInput::getName() const
{
    return tr("Manual Input");
}

QIcon OrvixDriverManualInput::getIcon() const
{
    registerManualInputResources();
    return QIcon(QStringLiteral(":/Resources/hand.png"));
}

sDriverSettings OrvixDriverManualInput::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 0;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties OrvixDriverManualInput::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { ownPort };
    port.networkIp = QStringLiteral("127.0.0.1");
    return port;
}

QList<DriverSystemDef> OrvixDriverManualInput::getSystemDefinitions(const sDriverSettings &) const
{
    DriverSystemDef motion = system(2, "Motion", true);
    motion.flags = motionFlags;
    DriverSystemDef auxiliary = system(3, "Aux", false);
    auxiliary.primary = true;
    addObservations(auxiliary, auxiliaryChannels);
    DriverSystemDef singleBeam = system(5, "Sbe", true);
    addObservations(singleBeam, singleBeamChannels);
    return { system(1, "Position", true), system(7, "USBL", true), motion, auxiliary, singleBeam };
}

int OrvixDriverManualInput::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDriverManualInput::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderTvlManualInput>();
    runtime.worker = std::make_unique<ManualInputWorker>();
    return runtime;
}

Tvl::OrvixShared::OnlineWidget *OrvixDriverManualInput::createOnlineWidget(const sDriverSettings &) const
{
    // The caller takes it over.
    return std::make_unique<ManualInputOnlineWidget>().release();
}

Tvl::OrvixShared::ISetupWidget *OrvixDriverManualInput::createSetupWidget(int deviceId,
    sDriverSettings *settings, const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<ManualInputSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
