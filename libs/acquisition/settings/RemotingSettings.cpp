#include "acquisition/settings/RemotingSettings.h"

#include <QSettings>

#include <array>

namespace Tvl::OrvixShared {

namespace {

using RateMember = qint32 RemotingSettings::*;

struct RateKey
{
    const char *key;
    RateMember member;
};

const std::array<RateKey, 7> rateKeys = { {
    { "MaxUpdateRateRawGeneral", &RemotingSettings::maxRateRawGeneral },
    { "MaxUpdateRateRawEchosounder", &RemotingSettings::maxRateRawEchosounder },
    { "MaxUpdateRateRawLaser", &RemotingSettings::maxRateRawLaser },
    { "MaxUpdateRateResGeneral", &RemotingSettings::maxRateResGeneral },
    { "MaxUpdateRateResEchosounder", &RemotingSettings::maxRateResEchosounder },
    { "MaxUpdateRateResLaser", &RemotingSettings::maxRateResLaser },
    { "MaxUpdateRateResDredge", &RemotingSettings::maxRateResDredge },
} };

} // namespace

void RemotingSettings::reset()
{
    *this = RemotingSettings();
}

void RemotingSettings::load(QSettings &settings, const QString &group)
{
    reset();
    settings.beginGroup(group);
    syncGridRequest = settings.value(QStringLiteral("SyncGridRequest"), syncGridRequest).toBool();
    role = settings.value(QStringLiteral("Role"), role).toInt();
    ip = settings.value(QStringLiteral("IP"), ip).toString();
    port = settings.value(QStringLiteral("PortNumber"), port).toInt();
    compressionLevel
        = settings.value(QStringLiteral("MessageCompressionLevel"), compressionLevel).toInt();
    useMaxRateLimitation
        = settings.value(QStringLiteral("UseMaxRateLimitation"), useMaxRateLimitation).toBool();
    for (const RateKey &rate : rateKeys) {
        qint32 &member = this->*rate.member;
        member = settings.value(QLatin1String(rate.key), member).toInt();
    }
    settings.endGroup();
}

void RemotingSettings::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Role"), role);
    settings.setValue(QStringLiteral("IP"), ip);
    settings.setValue(QStringLiteral("PortNumber"), port);
    settings.setValue(QStringLiteral("SyncGridRequest"), syncGridRequest);
    settings.setValue(QStringLiteral("MessageCompressionLevel"), compressionLevel);
    settings.setValue(QStringLiteral("UseMaxRateLimitation"), useMaxRateLimitation);
    for (const RateKey &rate : rateKeys)
        settings.setValue(QLatin1String(rate.key), this->*rate.member);
    settings.endGroup();
}

bool RemotingSettings::connectionDiffers(const RemotingSettings &other) const
{
    return role != other.role || ip != other.ip || port != other.port;
}

bool RemotingSettings::rateLimitsDiffer(const RemotingSettings &other) const
{
    if (useMaxRateLimitation != other.useMaxRateLimitation)
        return true;
    for (const RateKey &rate : rateKeys) {
        if (this->*rate.member != other.*rate.member)
            return true;
    }
    return false;
}

bool RemotingSettings::operator==(const RemotingSettings &other) const
{
    return syncGridRequest == other.syncGridRequest && !connectionDiffers(other)
        && compressionLevel == other.compressionLevel && !rateLimitsDiffer(other);
}

} // namespace Tvl::OrvixShared
