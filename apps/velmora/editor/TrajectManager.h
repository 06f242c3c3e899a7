#pragma once

#include "data/traject/IO.h"
#include "data/traject/Trajectory.h"
#include "decode/heave/IDelayedHeaveReader.h"
#include "editor/EditAction.h"
#include "editor/SectionInfo.h"
#include "editor/SectionSettings.h"
#include "math/CRSDef.h"
#include "plots/SelectionSet.h"
#include "plots/SeriePointID.h"
#include "settings/FixOptions.h"
#include "traject/Anomaly.h"

#include <QObject>
#include <QString>

#include <memory>
#include <set>
#include <vector>

namespace Tvl::MbeProc {
class TrajectorySettings;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::Traject {
class AnomalyDetection;
class VTideSettings;
}
namespace Tvl::Util {
class IProgress;
}

// The trajectory editor's document: the trajectory in grid coordinates, its sections and the
// undo entries of the edits.
class TrajectManager : public QObject
{
    Q_OBJECT

public:
    enum ChangeFlag : uint
    {
        ChangedTrajectory = 1,
        ChangedVisibility = 2,
        ChangedData = 4,
        ChangedAnomalies = 8,
        ChangedAnomalyView = 16,
        ChangedAll = 4095
    };
    enum PlotKind
    {
        HeightPlot = 0,
        PlanPlot = 1
    };

    explicit TrajectManager(QObject *parent = nullptr);

    void clear();
    bool load(const QString &path, Tvl::Util::IProgress *progress);
    // Reads a trajectory of another format; with the extra transform set, a position it
    // could not move fails the import rather than staying in the other datum.
    bool importTrajectory(
        const Tvl::MbeProc::TrajectorySettings &settings, Tvl::Util::IProgress *progress);
    // Computes the trajectory again from raw files; the creator's result code. Neither marks
    // the document modified nor signals beyond the clearing.
    int createFromRawData(std::shared_ptr<Tvl::SurveyConfig::SurveyConfiguration> configuration,
        int vehicleId, const QStringList &rawFiles, const Tvl::Traject::VTideSettings &vtide,
        Tvl::Util::IProgress *progress);
    // An empty path saves to fileName(), unless that file was read incomplete. Written in
    // WGS-84; memory stays in grid coordinates.
    // False, with the reason in error when a write failed; the trajectory held stays.
    bool save(
        Tvl::Util::IProgress *progress, const QString &path = QString(), QString *error = nullptr);
    void recreateSections(Tvl::Util::IProgress *progress);
    void resetAll();
    void zeroPitchRollHeave();
    // Adds the offset to every position and motion time; not undoable, and the undo entries
    // of earlier edits keep the new times.
    void shiftTime(double seconds);
    bool calculateVirtualTide(
        const Tvl::Traject::VTideSettings &settings, Tvl::Util::IProgress *progress);
    void undo();
    QString undoText() const;
    bool canUndo() const { return !undoStack_.empty(); }
    void markModified(uint flags);

    void applyManualEdit(int plotKind, const sSelectionSet &request);
    // Adds each heave difference to the attitude record at its time; the number of positions
    // and how many of them no corrected attitude record stands for.
    std::pair<int, int> applyDelayedHeave(
        const std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample> &heave);

    // The length of the anomaly list afterwards.
    int detectAnomalies(const Tvl::Traject::AnomalyDetection &settings, Tvl::Util::IProgress *progress);
    // Indices into the anomaly list as it was before the first fix; true when all were fixed.
    bool autoFix(const std::set<int> &anomalyIndices, const FixOptions &options);
    bool fixAnomaly(int anomalyIndex, const FixOptions &options);
    void zoomToAnomaly(int anomalyIndex);
    // True when the flag changed; the caller reports the visibility change.
    bool setSectionVisible(int sectionIndex, bool visible);
    const Tvl::Traject::AnomalyCollection &anomalies() const { return anomalies_; }

    void setCrs(const Tvl::Math::CRSDef &crs) { crs_ = crs; }
    Tvl::Math::CRSDef crs() const { return crs_; }
    // The system the grid coordinates in memory are in.
    Tvl::Math::CRSDef gridCrs() const { return gridCrs_; }
    void setSectionSettings(const SectionSettings &settings) { sectionSettings_ = settings; }
    SectionSettings sectionSettings() const { return sectionSettings_; }

    QString fileName() const { return fileName_; }
    // What loading the document's file found against its header. When it is not complete
    // the file holds records the document lacks, and a save needs a path chosen for it.
    const Tvl::Traject::ReadCheck &loadCheck() const { return loadCheck_; }
    // Of the last load or import that failed: names the file and what was not read when the
    // reader told it (a file cut while read); empty otherwise.
    const QString &readError() const { return readError_; }
    // Of the last creation from raw data: one line per raw file that changed while it was read.
    const QStringList &createWarnings() const { return createWarnings_; }
    bool isModified() const { return modified_; }
    const Tvl::Traject::Trajectory &trajectory() const { return trajectory_; }
    const std::vector<SectionInfo> &sections() const { return sections_; }
    // The position a plot point shows; none for an invalid point or an index out of range.
    const Tvl::Traject::Position *positionForPoint(const Tvl::PEP::sSeriePointID *point) const;

signals:
    void onModified(uint changeFlags);

private:
    void buildSections(Tvl::Util::IProgress *progress);
    void takeSnapshot();
    void rebuildAnomalies();
    void recordUndo(int32_t kind, const QString &description);
    int editRange(int plotKind, int32_t mode, uint64_t first, uint64_t last);
    int interpolateRange(int plotKind, uint64_t first, uint64_t last);

    QString fileName_;
    Tvl::Traject::ReadCheck loadCheck_;
    QString readError_;
    QStringList createWarnings_;
    bool modified_ = false;
    Tvl::Traject::Trajectory trajectory_;
    std::vector<SectionInfo> sections_;
    Tvl::Traject::AnomalyCollection anomalies_;
    std::vector<std::shared_ptr<EditAction>> undoStack_;
    std::vector<Tvl::Traject::Position> snapshot_;
    SectionSettings sectionSettings_;
    Tvl::Math::CRSDef crs_;
    // The system the grid coordinates in memory belong to; a later setCrs must not change
    // how they are turned back into WGS-84.
    Tvl::Math::CRSDef gridCrs_;
};
