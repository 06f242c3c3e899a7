#pragma once

#include "acquisition/drivers/DriverRuntime.h"
#include "acquisition/drivers/DriverSystemDef.h"
#include "acquisition/drivers/ExtraRawStream.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"

#include <QList>
#include <QVariantMap>
#include <QtGlobal>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::OrvixShared {
class ISetupWidget;
class OnlineWidget;
} // namespace Tvl::OrvixShared

// What makes one driver plug-in differ from another: its texts, icon, defaults and device
// type as values, and what it builds as functions. Texts are untranslated source texts of the
// context, translated when the driver answers. A function left null gives the interface's
// default (no systems, no run-time objects, no widgets).
struct DriverProfile
{
    using Settings = Tvl::SurveyConfig::Devices::sDriverSettings;
    using Systems = QList<Tvl::OrvixShared::DriverSystemDef> (*)(const Settings &settings);
    using Runtime = Tvl::OrvixShared::DriverRuntime (*)(const Settings &settings);
    using SetupWidget = Tvl::OrvixShared::ISetupWidget *(*)(int deviceId, Settings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    using OnlineWidget = Tvl::OrvixShared::OnlineWidget *(*)(const Settings &settings);

    // The translation context of the texts: the plug-in class's name.
    const char *context = nullptr;
    const char *name = nullptr;
    const char *description = nullptr;
    // Resource path of the icon; null for none. The resources are registered first.
    const char *icon = nullptr;
    void (*registerResources)() = nullptr;

    qint32 timeTagMethod = 2;
    qint32 useCheckSum = 0;
    // The driver's own settings of a new device.
    QVariantMap (*detailedSettings)() = nullptr;
    // Replaces the defaults above when set.
    Settings (*defaultSettings)() = nullptr;
    Tvl::SurveyConfig::Devices::sPortProperties port;
    qint32 deviceType = 0;
    // Connection-type bits; 0 lets the device-type flags decide.
    qint32 supportedPortTypes = 0;

    Systems systems = nullptr;
    // Raw streams beside the per-beam intensity stream, which a driver may go without.
    QList<Tvl::OrvixShared::ExtraRawStream> extraRawStreams;
    bool beamIntensityStream = true;
    Runtime runtime = nullptr;
    SetupWidget setupWidget = nullptr;
    OnlineWidget onlineWidget = nullptr;
};
