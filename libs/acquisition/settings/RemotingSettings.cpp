#include "acquisition/settings/RemotingSettings.h"

#include "util/SettingsFieldList.h"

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

const Util::SettingsFieldList<RemotingSettings> &fields()
{
    using R = RemotingSettings;
    static const auto list = [] {
        Util::SettingsFieldList<R> l;
        l.add(QStringLiteral("Role"), &R::role)
            .add(QStringLiteral("IP"), &R::ip)
            .add(QStringLiteral("PortNumber"), &R::port)
            .add(QStringLiteral("SyncGridRequest"), &R::syncGridRequest)
            .add(QStringLiteral("MessageCompressionLevel"), &R::compressionLevel)
            .add(QStringLiteral("UseMaxRateLimitation"), &R::useMaxRateLimitation);
        for (const RateKey &rate : rateKeys)
            l.add(QLatin1String(rate.key), rate.member);
        return l;
    }();
    return list;
}

} // namespace

void RemotingSettings::reset()
{
    *this = RemotingSettings();
}

void RemotingSettings::load(QSettings &settings, const QString &group)
{
    reset();
    settings.beginGroup(group);
    fields().load(settings, *this);
    settings.endGroup();
}

void RemotingSettings::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    fields().save(settings, *this);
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
    return fields().equal(*this, other);
}

} // namespace Tvl::OrvixShared
