#include "acquisition/settings/RemotingSettings.h"

#include "platform/secrets/SecretKeeper.h"
#include "util/SettingsFieldList.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <array>

namespace Tvl::OrvixShared {

namespace {

const QString keyLinkKey = QStringLiteral("LinkKey");
// The entry's name in the secret store.
const QString secretName = QStringLiteral("Remoting/LinkKey");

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
        l.add(QStringLiteral("ListenAddress"), &R::listenAddress)
            .add(QStringLiteral("LinkWithoutKey"), &R::linkWithoutKey);
        return l;
    }();
    return list;
}

} // namespace

void RemotingSettings::reset()
{
    *this = RemotingSettings();
}

Platform::SecretKeeper RemotingSettings::secretKeeperFor(const QSettings &settings)
{
    const QString folder = QFileInfo(settings.fileName()).absolutePath();
    return Platform::SecretKeeper(
        QStringLiteral("Tarvelin Orvix"), folder + QStringLiteral("/OrvixSecrets"));
}

void RemotingSettings::load(QSettings &settings, const QString &group)
{
    Platform::SecretKeeper keeper = secretKeeperFor(settings);
    QString message;
    load(settings, group, keeper, &message);
    if (!message.isEmpty())
        qWarning().noquote() << "Remote display link:" << message;
}

void RemotingSettings::save(QSettings &settings, const QString &group) const
{
    Platform::SecretKeeper keeper = secretKeeperFor(settings);
    QString message;
    save(settings, group, keeper, &message);
    if (!message.isEmpty())
        qWarning().noquote() << "Remote display link:" << message;
}

void RemotingSettings::load(
    QSettings &settings, const QString &group, Platform::SecretKeeper &keeper, QString *message)
{
    reset();
    settings.beginGroup(group);
    fields().load(settings, *this);
    const QString stored = settings.value(keyLinkKey).toString();
    settings.endGroup();
    if (!stored.isEmpty())
        keeper.resolve(stored, linkKey, message);
}

void RemotingSettings::save(QSettings &settings, const QString &group,
    Platform::SecretKeeper &keeper, QString *message) const
{
    settings.beginGroup(group);
    fields().save(settings, *this);
    // Without a key now or before, the secret store is left alone.
    const bool storedBefore = Platform::SecretKeeper::isReference(settings.value(keyLinkKey).toString());
    // A key that cannot be stored is dropped, never written in clear.
    settings.setValue(keyLinkKey,
        linkKey.isEmpty() && !storedBefore ? QString()
                                           : keeper.store(secretName, linkKey, message));
    settings.endGroup();
}

bool RemotingSettings::connectionDiffers(const RemotingSettings &other) const
{
    return role != other.role || ip != other.ip || port != other.port
        || listenAddress != other.listenAddress || linkKey != other.linkKey
        || linkWithoutKey != other.linkWithoutKey;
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
    return fields().equal(*this, other) && linkKey == other.linkKey;
}

} // namespace Tvl::OrvixShared
