#pragma once

#include "drivers/profile/DriverProfile.h"

#include <memory>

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

// A runtime of the worker alone.
template <class Worker> Tvl::OrvixShared::DriverRuntime worker(const DriverProfile::Settings &)
{
    Tvl::OrvixShared::DriverRuntime runtime;
    runtime.worker = std::make_unique<Worker>();
    return runtime;
}

// A runtime of a packetizer and a decoder, each made with no arguments.
template <class Packetizer, class Decoder>
Tvl::OrvixShared::DriverRuntime decoding(const DriverProfile::Settings &)
{
    Tvl::OrvixShared::DriverRuntime runtime;
    runtime.packetizer = std::make_shared<Packetizer>();
    runtime.decoder = std::make_shared<Decoder>();
    return runtime;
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

// An online panel; the caller takes it over.
template <class Widget>
Tvl::OrvixShared::OnlineWidget *onlineWidget(const DriverProfile::Settings &)
{
    return std::make_unique<Widget>().release();
}

} // namespace DriverParts
