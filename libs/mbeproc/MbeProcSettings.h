#pragma once

#include "mbeproc/SVPSettings.h"
#include "mbeproc/TrajectorySettings.h"

#include <QSettings>
#include <QString>
#include <QVariantMap>

namespace Tvl::MbeProc {

// How raw files become result files when they are added to a project. Kept in the group
// "MbeProcSettings"; handed to the raw-data plug-in as a flat map of the same keys.
class MbeProcSettings
{
public:
    virtual ~MbeProcSettings() = default;

    void reset() { *this = MbeProcSettings(); }
    // False and nothing changed when the group has no "UseOneCore"; missing keys keep the
    // current values.
    bool load(QSettings &settings);
    void save(QSettings &settings) const;
    // Every key below "MbeProcSettings", its path relative to that group ("SVP/Source").
    QVariantMap toVariantMap() const;
    bool fromVariantMap(const QVariantMap &map);
    // A time-stamped "RawProcessingLog" text file in the folder.
    void setLogFolder(const QString &folder);
    bool operator==(const MbeProcSettings &other) const;
    bool operator!=(const MbeProcSettings &other) const { return !(*this == other); }

    bool useOneCore = false;
    bool mergeExistingEdits = false;
    bool usePrefix = false;
    QString prefix;
    bool setClassification = false;
    qint32 classification = 0;
    QString logFile;
    bool copyRawFiles = false;
    QString outputFolder;
    qint32 splitResultSizeMB = 0;
    QString configFile;
    TrajectorySettings trajectory;
    SVPSettings soundVelocity;
};

} // namespace Tvl::MbeProc
