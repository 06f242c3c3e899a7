#pragma once

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/IDriverSource.h"

#include <QMap>

#include <memory>

// In-process drivers for the configuration helpers: each declares what a test
// gives it.
namespace FakeDrivers {

class FakeDriver : public Tvl::OrvixShared::DriverInterface
{
public:
    QString getDescription() const override { return QStringLiteral("Driver For Tests"); }
    QString getName() const override { return name; }
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override
    {
        return settings;
    }
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override
    {
        return port;
    }
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &deviceSettings) const override
    {
        // A device whose settings name an alternative list feeds those systems.
        if (deviceSettings.detailedSettings.value(QStringLiteral("Alternative")).toBool())
            return alternativeDefinitions;
        return definitions;
    }
    QList<Tvl::OrvixShared::ExtraRawStream> getExtraRawStreams(
        const Tvl::SurveyConfig::Devices::sDriverSettings &deviceSettings) const override
    {
        if (extraStreams.isEmpty())
            return DriverInterface::getExtraRawStreams(deviceSettings);
        return extraStreams;
    }
    int getDeviceType() const override { return 0; }
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &) const override
    {
        return {};
    }

    QString name = QStringLiteral("Fake");
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    Tvl::SurveyConfig::Devices::sPortProperties port;
    QList<Tvl::OrvixShared::DriverSystemDef> definitions;
    QList<Tvl::OrvixShared::DriverSystemDef> alternativeDefinitions;
    QList<Tvl::OrvixShared::ExtraRawStream> extraStreams;
};

class FakeDriverSource : public Tvl::OrvixShared::IDriverSource
{
public:
    // The driver answers the key until the source goes.
    FakeDriver &add(const QString &driverKey)
    {
        auto &slot = m_drivers[driverKey];
        slot = std::make_shared<FakeDriver>();
        return *slot;
    }

    const Tvl::OrvixShared::DriverInterface *findDriver(const QString &driverKey) const override
    {
        const auto found = m_drivers.constFind(driverKey);
        return found == m_drivers.constEnd() ? nullptr : found.value().get();
    }

private:
    QMap<QString, std::shared_ptr<FakeDriver>> m_drivers;
};

inline Tvl::OrvixShared::DriverSystemDef definition(qint32 kind, const QString &name,
    quint64 flags = 0, qint32 channelMode = Tvl::OrvixShared::DriverSystemDef::NoChannels,
    const QList<Tvl::OrvixShared::DriverSystemDef::Channel> &channels = {},
    const QList<Tvl::OrvixShared::DriverSystemDef::Observation> &observations = {})
{
    Tvl::OrvixShared::DriverSystemDef result;
    result.systemKind = kind;
    result.name = name;
    result.flags = flags;
    result.channelMode = channelMode;
    result.channels = channels;
    result.observations = observations;
    return result;
}

} // namespace FakeDrivers
