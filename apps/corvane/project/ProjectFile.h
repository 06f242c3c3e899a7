#pragma once

#include "project/Adjust.h"
#include "project/CalibrationResult.h"
#include "project/CombiCreatorSettings.h"
#include "project/DisplaySettings.h"
#include "project/RawDataFilterSettings.h"
#include "project/ResultDataFilterSettings.h"

#include "math/Rect2D.h"
#include "math/RotationDef.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

// The contents of a calibration project file (Qt INI; an older text form is still read).
// Paths are kept with "/".
struct ProjectFile
{
    struct RawFile
    {
        QString path;
        bool enabled = true;
    };

    std::vector<RawFile> rawFiles;
    QString svpFile;
    QString setupFile;
    QString projectFolder;
    QString projectFilePath;
    // 0 SVP file, 1 profiles inside the raw files, 2 straight profile from the surface velocity.
    int32_t svpSource = 0;
    QString trajectoryFile;
    double trajectoryRefTime = 0.0;
    bool overruleMbeModel = false;
    int32_t mbeManufacturer = 1000;
    int32_t mbeModel = 1001;
    // True: laser data dropped while reading (multibeam project); false: multibeam dropped.
    bool blockAllLaserData = true;
    // Not stored.
    Tvl::Math::Rect2D area;
    bool blockRange = true;
    double blockRangeMin = 1.0;
    double blockRangeMax = 500.0;
    CombiCreatorSettings combiCreatorSettings;
    RawDataFilterSettings rawDataFilterSettings;
    ResultDataFilterSettings resultDataFilterSettings;
    DisplaySettings displaySettings;
    Adjust adjust;
    // Valid once the project was calibrated.
    QDateTime lastCalibrationTime;
    int32_t projectOpenedCounter = 0;
    std::map<int32_t, Tvl::Math::sRotationDef> transducerResults;
    std::map<int32_t, std::vector<sCalibrationResult>> calibrationHistory;

    // Set for a file that could not be read whole nor copied aside: it is never written over.
    bool keptAsItIs = false;

    void reset() { *this = ProjectFile(); }
    // True when at least one raw file is listed. For an INI file some of whose entries could not
    // be read (a broken line, an entry its count promises), damage says which; the rest is read.
    bool load(const QString &path, bool rebase, QString *damage = nullptr);
    // True only when every key reached the file; else the file is as it was and error tells why.
    bool save(const QString &path, QString *error = nullptr) const;
    // False without an error for a project file that is not there to be written, or is kept as
    // it is.
    bool saveIfWritable(QString *error = nullptr) const;
    // Legacy text project; true when it lists at least one entry.
    bool importLegacy(const QString &path);
    void rebaseToFolder(const QString &folder);
    void resetResults();
    void setTransducerResult(int32_t transducerId, const Tvl::Math::sRotationDef &angles);
    std::vector<sCalibrationResult> &calibrationHistoryOf(int32_t transducerId);
    // Saves the file when it is writable; false, with "path: reason" in error when the save
    // failed (nothing for a missing or read-only file).
    bool setMultibeamModel(int32_t manufacturer, int32_t model, bool overrule,
        QString *error = nullptr);
    void addRawFile(const QString &path);
    void setSvpFile(const QString &path) { svpFile = path; }
    void setRawFiles(const QStringList &paths);
    int rawFileCount() const { return static_cast<int>(rawFiles.size()); }
    bool rawFileEnabled(int index) const;
    void setRawFileEnabled(int index, bool enabled);
    QString baseName() const;
    QStringList inputFiles() const;
};

// Copies the inputs of the project into its folder; existing files there stay. False when the
// project file cannot be read. Each copy that failed adds "target: reason" to failures; no part
// of it is left in the folder.
bool copyProjectInputFiles(const QString &projectFilePath, Tvl::Util::IProgress *progress,
    QStringList *failures = nullptr);
