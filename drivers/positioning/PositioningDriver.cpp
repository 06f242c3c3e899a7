#include "drivers/positioning/PositioningDriver.h"

#include "decode/decoders/DecoderRegistry.h"

#include <QCoreApplication>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;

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

// The texts, defaults and port that every driver answers alike.
DriverProfile basics(const PositioningDriverProfile &family)
{
    DriverProfile p;
    p.context = "PositioningDriver";
    p.name = family.name;
    p.description = family.description;
    p.icon = family.icon;
    p.timeTagMethod = family.timeTagMethod;
    p.useCheckSum = family.useCheckSum;
    p.port.connectionType = family.connectionType;
    if (family.networkPort > 0)
        p.port.networkPorts = { family.networkPort };
    p.port.networkOutputPortOffset = family.networkOutputPortOffset;
    p.port.networkFlags = family.networkFlags;
    if (family.serialBaudRate > 0)
        p.port.serialBaudRate = family.serialBaudRate;
    if (family.networkIp)
        p.port.networkIp = QString::fromLatin1(family.networkIp);
    p.deviceType = family.deviceType;
    p.detailedSettings = family.detailedSettings;
    p.setupWidget = family.setupWidget;
    p.onlineWidget = family.onlineWidget;
    return p;
}

} // namespace

PositioningDriver::PositioningDriver(PositioningDriverProfile profile)
    : ProfiledDriver(basics(profile))
    , m_profile(std::move(profile))
{ }

PositioningDriver::~PositioningDriver() = default;

QList<DriverSystemDef> PositioningDriver::getSystemDefinitions(const sDriverSettings &) const
{
    QList<DriverSystemDef> definitions;
    for (const PositioningDriverProfile::System &system : m_profile.systems) {
        definitions.append(systemDefinition(system));
    }
    return definitions;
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
    if (m_profile.makeWorker)
        runtime.worker = m_profile.makeWorker();
    if (m_profile.completeRuntime)
        m_profile.completeRuntime(runtime, settings);
    return runtime;
}
