#pragma once

#include <QString>
#include <QtGlobal>

class QSettings;

namespace Tvl::OrvixShared {

// How wing lines are created from the multibeam coverage (group "AutoLineCreationSetup").
struct AutoLineCreationSetup
{
    qint32 Direction = 90;
    qint32 PortSystemID = 0;
    qint32 StbdSystemID = 0;
    qint32 OverlapPercentage = 30;
    qint32 MaxVertexCount = 20;
    qint32 Smoothing = 0;
    bool AddRunInOut = false;
    double RunInOutLength = 10.0;
    bool AddTransitLine = false;
    double TransitTurnRadius = 10.0;
    double TransitExtension = 10.0;

    static AutoLineCreationSetup defaults() { return {}; }
    // False, with the defaults kept, when the group has no "Direction".
    bool load(QSettings &settings, const QString &group);
    void save(QSettings &settings, const QString &group) const;

    bool operator==(const AutoLineCreationSetup &other) const;
    bool operator!=(const AutoLineCreationSetup &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
