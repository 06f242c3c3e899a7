/*
 * Owns the open trajectory together with what is derived from it, the sections and anomalies, and
 * runs the operations that load, edit, check, fix and save it. Loading converts the positions to
 * grid coordinates and cuts the sections; saving converts a copy back to WGS-84. An undoable edit
 * follows a fixed order: takeSnapshot, change the positions, recordUndo, then onModified so that
 * the views follow. Edits move positions through the shifts dx, dy and dz and leave the measured
 * x, y and z alone.
 */
#include "editor/TrajectManager.h"

#include "data/traject/HeaveSeries.h"
#include "mbeproc/TrajectorySettings.h"
#include "traject/Creator.h"
#include "traject/ITRFtoETRS89Transform.h"
#include "util/ProgressDummy.h"
#include "traject/TrajectorySource.h"

#include "editor/AnomalyFixer.h"
#include "editor/SectionBuilder.h"
#include "geodesy/GeoTransform.h"
#include "math/ScalarMath.h"
#include "traject/AnomalyDetection.h"
#include "traject/VTideCalculator.h"
#include "util/IProgress.h"

#include <QDateTime>

#include <algorithm>
#include <cfloat>
#include <limits>

using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;

namespace {

constexpr quint32 FlagVirtualTide = Tvl::Traject::VTideCalculator::FlagVirtualTide;

void setText(Tvl::Util::IProgress *progress, const QString &text)
{
    if (progress != nullptr)
        progress->setText(text);
}

// Compares exactly, without a tolerance, so even the smallest change of a shift puts the record
// into the undo entry.
bool samePosition(const Position &a, const Position &b)
{
    return a.fileNumber == b.fileNumber && a.section == b.section && a.quality == b.quality
        && a.rejectCode == b.rejectCode && a.flags == b.flags && a.time == b.time && a.x == b.x
        && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.z == b.z && a.dz == b.dz
        && a.secondHeight == b.secondHeight && a.extra1 == b.extra1 && a.extra2 == b.extra2
        && a.extra3 == b.extra3 && a.extra4 == b.extra4 && a.extra5 == b.extra5
        && a.sigmaX == b.sigmaX && a.sigmaY == b.sigmaY && a.sigmaZ == b.sigmaZ;
}

// Writes back what the undoable operations change: rejection, accept and edit flags and the
// shifts. Time offsets and virtual-tide runs have no undo entry of their own, so an undo must
// keep the times and virtual-tide values they left.
void restoreEdit(Position &current, const Position &old)
{
    current.rejectCode = old.rejectCode;
    // The virtual-tide bit comes from the current record and all other bits from the old one. If
    // the tide was calculated after the edit, undoing the edit keeps the bit set.
    current.flags = (old.flags & ~FlagVirtualTide) | (current.flags & FlagVirtualTide);
    current.dx = old.dx;
    current.dy = old.dy;
    current.dz = old.dz;
}

// True for the first or last position of a block, where the neighbour beyond may belong to another
// recording.
bool isBlockBorder(const Position &p)
{
    return (p.flags & (Position::FlagSectionStart | Position::FlagSectionEnd)) != 0;
}

} // namespace

TrajectManager::TrajectManager(QObject *parent)
    : QObject(parent)
{ }

// Leaves readError_ alone, so a caller that clears after a failure can still report the reason.
void TrajectManager::clear()
{
    modified_ = false;
    fileName_.clear();
    loadCheck_ = Tvl::Traject::ReadCheck();
    trajectory_.clear();
    sections_.clear();
    anomalies_.clear();
    undoStack_.clear();
    snapshot_.clear();
    emit onModified(ChangedTrajectory);
}

// A failure at any stage leaves an empty manager, not the previous trajectory. After a false
// result, an empty readError_ means that the file was read but its coordinates could not be
// converted.
bool TrajectManager::load(const QString &path, Tvl::Util::IProgress *progress)
{
    trajectory_.clear();
    Tvl::Traject::ReadCheck check;
    QString error;
    if (!Tvl::Traject::IO::readFile(path, trajectory_, &check, nullptr, &error)) {
        clear();
        readError_ = error;
        return false;
    }
    readError_.clear();
    undoStack_.clear();
    modified_ = false;
    fileName_ = path;
    loadCheck_ = check;
    buildSections(progress);
    // buildSections returns nothing; positions without sections are its sign of failure. A
    // trajectory without positions has no sections either and counts as loaded.
    if (!sections_.empty() || trajectory_.positions.empty()) {
        emit onModified(ChangedTrajectory);
        return true;
    }
    // The positions could not be brought into grid coordinates.
    clear();
    return false;
}

bool TrajectManager::importTrajectory(
    const Tvl::MbeProc::TrajectorySettings &settings, Tvl::Util::IProgress *progress)
{
    clear();
    Tvl::Traject::TrajectorySource source(settings.file, true, settings.referenceTime,
        settings.limitUpdateRate, settings.importSettings);
    readError_.clear();
    if (!source.io || !source.valid || !source.io->read(trajectory_, 0.0, 0.0, progress)) {
        // What a cut file held up to the cut is not taken as its trajectory.
        const QString error = source.io ? source.io->readError() : QString();
        clear();
        readError_ = error;
        return false;
    }
    source.io->close();
    // This has to come before buildSections, which turns geographic coordinates into grid ones;
    // afterwards the condition on the state would no longer hold.
    if (settings.extraTransform != 0
        && trajectory_.coordinateState == Trajectory::StateGeographic) {
        if (progress)
            progress->setText(tr("Applying Extra Transform..."));
        Tvl::Traject::ITRFtoETRS89Transform transform;
        int failed = 0;
        trajectory_.applyTransform(transform, progress, 0, &failed);
        // A single position that cannot be transformed discards the import, since the track would
        // otherwise mix two reference systems.
        if (failed > 0) {
            clear();
            return false;
        }
    }
    buildSections(progress);
    if (sections_.empty() && !trajectory_.positions.empty()) {
        clear();
        return false;
    }
    // An imported trajectory has no file of its own yet: clear() emptied fileName_, so the first
    // save needs a path.
    modified_ = true;
    emit onModified(ChangedTrajectory);
    return true;
}

// Returns the creator's code unchanged, and the read errors are kept in createWarnings_ whether or
// not it succeeded.
int TrajectManager::createFromRawData(
    std::shared_ptr<Tvl::SurveyConfig::SurveyConfiguration> configuration, int vehicleId,
    const QStringList &rawFiles, const Tvl::Traject::VTideSettings &vtide,
    Tvl::Util::IProgress *progress)
{
    clear();
    Tvl::Util::ProgressDummy quiet;
    Tvl::Traject::Creator creator(std::move(configuration), rawFiles, vehicleId);
    creator.vtideSettings = vtide;
    // The creator is handed a dummy when the caller has no progress display, so it never receives
    // a null pointer.
    const int code = creator.create(trajectory_, progress ? progress : &quiet);
    createWarnings_ = creator.readErrors();
    // The creator delivers grid coordinates of the configuration's system.
    if (code == Tvl::Traject::Creator::Created)
        gridCrs_ = trajectory_.crs;
    buildSections(progress);
    return code;
}

// Without a path it writes to the current file. An incompletely read trajectory can still be saved
// under an explicitly given path. On failure the modified mark and file name stay as they were.
bool TrajectManager::save(Tvl::Util::IProgress *progress, const QString &path, QString *error)
{
    const QString target = path.isEmpty() ? fileName_ : path;
    // Saving over a file that was read incomplete would lose its other records.
    if (target.isEmpty() || (path.isEmpty() && !loadCheck_.isComplete()))
        return false;
    bool written = false;
    if (trajectory_.coordinateState == Trajectory::StateProjected) {
        setText(progress, tr("Transforming to WGS-84"));
        // The conversion works on a copy so that the open trajectory, its sections and its plots
        // stay in grid coordinates. This needs memory for a second full trajectory while saving.
        Trajectory copy = trajectory_;
        // gridCrs_ is the system the positions are in now. It can differ from crs_, for instance
        // after createFromRawData, and converting back with the wrong one would displace the
        // track.
        Tvl::GDALWrapper::GeoTransform transform(Tvl::Math::CRSDef::wgs84(), gridCrs_);
        // A cancelled or failed conversion is never written.
        if (!copy.toGeographic(transform, progress)
            || copy.coordinateState != Trajectory::StateGeographic)
            return false;
        copy.crs = Tvl::Math::CRSDef::wgs84();
        written = copy.saveToFile(target, error);
    } else {
        written = trajectory_.saveToFile(target, error);
    }
    if (!written)
        return false;
    modified_ = false;
    fileName_ = target;
    // The file now holds exactly what is in memory, so later saves without a path are allowed
    // again.
    loadCheck_ = Tvl::Traject::ReadCheck();
    emit onModified(ChangedTrajectory);
    return true;
}

// The new sections start with only the first one visible, whatever was shown before.
void TrajectManager::recreateSections(Tvl::Util::IProgress *progress)
{
    buildSections(progress);
    emit onModified(ChangedTrajectory);
}

// Converts to the grid if needed, cuts the sections and collects the anomalies. If the conversion
// fails it returns with no sections, which load and importTrajectory test for. Positions already
// in the grid are not converted again, so calling it repeatedly only cuts anew.
void TrajectManager::buildSections(Tvl::Util::IProgress *progress)
{
    sections_.clear();
    if (trajectory_.positions.empty())
        return;
    if (trajectory_.coordinateState != Trajectory::StateProjected) {
        setText(progress, tr("Transforming coordinates..."));
        Tvl::GDALWrapper::GeoTransform transform(Tvl::Math::CRSDef::wgs84(), crs_);
        if (!trajectory_.toGrid(transform, progress)
            || trajectory_.coordinateState != Trajectory::StateProjected)
            return;
        // Records the system actually used, because save needs it to convert back.
        gridCrs_ = crs_;
    }
    setText(progress, tr("Creating Sections..."));
    sections_ = SectionBuilder::build(trajectory_, sectionSettings_);
    rebuildAnomalies();
}

void TrajectManager::rebuildAnomalies()
{
    anomalies_ = Tvl::Traject::AnomalyCollection(trajectory_);
}

// Copies all positions and must run before the first change of an operation, or recordUndo finds
// nothing to store.
void TrajectManager::takeSnapshot()
{
    snapshot_ = trajectory_.positions;
}

// Compares the snapshot with the current positions and keeps only the records that differ:
// changing 3 of 10000 positions stores 3 old records and their indices. Nothing is pushed if no
// record differs or if the number of positions has changed, because indices would then no longer
// match.
void TrajectManager::recordUndo(int32_t kind, const QString &description)
{
    auto action = std::make_shared<EditAction>();
    action->kind = kind;
    action->time = QDateTime::currentDateTimeUtc();
    action->description = description;
    action->positionCount = trajectory_.positions.size();
    if (snapshot_.size() == trajectory_.positions.size()) {
        for (size_t i = 0; i < snapshot_.size(); ++i) {
            if (!samePosition(snapshot_[i], trajectory_.positions[i])) {
                action->oldRecords.push_back(snapshot_[i]);
                action->indices.push_back(static_cast<int64_t>(i));
            }
        }
    }
    if (!action->oldRecords.empty())
        undoStack_.push_back(action);
    snapshot_.clear();
}

// Takes the newest entry off the stack even if its position count no longer fits; such an entry is
// dropped without writing. The anomalies are rebuilt because they are derived from the positions
// just restored.
void TrajectManager::undo()
{
    if (undoStack_.empty())
        return;
    const std::shared_ptr<EditAction> action = undoStack_.back();
    undoStack_.pop_back();
    // An entry recorded before the number of positions changed addresses other records.
    if (action->positionCount == trajectory_.positions.size()) {
        for (size_t i = 0; i < action->indices.size(); ++i)
            restoreEdit(trajectory_.positions[static_cast<size_t>(action->indices[i])],
                action->oldRecords[i]);
    }
    rebuildAnomalies();
    modified_ = true;
    emit onModified(ChangedAll);
}

// An empty text means that there is nothing to undo.
QString TrajectManager::undoText() const
{
    return undoStack_.empty() ? QString() : undoStack_.back()->description;
}

void TrajectManager::markModified(uint flags)
{
    modified_ = true;
    emit onModified(flags);
}

void TrajectManager::resetAll()
{
    if (trajectory_.positions.empty())
        return;
    takeSnapshot();
    anomalies_.clear();
    const size_t before = trajectory_.positions.size();
    trajectory_.resetEdits();
    // If the reset changed the number of positions, this stores no entry, as the snapshot then has
    // another size, and the reset cannot be undone.
    recordUndo(5, tr("Reset All"));
    // Entries below this one address the old position list.
    if (trajectory_.positions.size() != before) {
        undoStack_.erase(std::remove_if(undoStack_.begin(), undoStack_.end(),
                             [this](const std::shared_ptr<EditAction> &a) {
                                 return a->positionCount != trajectory_.positions.size();
                             }),
            undoStack_.end());
    }
    modified_ = true;
    emit onModified(ChangedAll);
}

// Undo entries hold positions and not motion records, so undo() cannot bring these values back.
void TrajectManager::zeroPitchRollHeave()
{
    if (trajectory_.motions.empty())
        return;
    trajectory_.clearMotionValues(true, true, true, false);
    modified_ = true;
    emit onModified(ChangedAll);
}

// Takes no snapshot, and restoreEdit never writes times, so undoing an earlier edit keeps this
// shift.
void TrajectManager::shiftTime(double seconds)
{
    trajectory_.shiftTime(seconds);
    markModified(ChangedAll);
}

// On failure it neither sets the modified mark nor signals.
bool TrajectManager::calculateVirtualTide(
    const Tvl::Traject::VTideSettings &settings, Tvl::Util::IProgress *progress)
{
    Tvl::Traject::VTideCalculator calculator(settings);
    if (!calculator.calculate(trajectory_, progress))
        return false;
    modified_ = true;
    emit onModified(ChangedData);
    return true;
}

// Applies one edit mode to all selected ranges and records them as a single undo step. Both ends
// of a range are included.
void TrajectManager::applyManualEdit(int plotKind, const sSelectionSet &request)
{
    takeSnapshot();
    const int64_t n = static_cast<int64_t>(trajectory_.positions.size());
    int changed = 0;
    for (const auto &range : request.ranges) {
        // A range that does not fit is skipped whole and not clipped: with 100 positions, 90 to
        // 100 is ignored because the last valid index is 99.
        if (range.first < 0 || range.second < range.first || range.second >= n)
            continue;
        changed += editRange(plotKind, request.mode, static_cast<uint64_t>(range.first),
            static_cast<uint64_t>(range.second));
    }
    if (changed <= 0) {
        snapshot_.clear();
        return;
    }
    recordUndo(plotKind == PlanPlot ? 1 : 2, tr("Manual Edit"));
    rebuildAnomalies();
    modified_ = true;
    emit onModified(ChangedData);
}

// Returns how many positions were handled, where 0 tells applyManualEdit to drop its snapshot. The
// caller guarantees that first <= last and that both are valid indices.
int TrajectManager::editRange(int plotKind, int32_t mode, uint64_t first, uint64_t last)
{
    auto &pos = trajectory_.positions;
    int changed = 0;
    switch (mode) {
    case sSelectionSet::Reject:
        for (uint64_t i = first; i <= last; ++i) {
            Position &p = pos[i];
            if (p.isUsable()) {
                // Only one bit is added, so reject reasons already present survive. The accepted
                // flag has to go, or a later Accept would skip the position.
                p.rejectCode = static_cast<qint16>(p.rejectCode | 0x01);
                p.flags &= ~Position::FlagAccepted;
                ++changed;
            }
        }
        break;
    case sSelectionSet::Accept:
        for (uint64_t i = first; i <= last; ++i) {
            Position &p = pos[i];
            if ((p.flags & Position::FlagAccepted) != 0)
                continue;
            p.flags |= Position::FlagAccepted;
            // The reject code itself stays. Only a rejected position loses its shift, and only in
            // the plane being edited: in the plan plot dx and dy become 0 while dz is kept.
            if (p.rejectCode != 0) {
                if (plotKind == PlanPlot) {
                    p.dx = 0.0;
                    p.dy = 0.0;
                } else {
                    p.dz = 0.0f;
                }
            }
            ++changed;
        }
        break;
    case sSelectionSet::Interpolate:
        changed = interpolateRange(plotKind, first, last);
        break;
    case sSelectionSet::Waterline:
        if (plotKind != HeightPlot)
            break;
        for (uint64_t i = first; i <= last; ++i) {
            Position &p = pos[i];
            if ((p.flags & FlagVirtualTide) != 0) {
                // Makes z + dz equal to the sum of the three extra values. With z = 10 and extras
                // 2, 3 and 4, dz becomes -1. Without the virtual-tide flag the shift is just
                // removed.
                p.dz = (p.extra1 + p.extra2 + p.extra3) - p.z;
                p.flags |= Position::FlagEditedOther;
            } else {
                p.dz = 0.0f;
            }
            ++changed;
        }
        break;
    default:
        break;
    }
    return changed;
}

// Puts the range on a straight line in time through two supporting positions, or, at a block
// border, gives it the neighbour's height. It returns 0 before changing anything if it finds no
// support.
int TrajectManager::interpolateRange(int plotKind, uint64_t first, uint64_t last)
{
    auto &pos = trajectory_.positions;
    const uint64_t n = pos.size();
    const bool firstMarked = isBlockBorder(pos[first]);
    const bool lastMarked = isBlockBorder(pos[last]);
    int changed = 0;
    if (!firstMarked && !lastMarked) {
        uint64_t a = 0;
        uint64_t b = 0;
        // The supports are the neighbours on both sides, or two positions on one side at the ends
        // of the track. With 10 positions, 4-6 uses 3 and 7, 0-2 uses 3 and 4, and 7-9 uses 5 and
        // 6. They always lie outside the range, so the loop does not alter its own supports.
        if (first > 0 && last + 1 < n) {
            a = first - 1;
            b = last + 1;
        } else if (first == 0 && last + 2 < n) {
            a = last + 1;
            b = last + 2;
        } else if (last + 1 == n && first >= 2) {
            a = first - 2;
            b = first - 1;
        } else {
            return 0;
        }
        const Position &pa = pos[a];
        const Position &pb = pos[b];
        // DBL_MAX stands for a missing time, which would make the line meaningless.
        if (pa.time == DBL_MAX || pb.time == DBL_MAX)
            return 0;
        for (uint64_t i = first; i <= last; ++i) {
            Position &p = pos[i];
            p.flags |= Position::FlagAccepted;
            if (plotKind == PlanPlot) {
                // The line runs through the shifted supports, so earlier edits of them count. With
                // supports of 100 at time 10 and 110 at time 20, a position at time 13 gets 103;
                // if it was measured at 105, dx becomes -2.
                const double x = Tvl::Math::interpolateLinear(
                    pa.time, pb.time, pa.x + pa.dx, pb.x + pb.dx, p.time, true);
                const double y = Tvl::Math::interpolateLinear(
                    pa.time, pb.time, pa.y + pa.dy, pb.y + pb.dy, p.time, true);
                p.dx = x - p.x;
                p.dy = y - p.y;
                p.flags |= Position::FlagEdited;
            } else {
                const double z = Tvl::Math::interpolateLinear(
                    pa.time, pb.time, double(pa.z + pa.dz), double(pb.z + pb.dz), p.time, true);
                p.dz = static_cast<float>(z - double(p.z));
                p.flags |= Position::FlagEditedOther;
            }
            ++changed;
        }
        return changed;
    }
    // Equal marks mean here that both ends are borders, since the case without any has returned
    // above. That includes a single marked position. In the plan plot a border range is left
    // unchanged, as only a height can be carried over.
    if (firstMarked == lastMarked || plotKind != HeightPlot)
        return 0;
    // One end is a file border: carry the height of the neighbour on the other side.
    const Position *neighbour = nullptr;
    if (firstMarked && last + 1 < n)
        neighbour = &pos[last + 1];
    else if (lastMarked && first > 0)
        neighbour = &pos[first - 1];
    if (neighbour == nullptr)
        return 0;
    const float height = neighbour->z + neighbour->dz;
    for (uint64_t i = first; i <= last; ++i) {
        Position &p = pos[i];
        p.dz = height - p.z;
        p.flags |= Position::FlagAccepted | Position::FlagEditedOther;
        ++changed;
    }
    return changed;
}

// Returns the number of anomalies whether or not anything changed. The snapshot comes before
// execute because the detection can itself accept positions.
int TrajectManager::detectAnomalies(
    const Tvl::Traject::AnomalyDetection &settings, Tvl::Util::IProgress *progress)
{
    Tvl::Traject::AnomalyDetection detection(settings);
    takeSnapshot();
    const Tvl::Traject::AnomalyCollection found = detection.execute(trajectory_, progress);
    uint flags = 0;
    // The flags name only what changed, so an unchanged result sends no signal and does not mark
    // the trajectory as modified.
    if (found != anomalies_) {
        anomalies_ = found;
        flags = detection.newlyAccepted > 0 ? (ChangedAnomalies | ChangedData) : ChangedAnomalies;
    } else if (detection.newlyAccepted > 0) {
        flags = ChangedData;
    }
    if (flags == 0) {
        snapshot_.clear();
        return int(anomalies_.size());
    }
    recordUndo(3, tr("Validation"));
    modified_ = true;
    emit onModified(flags);
    return int(anomalies_.size());
}

// Chooses between interpolation and extrapolation for one anomaly. It records no undo and sends no
// signal; autoFix does both for the whole batch.
bool TrajectManager::fixAnomaly(int anomalyIndex, const FixOptions &options)
{
    if (!options.horizontalFix && !options.verticalFix)
        return false;
    if (anomalyIndex < 0 || anomalyIndex >= int(anomalies_.size()))
        return false;
    // This reference points into anomalies_, so the collection must not be rebuilt before the
    // fixer has finished.
    const Tvl::Traject::Anomaly &anomaly = anomalies_[size_t(anomalyIndex)];
    const auto &pos = trajectory_.positions;
    const uint64_t f = anomaly.firstIndex;
    const uint64_t l = anomaly.lastIndex;
    if (l >= pos.size() || f > l)
        return false;
    const bool touchesEnd = f == 0 || l + 1 == pos.size();
    const quint32 borders = Position::FlagSectionStart | Position::FlagSectionEnd;
    const bool touchesBorder = (pos[f].flags & borders) != 0 || (pos[l].flags & borders) != 0;
    bool crossesFileChange = false;
    if (pos[f].fileNumber != pos[l].fileNumber) {
        // A change of file counts only with a time step above 1.5: from 100 to 101 the track is
        // taken as continuous, from 100 to 102 it is not. An anomaly that crosses such a step
        // without touching an end or border is not fixed at all.
        for (uint64_t i = f; i < l && !crossesFileChange; ++i)
            crossesFileChange = pos[i].fileNumber != pos[i + 1].fileNumber
                && pos[i + 1].time - pos[i].time > 1.5;
    }
    AnomalyFixer fixer(trajectory_);
    if (!touchesEnd && !touchesBorder && !crossesFileChange)
        return fixer.interpolate(anomaly, options);
    if ((touchesEnd || touchesBorder) && options.allowExtrapolation)
        return fixer.extrapolate(anomaly, options);
    return false;
}

// Returns true only if every requested anomaly was fixed, and also for an empty request. Partial
// success is kept and becomes one undo step.
bool TrajectManager::autoFix(const std::set<int> &anomalyIndices, const FixOptions &options)
{
    if (anomalyIndices.empty())
        return true;
    takeSnapshot();
    int fixed = 0;
    for (int index : anomalyIndices)
        if (fixAnomaly(index, options))
            ++fixed;
    if (fixed > 0) {
        // Done after the loop because the indices refer to the collection as it was when the user
        // chose them; rebuilding earlier could renumber the anomalies still to be fixed.
        rebuildAnomalies();
        recordUndo(6, tr("Auto Fix"));
        modified_ = true;
        emit onModified(ChangedData);
    } else {
        snapshot_.clear();
    }
    return fixed == int(anomalyIndices.size());
}

// Shows only the sections that hold the anomaly's first and last position, which may be the same
// one.
void TrajectManager::zoomToAnomaly(int anomalyIndex)
{
    if (anomalyIndex < 0 || anomalyIndex >= int(anomalies_.size()))
        return;
    const Tvl::Traject::Anomaly &anomaly = anomalies_[size_t(anomalyIndex)];
    const auto holds = [](const SectionInfo &s, uint64_t index) {
        return index >= s.first && index <= s.last;
    };
    const auto first = std::find_if(sections_.begin(), sections_.end(),
        [&](const SectionInfo &s) { return holds(s, anomaly.firstIndex); });
    const auto last = std::find_if(sections_.begin(), sections_.end(),
        [&](const SectionInfo &s) { return holds(s, anomaly.lastIndex); });
    // Checked before any section is hidden, so an anomaly outside the sections leaves the view as
    // it was.
    if (first == sections_.end() || last == sections_.end())
        return;
    for (SectionInfo &s : sections_)
        s.visible = false;
    first->visible = true;
    last->visible = true;
    // A separate flag from ChangedVisibility, which the file list ignores; this one makes it
    // refresh its check marks.
    emit onModified(ChangedAnomalyView);
}

// Returns true only for a real change and sends no signal, so a caller can switch many sections
// and then signal once.
bool TrajectManager::setSectionVisible(int sectionIndex, bool visible)
{
    if (sectionIndex < 0 || sectionIndex >= int(sections_.size()))
        return false;
    SectionInfo &section = sections_[size_t(sectionIndex)];
    if (section.visible == visible)
        return false;
    section.visible = visible;
    return true;
}

// Returns null for a missing, invalid or outdated point. The pointer leads into the position
// vector and must not be kept across operations that replace or resize it.
const Position *TrajectManager::positionForPoint(const Tvl::PEP::sSeriePointID *point) const
{
    if (!point || !point->isValid() || point->pointIndex < 0
        || static_cast<size_t>(point->pointIndex) >= trajectory_.positions.size())
        return nullptr;
    return &trajectory_.positions[static_cast<size_t>(point->pointIndex)];
}

// Returns the number of positions and how many of them remain after subtracting the corrected
// count: 1000 positions and 940 corrections give 1000 and 60.
std::pair<int, int> TrajectManager::applyDelayedHeave(
    const std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample> &heave)
{
    takeSnapshot();
    std::vector<Tvl::Traject::HeaveSeries::Sample> samples;
    samples.reserve(heave.size());
    for (const auto &h : heave)
        samples.push_back({ h.time, h.realTimeHeave, h.delayedHeave });
    const int corrected = trajectory_.applyHeaveSeries(Tvl::Traject::HeaveSeries(std::move(samples)));
    if (corrected > 0) {
        // Only attitude records change, so no undo entry is kept.
        recordUndo(7, tr("Delayed Heave"));
        modified_ = true;
        emit onModified(ChangedData);
    }
    const int positions = static_cast<int>(trajectory_.positions.size());
    return { positions, positions - corrected };
}
