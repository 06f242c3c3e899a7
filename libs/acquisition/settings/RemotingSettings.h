#pragma once

#include <QString>
#include <QtGlobal>

class QSettings;

namespace Tvl::OrvixShared {

// Settings of the remote display link between two acquisition programs.
struct RemotingSettings
{
    static constexpr qint32 RoleNone = 0;
    static constexpr qint32 RoleServer = 1;
    static constexpr qint32 RoleClient = 2;
    // Rates are messages per second per data class; 0 sends nothing.
    static constexpr qint32 NoRateLimit = 2147483647;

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

    void reset();
    void load(QSettings &settings, const QString &group);
    void save(QSettings &settings, const QString &group) const;

    bool connectionDiffers(const RemotingSettings &other) const;
    bool rateLimitsDiffer(const RemotingSettings &other) const;

    bool operator==(const RemotingSettings &other) const;
    bool operator!=(const RemotingSettings &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
