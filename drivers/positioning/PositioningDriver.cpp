#include "drivers/positioning/PositioningDriver.h"

#include "decode/decoders/DecoderRegistry.h"

#include <QCoreApplication>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("PositioningDriver", text);
}

DriverSystemDef systemDefinition(const PositioningDriverSpec::System &system)
{
    DriverSystemDef definition;
    definition.systemKind = system.kind;
    definition.name = translated(system.name);
    definition.primary = system.primary;
    definition.flags = system.flags;
    if (system.channelChoice != PositioningDriverSpec::NoChannelChoice) {
        QList<qint32> ids;
        QStringList names;
        for (const PositioningDriverSpec::Channel &channel : system.channels) {
            ids.append(channel.id);
            names.append(translated(channel.name));
        }
        definition.setChannels(
            system.channelChoice == PositioningDriverSpec::SingleChannel, ids, names);
    }
    for (const PositioningDriverSpec::Observation &observation : system.observations) {
        definition.observations.append(
            { translated(observation.name), 0, observation.obsType, observation.unitCode });
    }
    return definition;
}

} // namespace

PositioningDriver::PositioningDriver(PositioningDriverSpec spec)
    : m_spec(std::move(spec))
{ }

PositioningDriver::~PositioningDriver() = default;

QString PositioningDriver::getDescription() const
{
    return translated(m_spec.description);
}

QString PositioningDriver::getName() const
{
    return translated(m_spec.name);
}

sDriverSettings PositioningDriver::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = m_spec.timeTagMethod;
    settings.framingMethod = 0;
    settings.useCheckSum = m_spec.useCheckSum;
    settings.recordAllRawData = false;
    return settings;
}

sPortProperties PositioningDriver::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = m_spec.connectionType;
    if (m_spec.networkPort > 0) {
        port.networkPorts = { m_spec.networkPort };
    }
    if (m_spec.networkIp) {
        port.networkIp = QString::fromLatin1(m_spec.networkIp);
    }
    return port;
}

QList<DriverSystemDef> PositioningDriver::getSystemDefinitions(const sDriverSettings &) const
{
    QList<DriverSystemDef> definitions;
    for (const PositioningDriverSpec::System &system : m_spec.systems) {
        definitions.append(systemDefinition(system));
    }
    return definitions;
}

int PositioningDriver::getDeviceType() const
{
    return m_spec.deviceType;
}

DriverRuntime PositioningDriver::createInstance(const sDriverSettings &) const
{
    DriverRuntime runtime;
    if (m_spec.makePacketizer) {
        runtime.packetizer = m_spec.makePacketizer();
    }
    runtime.decoder = Tvl::Decode::createDecoder(m_spec.decoderKind);
    return runtime;
}
