#pragma once

#include "math/CRSDef.h"
#include "modules/targets/AisTargetList.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Tvl::Data {
class RawDataTarget;
}
namespace Tvl::Math {
class IGeoTransform;
}

// The one process-wide store of the AIS targets received: merges their dynamic and static
// reports, places them in the survey's projection with the antenna moved to the middle of
// the hull, drops silent ones and keeps the named ones in a cache file between runs.
// Every operation holds the store's (non-recursive) lock for its whole run.
class TargetAccess : public QObject
{
    Q_OBJECT

public:
    static constexpr int purgeInterval = 30; // seconds of data time
    static constexpr int maxAge = 1800; // seconds

    // Created on the first call; lives until the process ends.
    static TargetAccess &instance();

    // A store of its own, for tests; the clock gives the current time.
    explicit TargetAccess(std::function<double()> clock = {});
    ~TargetAccess() override;

    // Lock, iterate, copy, unlock.
    const AisTargetList &lockTargets();
    void unlockTargets();

    void setProjection(const Tvl::Math::CRSDef &crs);
    // Ignored while no projection is set.
    void update(const Tvl::Data::RawDataTarget &item);
    void resetDynamic();
    bool loadCache();
    bool saveCache();
    QString cachePath() const;
    // Tests point the cache elsewhere.
    void setCachePath(const QString &path);

private:
    void placeTarget(AisTarget &target);

    AisTargetList m_targets;
    std::shared_ptr<Tvl::Math::IGeoTransform> m_transform;
    bool m_purged = false;
    double m_lastPurge = 0.0;
    QString m_cachePath;
    std::function<double()> m_clock;
    QMutex m_mutex;
};
