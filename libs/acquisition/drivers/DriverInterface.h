#pragma once

#include "acquisition/drivers/DriverRuntime.h"
#include "acquisition/drivers/DriverSystemDef.h"
#include "acquisition/drivers/ExtraRawStream.h"
#include "acquisition/drivers/ISetupWidget.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QtPlugin>

namespace Tvl::OrvixShared {

// Widgets live in their own library; plain code only passes them on.
class OnlineWidget;

// The plug-in object of a driver file. Every operation is called in the GUI thread,
// any number of times, and every call hands back new objects that the caller owns;
// widgets, as widgets are, until the caller gives them a parent.
class DriverInterface
{
public:
    virtual ~DriverInterface();

    virtual QString getDescription() const = 0;
    virtual QString getName() const = 0;
    // Default: an empty icon.
    virtual QIcon getIcon() const;
    // Default: "0.0.0.0".
    virtual QString getVersion() const;
    virtual SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const = 0;
    virtual SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const = 0;
    virtual QList<DriverSystemDef> getSystemDefinitions(
        const SurveyConfig::Devices::sDriverSettings &settings) const = 0;
    // Default: the per-beam intensity stream alone.
    virtual QList<ExtraRawStream> getExtraRawStreams(
        const SurveyConfig::Devices::sDriverSettings &settings) const;
    // Connection-type bits of the port properties; 0 (the default) lets the
    // device-type flags decide.
    virtual int getSupportedPortTypes() const;
    // An OR of DeviceTypeFlags values (and bits nobody reads).
    virtual int getDeviceType() const = 0;
    virtual DriverRuntime createInstance(
        const SurveyConfig::Devices::sDriverSettings &settings) const = 0;
    // Already loaded from the arguments; default: none.
    virtual ISetupWidget *createSetupWidget(int deviceId,
        SurveyConfig::Devices::sDriverSettings *settings,
        const SurveyConfig::SurveyConfiguration &configuration) const;
    // Default: none.
    virtual OnlineWidget *createOnlineWidget(
        const SurveyConfig::Devices::sDriverSettings &settings) const;

protected:
    DriverInterface() = default;
    DriverInterface(const DriverInterface &) = default;
    DriverInterface &operator=(const DriverInterface &) = default;
};

} // namespace Tvl::OrvixShared

Q_DECLARE_INTERFACE(Tvl::OrvixShared::DriverInterface, "Tvl.Orvix.Driver.Interface")
