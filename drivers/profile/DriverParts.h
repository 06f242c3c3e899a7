#pragma once

#include "drivers/profile/DriverProfile.h"

#include "acquisition/drivers/OutputDriverDefaults.h"

#include <memory>
#include <type_traits>

// Builders of a profile's functions for the common cases; the widget templates are instantiated
// in the plug-in, which links the widgets.
namespace DriverParts {

// A system of the driver, without channels or observations.
inline Tvl::OrvixShared::DriverSystemDef system(
    const QString &name, qint32 kind, bool primary, quint64 flags)
{
    Tvl::OrvixShared::DriverSystemDef definition;
    definition.name = name;
    definition.systemKind = kind;
    definition.primary = primary;
    definition.flags = flags;
    return definition;
}

// A network port on the acquisition computer itself.
inline Tvl::SurveyConfig::Devices::sPortProperties localPort(qint32 connectionType, qint32 port)
{
    Tvl::SurveyConfig::Devices::sPortProperties properties;
    properties.connectionType = connectionType;
    properties.networkIp = QStringLiteral("127.0.0.1");
    properties.networkPorts = { port };
    return properties;
}

// A factory of a run-time object of the given base.
template <class Base, class Made> std::unique_ptr<Base> made()
{
    return std::make_unique<Made>();
}

// A runtime of the worker alone.
template <class Worker> Tvl::OrvixShared::DriverRuntime worker(const DriverProfile::Settings &)
{
    Tvl::OrvixShared::DriverRuntime runtime;
    runtime.worker = std::make_unique<Worker>();
    return runtime;
}

// A runtime of a packetizer and a decoder; the decoder is made with no arguments, the
// packetizer with the given ones.
template <class Packetizer, class Decoder, auto... packetizerArguments>
Tvl::OrvixShared::DriverRuntime decoding(const DriverProfile::Settings &)
{
    Tvl::OrvixShared::DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Packetizer>(packetizerArguments...);
    runtime.decoder = std::make_shared<Decoder>();
    return runtime;
}

// A runtime of a device the driver asks for its data: the decoder, the port control that
// writes the requests, the worker that paces them and, unless void, the packetizer; each is
// made with no arguments.
template <class Packetizer, class Decoder, class Control, class Worker>
Tvl::OrvixShared::DriverRuntime requested(const DriverProfile::Settings &)
{
    Tvl::OrvixShared::DriverRuntime runtime;
    if constexpr (!std::is_void_v<Packetizer>)
        runtime.packetizer = std::make_shared<Packetizer>();
    runtime.decoder = std::make_shared<Decoder>();
    runtime.portControl = std::make_shared<Control>();
    runtime.worker = std::make_unique<Worker>();
    return runtime;
}

// A vendor kit's port with the worker that drives it through the kit, for a profile's
// completion of the run-time objects.
template <class Port, class Worker, auto kitOf>
void kitSession(Tvl::OrvixShared::DriverRuntime &runtime, const DriverProfile::Settings &)
{
    auto &kit = kitOf();
    auto port = std::make_shared<Port>(kit);
    runtime.worker = std::make_unique<Worker>(port.get(), kit);
    runtime.port = port;
}

// A set-up page already loaded from the arguments; the caller takes it over.
template <class Widget>
Tvl::OrvixShared::ISetupWidget *setupWidget(int deviceId, DriverProfile::Settings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    auto widget = std::make_unique<Widget>();
    widget->load(deviceId, settings, configuration);
    return widget.release();
}

inline void noPreparation() { }

// An online panel, made once the given preparation (the plug-in's resources, say) has run;
// the caller takes it over.
template <class Widget, void (*prepare)() = &noPreparation>
Tvl::OrvixShared::OnlineWidget *onlineWidget(const DriverProfile::Settings &)
{
    prepare();
    return std::make_unique<Widget>().release();
}

// A driver that sends to a UDP port with the output defaults, run by its worker, with its
// set-up page and online panel.
template <class Worker, class Setup, class Online>
void outputDriver(DriverProfile &profile, qint32 udpPort, qint32 deviceType)
{
    profile.defaultSettings = &Tvl::OrvixShared::OutputDriverDefaults::deviceSettings;
    profile.port = Tvl::OrvixShared::OutputDriverDefaults::udpPort(udpPort);
    profile.deviceType = deviceType;
    profile.runtime = &worker<Worker>;
    profile.setupWidget = &setupWidget<Setup>;
    profile.onlineWidget = &onlineWidget<Online>;
}

} // namespace DriverParts
