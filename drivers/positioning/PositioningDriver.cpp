#include "drivers/positioning/PositioningDriver.h"

#include "decode/decoders/DecoderRegistry.h"

#include <QCoreApplication>
#include <QIcon>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("PositioningDriver", text);
}

DriverSystemDef systemDefinition(const PositioningDriverProfile::System &system)
{
    DriverSystemDef definition;
    definition.systemKind = system.kind;
    definition.name = translated(system.name);
    definition.primary = system.primary;
    definition.flags = system.flags;
    if (system.channelChoice != PositioningDriverProfile::NoChannelChoice) {
        QList<qint32> ids;
        QStringList names;
        for (const PositioningDriverProfile::Channel &channel : system.channels) {
            ids.append(channel.id);
            names.append(translated(channel.name));
        }
        definition.setChannels(
            system.channelChoice == PositioningDriverProfile::SingleChannel, ids, names);
    }
    for (const PositioningDriverProfile::Observation &observation : system.observations) {
        definition.observations.append(
            { translated(observation.name), 0, observation.obsType, observation.unitCode });
    }
    return definition;
}

} // namespace

PositioningDriver::PositioningDriver(PositioningDriverProfile profile)
    : m_profile(std::move(profile))
{ }

PositioningDriver::~PositioningDriver() = default;

QString PositioningDriver::getDescription() const
{
    return translated(m_profile.description);
}

QString PositioningDriver::getName() const
{
    return translated(m_profile.name);
}

QIcon PositioningDriver::getIcon() const
{
    return m_profile.icon ? QIcon(QString::fromLatin1(m_profile.icon)) : QIcon();
}

sDriverSettings PositioningDriver::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = m_profile.timeTagMethod;
    settings.framingMethod = 0;
    settings.useCheckSum = m_profile.useCheckSum;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties PositioningDriver::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = m_profile.connectionType;
    if (m_profile.networkPort > 0) {
        port.networkPorts = { m_profile.networkPort };
    }
    port.networkOutputPortOffset = m_profile.networkOutputPortOffset;
    port.networkFlags = m_profile.networkFlags;
    if (m_profile.serialBaudRate > 0) {
        port.serialBaudRate = m_profile.serialBaudRate;
    }
    if (m_profile.networkIp) {
        port.networkIp = QString::fromLatin1(m_profile.networkIp);
    }
    return port;
}

QList<DriverSystemDef> PositioningDriver::getSystemDefinitions(const sDriverSettings &) const
{
    QList<DriverSystemDef> definitions;
    for (const PositioningDriverProfile::System &system : m_profile.systems) {
        definitions.append(systemDefinition(system));
    }
    return definitions;
}

int PositioningDriver::getDeviceType() const
{
    return m_profile.deviceType;
}

DriverRuntime PositioningDriver::createInstance(const sDriverSettings &settings) const
{
    DriverRuntime runtime;
    if (m_profile.makePacketizer) {
        runtime.packetizer = m_profile.makePacketizer();
    }
    if (m_profile.makePortControl) {
        runtime.portControl = m_profile.makePortControl();
    }
    runtime.decoder = m_profile.makeDecoder ? m_profile.makeDecoder(settings)
                                            : Tvl::Decode::createDecoder(m_profile.decoderKind);
    return runtime;
}
