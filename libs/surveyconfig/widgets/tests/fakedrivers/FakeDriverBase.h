#pragma once

#include "acquisition/drivers/DriverInterface.h"

// What every fake driver of the editor tests shares: a serial default port, plain default
// settings and no run-time objects.
class FakeDriverBase : public Tvl::OrvixShared::DriverInterface
{
public:
    QString getDescription() const override { return QStringLiteral("Driver for editor tests"); }
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override
    {
        return {};
    }
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override
    {
        Tvl::SurveyConfig::Devices::sPortProperties port;
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
        return port;
    }
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &) const override
    {
        return {};
    }
};
