#pragma once

#include <QString>
#include <QtGlobal>

class QSettings;

namespace Tvl::Platform {
class SecretKeeper;
}

namespace Tvl::OrvixShared {

// Settings of the remote display link between two acquisition programs.
struct RemotingSettings
{
    static constexpr qint32 RoleNone = 0;
    static constexpr qint32 RoleServer = 1;
    static constexpr qint32 RoleClient = 2;
    // Rates are messages per second per data class; 0 sends nothing.
    static constexpr qint32 NoRateLimit = 2147483647;
    // The listen address that stands for every address of this computer.
    static constexpr const char *AllAddresses = "any";

    bool syncGridRequest = false;
    qint32 role = RoleNone;
    QString ip = QStringLiteral("127.0.0.1");
    qint32 port = 33333;
    qint32 compressionLevel = -1; // -1 default, 0 none, 2 low, 9 maximum
    bool useMaxRateLimitation = false;
    qint32 maxRateRawGeneral = NoRateLimit;
    qint32 maxRateRawEchosounder = NoRateLimit;
    qint32 maxRateRawLaser = NoRateLimit;
    qint32 maxRateResGeneral = NoRateLimit;
    qint32 maxRateResEchosounder = NoRateLimit;
    qint32 maxRateResLaser = NoRateLimit;
    qint32 maxRateResDredge = NoRateLimit;
    // Where the server listens: an address of this computer, or AllAddresses.
    QString listenAddress = QStringLiteral("127.0.0.1");
    // The key both ends prove they hold. Kept in the secret store; the settings file holds
    // only a reference to it.
    QString linkKey;
    // Without a key, link with any peer on the network instead of refusing.
    bool linkWithoutKey = false;

    void reset();
    // The key goes to and comes from the secret store beside the settings file.
    void load(QSettings &settings, const QString &group);
    void save(QSettings &settings, const QString &group) const;
    // The same with a given secret store; message tells why a key was not stored or read.
    void load(QSettings &settings, const QString &group, Platform::SecretKeeper &keeper,
        QString *message);
    void save(QSettings &settings, const QString &group, Platform::SecretKeeper &keeper,
        QString *message) const;
    // The secret store for the settings file.
    static Platform::SecretKeeper secretKeeperFor(const QSettings &settings);

    // Role, address, port, listen address or anything of the key.
    bool connectionDiffers(const RemotingSettings &other) const;
    bool rateLimitsDiffer(const RemotingSettings &other) const;

    bool operator==(const RemotingSettings &other) const;
    bool operator!=(const RemotingSettings &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
