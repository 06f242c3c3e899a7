#include "drivers/profile/ProfiledDriver.h"

#include <QCoreApplication>
#include <QIcon>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::OrvixShared::ExtraRawStream;
using Tvl::OrvixShared::ISetupWidget;
using Tvl::OrvixShared::OnlineWidget;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

ProfiledDriver::ProfiledDriver(DriverProfile profile)
    : m_profile(std::move(profile))
{
    // The plug-in's own resources, before anything asks for its icon or pages.
    if (m_profile.registerResources)
        m_profile.registerResources();
}

ProfiledDriver::~ProfiledDriver() = default;

QString ProfiledDriver::translated(const char *text) const
{
    return QCoreApplication::translate(m_profile.context, text);
}

QString ProfiledDriver::getDescription() const
{
    return translated(m_profile.description);
}

QString ProfiledDriver::getName() const
{
    return translated(m_profile.name);
}

QIcon ProfiledDriver::getIcon() const
{
    return m_profile.icon ? QIcon(QString::fromUtf8(m_profile.icon)) : QIcon();
}

sDriverSettings ProfiledDriver::getDefaultDeviceSettings() const
{
    if (m_profile.defaultSettings)
        return m_profile.defaultSettings();
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = m_profile.timeTagMethod;
    settings.framingMethod = 0;
    settings.useCheckSum = m_profile.useCheckSum;
    settings.recordAllRawData = false;
    if (m_profile.detailedSettings)
        settings.detailedSettings = m_profile.detailedSettings();
    return settings;
}

sPortProperties ProfiledDriver::getDefaultPortProperties() const
{
    return m_profile.port;
}

QList<DriverSystemDef> ProfiledDriver::getSystemDefinitions(const sDriverSettings &settings) const
{
    return m_profile.systems ? m_profile.systems(settings) : QList<DriverSystemDef>();
}

QList<ExtraRawStream> ProfiledDriver::getExtraRawStreams(const sDriverSettings &settings) const
{
    QList<ExtraRawStream> streams;
    if (m_profile.beamIntensityStream)
        streams = DriverInterface::getExtraRawStreams(settings);
    streams.append(m_profile.extraRawStreams);
    return streams;
}

int ProfiledDriver::getSupportedPortTypes() const
{
    return m_profile.supportedPortTypes;
}

int ProfiledDriver::getDeviceType() const
{
    return m_profile.deviceType;
}

DriverRuntime ProfiledDriver::createInstance(const sDriverSettings &settings) const
{
    return m_profile.runtime ? m_profile.runtime(settings) : DriverRuntime();
}

ISetupWidget *ProfiledDriver::createSetupWidget(
    int deviceId, sDriverSettings *settings, const SurveyConfiguration &configuration) const
{
    return m_profile.setupWidget ? m_profile.setupWidget(deviceId, settings, configuration)
                                 : nullptr;
}

OnlineWidget *ProfiledDriver::createOnlineWidget(const sDriverSettings &settings) const
{
    return m_profile.onlineWidget ? m_profile.onlineWidget(settings) : nullptr;
}
