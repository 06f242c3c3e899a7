#pragma once

#include <QSettings>
#include <QString>
#include <QVariantMap>

namespace Tvl::MbeProc {

// Where the trajectory of raw processing comes from: the raw data (mode 0) or a file read with
// the reader options in the import settings.
class TrajectorySettings
{
public:
    virtual ~TrajectorySettings() = default;

    void reset() { *this = TrajectorySettings(); }
    // In the group "Trajectory" of the current group; false and nothing changed without "Mode".
    bool load(QSettings &settings);
    void save(QSettings &settings) const;
    // Mode 0, or the file exists.
    bool isValid() const;
    bool operator==(const TrajectorySettings &other) const;
    bool operator!=(const TrajectorySettings &other) const { return !(*this == other); }

    qint32 mode = 0;
    QString file;
    double referenceTime = 0.0;
    qint32 offsetId = 0;
    double offsetForward = 0.0;
    double offsetStarboard = 0.0;
    double offsetDown = 0.0;
    QVariantMap importSettings;
    double limitUpdateRate = 50.0;
    qint32 extraTransform = 0;
};

} // namespace Tvl::MbeProc
