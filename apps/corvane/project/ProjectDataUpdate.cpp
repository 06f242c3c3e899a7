// The recomputation chain of a project: frame, navigation, filter, ray tracing, footprints,
// file grids, pairs and pair values.
#include "project/ProjectData.h"

#include "data/ObservationTypes.h"
#include "project/BeamIterator.h"
#include "project/CombiCreator.h"
#include "project/GeoTransformLocal.h"

#include "math/GeoTransformDummy.h"
#include "math/ScalarMath.h"
#include "mbecalc/engine/FootprintEngine.h"
#include "mbecalc/nav/NavManager.h"
#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "util/IProgress.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace Tvl::SurveyConfig;

// One bit of the beam flags. applyRawDataFilter sets and clears this bit and leaves the other
// marks of a beam as they are.
constexpr uint16_t rejectedMark = Tvl::MbeCalc::BeamEntry::BlockedByLimit;

// Length of the beam's east, north and up offsets, so offsets of 3, 4 and 12 give 13. The casts
// come before the multiplications, so the products are formed in double.
double slantRange(const Tvl::MbeCalc::BeamEntry &beam)
{
    return std::sqrt(double(beam.offsetE) * beam.offsetE + double(beam.offsetN) * beam.offsetN
        + double(beam.offsetU) * beam.offsetU);
}

// Unmarked beams of valid pings of enabled files, with their ping.
template <typename Visit> void forEachEnabledPing(ProjectData &project, Visit visit)
{
    // The visitor receives whole pings, including beams that carry marks, so a caller that must
    // skip marked beams has to test the flags itself. Pings are passed by non-const reference and
    // may be changed in place.
    for (auto &record : project.files) {
        if (record->used == 0)
            continue;
        for (Tvl::MbeCalc::PingRecord &ping : record->pings) {
            if (ping.valid != 0)
                visit(ping);
        }
    }
}

// For updates started without a caller's progress object. It never reports a cancel, so such an
// update is not stopped halfway through this interface.
class SilentProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    bool isCancelled() override { return false; }
};

} // namespace

// Combines the adjusted vehicles with the unadjusted working settings. The Adjust corrections live
// in the vehicles only, which is why effectiveVehicles is used here and not workingVehicles.
SurveyConfiguration ProjectData::effectiveSetup() const
{
    SurveyConfiguration configuration;
    configuration.vehicles = effectiveVehicles;
    configuration.computationSettings = workingComputationSettings;
    configuration.esProcessingSettings = workingProcessingSettings;
    return configuration;
}

// The first computation setting decides which system defines the frame. A system with that id but
// of another kind is passed over, and the result is null if no vehicle has a match. The raw
// pointer carries no ownership; propagateConfiguration replaces effectiveVehicles, so do not keep
// it across that call.
const SystemBase *ProjectData::framePositioningSystem() const
{
    if (workingComputationSettings.empty())
        return nullptr;
    const int32_t id = workingComputationSettings.front().positioning.PositionSystemID;
    for (const Vehicle &vehicle : effectiveVehicles) {
        const SystemBase_Ptr system = vehicle.getSystems().findSystemById(id);
        if (system && system->getKind() == SystemKindPosition)
            return system.get();
    }
    return nullptr;
}

// Runs the stages in order of dependency: preparation, footprints, grids, pairs, pair values. If
// prepare did any work, footprints are recomputed even without their own flag, and the grids
// follow unless UpdateNoGrids is set. The result tells whether any stage ran, not whether pairs
// were found.
bool ProjectData::update(uint32_t flags, Tvl::Util::IProgress &progress)
{
    const bool prepared = prepare(flags, progress);
    bool worked = prepared;
    // When prepare returns false because there is no positioning system, the later stages still
    // run if their own flags ask for them.
    if (prepared || (flags & UpdateFootprints)) {
        computeFootprints(progress);
        worked = true;
    }
    if ((prepared || (flags & (UpdateFootprints | UpdateGrids))) && !(flags & UpdateNoGrids)) {
        refillLineGrids();
        worked = true;
    }
    // New pairs need their values at once, so this branch refreshes them itself and
    // UpdatePairValues adds nothing to it. Both branches come after the grid refill because the
    // values are read from the grids.
    if (flags & UpdateCombinations) {
        createCombinations(progress);
        refreshPairValues();
        worked = true;
    } else if (flags & UpdatePairValues) {
        refreshPairValues();
        worked = true;
    }
    return worked;
}

// Only enabled files are handed over. The grids must have been laid out by a full prepare before,
// since that is where lineGrids.build is called.
void ProjectData::refillLineGrids()
{
    for (const auto &record : files) {
        if (record->used != 0)
            lineGrids.addLine(record->index, record->pings);
    }
}

// Brings everything up to date that footprints depend on: local frame, navigation, ping geometry,
// beam filter and ray tracing. The flags cascade, so UpdateNavigation also brings geometry and ray
// tracing, while UpdateGeometry brings neither of the other two. Returns false if there is no
// positioning system or nothing was asked for.
bool ProjectData::prepare(uint32_t flags, Tvl::Util::IProgress &progress)
{
    const SystemBase *positioning = framePositioningSystem();
    if (!positioning)
        return false;
    const bool full = flags & UpdateFull;
    const bool navigation = flags & (UpdateFull | UpdateNavigation);
    const bool geometry = flags & (UpdateFull | UpdateNavigation | UpdateGeometry);
    const bool rayTracing = flags & (UpdateFull | UpdateNavigation | UpdateRayTracing);
    progress.setProgress(0);
    progress.setText(QStringLiteral("Preparing..."));
    // The local frame is set up in a full update only. Partial updates reuse localTransform and
    // referencePoint, so a full one has to come first.
    if (full) {
        const auto *observations = dynamic_cast<const SystemObservations *>(positioning);
        const ObservationDef *position = observations
            ? observations->findObservation(ObsPositionX)
            : nullptr;
        // Without an X position observation the project is treated as geographic.
        geographic = !position || position->getUnitCode() == 300;
        Tvl::Math::Point3D mean;
        int count = 0;
        for (const auto &record : files) {
            // Each file with positions contributes its own mean once, so a long file weighs no
            // more than a short one. Files are counted here whether enabled or not.
            if (record->positionCount(positioning->getId()) > 0) {
                const Tvl::Math::Point3D p = record->meanPosition(positioning->getId());
                mean.x += p.x;
                mean.y += p.y;
                mean.z += p.z;
                ++count;
            }
        }
        // With no positions at all the mean stays at its initial value, and the division by zero
        // is avoided.
        if (count > 0)
            mean = { mean.x / count, mean.y / count, mean.z / count };
        // Vertical place of the positioning sensor on the vehicle. If several vehicles hold a
        // matching offset, the last one counts.
        double down = 0.0;
        if (position) {
            for (const Vehicle &vehicle : effectiveVehicles) {
                if (const OffsetLocation *location
                    = findOffsetLocation(vehicle.getOffsets(), position->getOffsetId()))
                    down = location->getDown();
            }
        }
        // Cancels the mean height and the sensor's down offset together: a mean height of 40 with
        // the sensor at down -3 gives -(40 - 3) = -37.
        const double heightOffset = -(mean.z + down);
        if (geographic) {
            // The mean is stored with x before y, while the transform is given y first. Swapping
            // these two would move the origin.
            auto local = std::make_shared<GeoTransformLocal>(
                mean.y, mean.x, 5000.0, 5000.0, 6378137.0, 298.257223563);
            local->setHeightOffset(heightOffset);
            referencePoint = local->originLocal();
            localCrs = { 3, local->proj4Text().toStdWString() };
            localTransform = local;
        } else {
            // Projected coordinates need no map projection, so only the height offset is passed
            // on. The reference point is the mean position at height 0, and the local CRS is reset
            // to its default.
            localTransform = std::make_shared<Tvl::Math::GeoTransformDummy>(heightOffset);
            referencePoint = { mean.x, mean.y, 0.0 };
            localCrs = LocalCrs();
        }
        // The grids are laid out around referencePoint, so this has to follow the frame setup
        // above. They are filled later, by refillLineGrids.
        lineGrids.build(fileCount(), transducerObservationIds(), laserProject,
            referencePoint, fileGridCellSize());
    }
    // Ray tracing alone touches no file, so the loop and the filter are skipped. Returning true
    // still makes update recompute the footprints with the new tracer.
    if (!full && !navigation && !geometry) {
        if (rayTracing)
            updateRayTracing();
        return rayTracing;
    }
    int step = 0;
    // Three progress steps for each file. The lower bound of 1 avoids a division by zero in a
    // project without files. With two files there are 6 steps, and the reports run 0, 16, 33, 50,
    // 66, 83.
    const int steps = 3 * std::max(fileCount(), 1);
    for (const auto &record : files) {
        // A full update also processes disabled files; a partial one leaves them with their old
        // navigation and geometry.
        if (!full && record->used == 0)
            continue;
        progress.setProgress(100 * step++ / steps);
        // Navigation goes first because the pings are placed with it in the next step.
        if (navigation)
            record->setupNavigation(localTransform);
        progress.setProgress(100 * step++ / steps);
        if (geometry)
            record->navigatePings();
        progress.setProgress(100 * step++ / steps);
    }
    // A full update does not filter here; beam marks then stay as they are until
    // applyRawDataFilter is called.
    if (!full)
        applyRawDataFilter(flags & UpdateFilterAll);
    // This comes after the file loop because the preparation depth is taken from the mean
    // navigation height, which the loop may have changed.
    if (rayTracing)
        updateRayTracing();
    return true;
}

// Marks beams outside the limits. Without reevaluateAll, a beam that already has a mark in the low
// byte is skipped, so this mode can add rejections but not lift them. With it, each beam is tested
// again and wider limits bring back beams that were rejected earlier.
void ProjectData::applyRawDataFilter(bool reevaluateAll)
{
    const RawDataFilterSettings &limits = projectFile.rawDataFilterSettings;
    forEachEnabledPing(*this, [&](Tvl::MbeCalc::PingRecord &ping) {
        for (Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
            if ((beam.flags & 0x00FF) != 0 && !reevaluateAll)
                continue;
            const double angle = beam.beamAngle;
            // Heights point up, so the sign is turned to compare with depth limits: a footprint at
            // z = -35 has depth 35.
            const double depth = -beam.footprintPosition().z;
            const double range = slantRange(beam);
            // Values equal to a limit are kept. A beam with zero travel time is rejected whatever
            // its other values are.
            const bool rejected = angle < limits.MinimumSector || angle > limits.MaximumSector
                || depth < limits.MinimumDepth || depth > limits.MaximumDepth
                || beam.oneWayTravelTime == 0.0 || range < limits.MinimumRange
                || range > limits.MaximumRange;
            // Only the limit bit changes, so a beam marked for another reason keeps that mark even
            // when it lies within the limits. The cast is there because ~ promotes to int.
            if (rejected)
                beam.flags |= rejectedMark;
            else
                beam.flags &= static_cast<uint16_t>(~rejectedMark);
        }
    });
}

// Rebuilds the tracer from the profile, then the lookup table from the tracer. The order matters,
// since the table is computed from the prepared model.
void ProjectData::updateRayTracing()
{
    // Offset and sorting are applied to a copy, so the project's own profile stays unchanged and
    // the offset is not added again on the next run.
    SvpProfile copy = profile;
    const double o = projectFile.adjust.dSvpOffset;
    // With no offset the entries are just put in order of depth. The stable sort keeps entries of
    // equal depth in their given order.
    if (o != 0.0)
        copy.adjustVelocities(o, projectFile.rawDataFilterSettings.MaximumDepth);
    else
        std::stable_sort(copy.entries().begin(), copy.entries().end(),
            [](const SvpEntry &a, const SvpEntry &b) { return a.depth < b.depth; });
    rayTracingModel.setSingleProfile(copy);
    // Transducer depth below the frame's zero height: a down offset of 2 and a mean height of -0.5
    // give 2.5. Negative results are raised to 0 before they reach the model.
    const double depth = effectiveVehicles.meanTransducerDown() - meanNavigationHeight();
    rayTracingModel.prepare(0.0, {}, std::max(depth, 0.0), 0.0);
    // The old table is dropped first, because rayTracer prefers a built table and would otherwise
    // go on using one made from the former profile. If no travel time has been collected,
    // travelTimeMax is still at its start value and the model is used directly.
    svLookupTable.clear();
    if (travelTimeMax != std::numeric_limits<double>::lowest())
        svLookupTable.build(rayTracingModel, travelTimeMin, travelTimeMax, 90.0);
}

// Chooses the lookup table when it is built and the full model otherwise. The reference points to
// a member, so updateRayTracing changes what lies behind it.
Tvl::MbeCalc::IRayTracer &ProjectData::rayTracer()
{
    if (svLookupTable.isBuilt())
        return svLookupTable;
    return rayTracingModel;
}

const Tvl::MbeCalc::IRayTracer &ProjectData::rayTracer() const
{
    if (svLookupTable.isBuilt())
        return svLookupTable;
    return rayTracingModel;
}

// Finds the span of travel times that the lookup table has to cover. Zero times are left out
// because they would pull the minimum to 0. For a laser project the start values remain, which
// tells updateRayTracing to build no table. A new range takes effect at the next updateRayTracing.
void ProjectData::travelTimeRange()
{
    travelTimeMin = std::numeric_limits<double>::max();
    travelTimeMax = std::numeric_limits<double>::lowest();
    if (laserProject)
        return;
    forEachEnabledPing(*this, [&](Tvl::MbeCalc::PingRecord &ping) {
        for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
            if (beam.oneWayTravelTime != 0.0) {
                travelTimeMin = std::min(travelTimeMin, beam.oneWayTravelTime);
                travelTimeMax = std::max(travelTimeMax, beam.oneWayTravelTime);
            }
        }
    });
}

// Gathers pointers into the files' ping lists. They become invalid if a list is reallocated, so
// the collection is made anew before each footprint run.
void ProjectData::collectFootprintPings()
{
    footprintPings.clear();
    forEachEnabledPing(*this, [&](Tvl::MbeCalc::PingRecord &ping) { footprintPings.push_back(&ping); });
}

// Shared by the regular computation and the preview, which differ only in the vehicles they pass.
// The engine works on the project's own pings, not on copies.
void ProjectData::computeFootprintsWith(
    const VehicleCollection &vehicles, Tvl::Util::IProgress &progress)
{
    collectFootprintPings();
    progress.setText(QStringLiteral("Calculating Footprints"));
    Tvl::Math::GeoTransformDummy identity;
    Tvl::MbeCalc::FootprintEngine engine(
        vehicles, rayTracer(), workingProcessingSettings, identity);
    engine.compute(footprintPings, &progress);
}

void ProjectData::computeFootprints(Tvl::Util::IProgress &progress)
{
    computeFootprintsWith(effectiveVehicles, progress);
}

// Tries mounting angles on a copy of the vehicles, so the stored configuration keeps its angles.
// The pings do receive the preview's footprints, and neither grids nor pair values are refreshed.
// An unknown transducer id changes nothing.
void ProjectData::previewFootprints(
    int32_t transducerId, const Tvl::Math::sRotationDef &angles, Tvl::Util::IProgress &progress)
{
    VehicleCollection copy = effectiveVehicles;
    TransducerSetup *setup = copy.findTransducerSetup(transducerId);
    if (!setup)
        return;
    // Heads that rotate transmitter and receiver apart take their beam geometry from the
    // navigation with the mounting, so the pings are navigated again before the footprints.
    if (setup->getRotateSeparately()) {
        for (const auto &record : files) {
            if (record->used != 0)
                record->navigatePings();
        }
    }
    setup->setMountingAngles({ angles.pitch, angles.roll, angles.heading, 0 });
    computeFootprintsWith(copy, progress);
}

// Handles the transducers one after another. Within each, the pairs are made before the
// combinations, which build on them. The result is true if at least one combination was created
// for any transducer.
bool ProjectData::createCombinations(Tvl::Util::IProgress &progress)
{
    unsigned sum = 0;
    for (const auto &t : transducers) {
        std::shared_ptr<CombiCreator> creator = createCombiCreator(t->systemKind == SystemKindLaser);
        // A transducer without a creator is skipped and does not stop the others.
        if (!creator)
            continue;
        // The name is shown only when there are several transducers to tell apart.
        const QString suffix = transducers.size() < 2 ? QString() : QStringLiteral(" - ") + t->name;
        progress.setText(QStringLiteral("Creating Pairs") + suffix);
        creator->setTransducer(t.get());
        creator->createPairs(progress);
        progress.setText(QStringLiteral("Creating Combinations") + suffix);
        sum += static_cast<unsigned>(creator->createCombinations(progress));
    }
    return sum > 0;
}

// Overwrites weight and value of each pair from the overlap of its two files' grids. The grids
// must be current, so call this after refillLineGrids; the list of pairs itself does not change.
void ProjectData::refreshPairValues()
{
    for (const auto &t : transducers) {
        for (sLinePair &pair : t->pairs) {
            const LineOverlap result = lineGrids.compare(t->observationId, pair.nFileA, pair.nFileB);
            pair.dWeight = result.sharedSize;
            pair.dValue = result.meanDifference;
        }
    }
}

// Has to run after any change to workingVehicles or the Adjust values. Disabled files get the new
// setup too, so they are ready when enabled later. Nothing is recomputed here; that is left to
// update.
void ProjectData::propagateConfiguration()
{
    effectiveVehicles = effectiveConfiguration();
    for (const auto &record : files) {
        record->setup.vehicles = effectiveVehicles;
        record->setup.computationSettings = workingComputationSettings;
        record->setup.esProcessingSettings = workingProcessingSettings;
    }
}

// Applies the project's Adjust values on top of the working vehicles. It starts from
// workingVehicles and not from the last effective ones, so the values count as totals and not as
// increments.
VehicleCollection ProjectData::effectiveConfiguration() const
{
    VehicleCollection copy = workingVehicles;
    const Adjust &a = projectFile.adjust;
    for (Vehicle &vehicle : copy) {
        for (const auto &system : vehicle.getSystems()) {
            // Adjust latencies are divided by 1000 before they are added, so an entry of 250 adds
            // 0.25.
            if (system->getKind() == SystemKindPosition && a.dPositionLatency != 0.0)
                system->setLatency(system->getLatency() + a.dPositionLatency / 1000.0);
            if (system->getKind() == SystemKindMotion) {
                if (a.dMruLatency != 0.0)
                    system->setLatency(system->getLatency() + a.dMruLatency / 1000.0);
                if (auto *motion = dynamic_cast<SystemMotion *>(system.get());
                    motion && a.dMruMisAlignment != 0.0)
                    motion->setMisAlignment(motion->getMisAlignment() + a.dMruMisAlignment);
            }
        }
        for (const auto &t : transducers) {
            // A transducer belongs to the vehicle that holds its observation system; for other
            // vehicles the lookup fails and the loop moves on.
            const SystemBase_Ptr system = vehicle.getSystems().findSystemById(t->observationSystemId);
            if (!system || !dynamic_cast<SystemObservations *>(system.get()))
                continue;
            const auto latency = a.latencies.find(t->observationSystemId);
            if (latency != a.latencies.end() && latency->second != 0.0)
                system->setLatency(system->getLatency() + latency->second / 1000.0);
            const auto entry = a.transducers.find(t->transducerId);
            if (entry == a.transducers.end())
                continue;
            const Tvl::Math::Point3D &o = entry->second.offset;
            if (o.x == 0.0 && o.y == 0.0 && o.z == 0.0)
                continue;
            TransducerSetup *setup = copy.findTransducerSetup(t->transducerId);
            if (!setup)
                continue;
            // Adds the correction to the offset's present location, with x as forward, y as
            // starboard and z as down. An offset id the vehicle does not have is ignored.
            const auto move = [&vehicle, &o](int32_t offsetId) {
                if (OffsetLocation *location = findOffsetLocation(vehicle.getOffsets(), offsetId))
                    location->setLocation(location->getForward() + o.x,
                        location->getStarboard() + o.y, location->getDown() + o.z);
            };
            move(setup->getTxOffsetId());
            // When transmitter and receiver are aligned, only the transmitter's offset is moved.
            // Otherwise both move by the same amount, which keeps their distance.
            if (!setup->isTxRxAligned())
                move(setup->getRxOffsetId());
        }
    }
    return copy;
}

// Collects extremes and means over the enabled files. Besides returning them it writes the travel
// time range: with includeMarked the range starts anew, without it the existing range can only
// widen. If no beam counts, the default statistics are returned.
ProjectData::DataStatistics ProjectData::dataStatistics(bool includeMarked)
{
    if (includeMarked) {
        travelTimeMin = std::numeric_limits<double>::max();
        travelTimeMax = std::numeric_limits<double>::lowest();
    }
    DataStatistics s;
    double minDepth = std::numeric_limits<double>::max();
    double maxDepth = std::numeric_limits<double>::lowest();
    double minAngle = minDepth;
    double maxAngle = maxDepth;
    double minRange = minDepth;
    double maxRange = maxDepth;
    double sumDepth = 0.0;
    double sumAsymmetry = 0.0;
    long beams = 0;
    long pings = 0;
    forEachEnabledPing(*this, [&](Tvl::MbeCalc::PingRecord &ping) {
        double smallest = std::numeric_limits<double>::max();
        double largest = std::numeric_limits<double>::lowest();
        bool counted = false;
        for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
            const Tvl::Math::Point3D p = beam.footprintPosition();
            // A footprint height of exactly 0 is taken as not computed and left out.
            if (p.z == 0.0 || (!includeMarked && (beam.flags & 0x00FF) != 0))
                continue;
            const double depth = -p.z;
            const double angle = beam.beamAngle;
            const double range = slantRange(beam);
            minDepth = std::min(minDepth, depth);
            maxDepth = std::max(maxDepth, depth);
            minAngle = std::min(minAngle, angle);
            maxAngle = std::max(maxAngle, angle);
            minRange = std::min(minRange, range);
            maxRange = std::max(maxRange, range);
            smallest = std::min(smallest, angle);
            largest = std::max(largest, angle);
            if (ping.soundVelocity <= 1e8) {
                travelTimeMin = std::min(travelTimeMin, beam.oneWayTravelTime);
                travelTimeMax = std::max(travelTimeMax, beam.oneWayTravelTime);
            }
            sumDepth += depth;
            ++beams;
            counted = true;
        }
        if (counted) {
            // Compares how far the swath reaches to either side: -60 to 50 degrees gives |60 - 50|
            // = 10, while a swath from 10 to 70 gives 60. Pings without a counted beam do not
            // enter the mean.
            sumAsymmetry += std::abs(std::abs(smallest) - std::abs(largest));
            ++pings;
        }
    });
    if (beams == 0)
        return s;
    const auto round = [](double v) { return Tvl::Math::roundToDecimals(v, 1); };
    s.minimumDepth = round(minDepth);
    s.maximumDepth = round(maxDepth);
    s.minimumAngle = round(minAngle);
    s.maximumAngle = round(maxAngle);
    s.minimumRange = round(minRange);
    // The upper range gets a margin of 1 before rounding, so 87.34 becomes 88.3.
    s.maximumRange = round(maxRange + 1.0);
    s.meanVerticalDistance = sumDepth / beams;
    s.meanAsymmetry = pings > 0 ? sumAsymmetry / pings : 0.0;
    return s;
}

// Takes filter limits from the unmarked beams. Each switch covers its own group, and limits of
// groups not asked for stay as they are. The new limits are only stored; marking beams with them
// needs applyRawDataFilter.
void ProjectData::deriveFilterLimits(bool depth, bool sector, bool range, bool shape)
{
    DataStatistics s = dataStatistics(false);
    // Keeps the lower depth limit of sonar data off zero: a minimum of 0.04 becomes 0.1. Negative
    // minima are left alone.
    if (!laserProject && s.minimumDepth >= 0.0 && s.minimumDepth < 0.1)
        s.minimumDepth = 0.1;
    RawDataFilterSettings &limits = projectFile.rawDataFilterSettings;
    if (depth) {
        limits.MinimumDepth = s.minimumDepth;
        limits.MaximumDepth = s.maximumDepth;
    }
    if (sector) {
        limits.MinimumSector = s.minimumAngle;
        limits.MaximumSector = s.maximumAngle;
    }
    if (range) {
        limits.MinimumRange = s.minimumRange;
        limits.MaximumRange = s.maximumRange;
    }
    if (shape) {
        // This must come before the defaults below, which use the cellSize it sets. The defaults
        // are written only while the opened counter is at most 1, so later openings keep the
        // user's settings.
        setDataShape(s.meanAsymmetry, s.meanVerticalDistance);
        if (projectFile.projectOpenedCounter <= 1) {
            projectFile.displaySettings.setDefaults(laserProject ? 0.1 : cellSize);
            projectFile.resultDataFilterSettings.setDefaults(cellSize);
        }
    }
}

// One unit up to a depth of 50, then one more for each started 25: 50 gives 1, 60 gives ceil(1.4)
// = 2, 75 still gives 2 and 100 gives 3.
double ProjectData::cellSizeForDepth(double depth)
{
    return depth < 50.0 ? 1.0 : std::ceil((depth - 50.0) / 25.0 + 1.0);
}

void ProjectData::setDataShape(double asymmetry, double depth)
{
    // The largest double as asymmetry is a request to measure both values from the data; the depth
    // passed along is then ignored.
    if (asymmetry == std::numeric_limits<double>::max()) {
        const DataStatistics s = dataStatistics(false);
        asymmetry = s.meanAsymmetry;
        depth = s.meanVerticalDistance;
    }
    // A mean asymmetry above 25 counts as a tilted head. Laser projects are never treated as
    // tilted.
    tilted = !laserProject && asymmetry > 25.0;
    meanDepth = depth;
    cellSize = cellSizeForDepth(depth);
}

// Mean over the valid pings of enabled files, each ping weighing the same, and 0 if there are
// none.
double ProjectData::meanSwathWidth() const
{
    double sum = 0.0;
    long count = 0;
    for (const auto &record : files) {
        if (record->used == 0)
            continue;
        for (const Tvl::MbeCalc::PingRecord &ping : record->pings) {
            if (ping.valid != 0) {
                sum += ping.swathWidth();
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// Averages over pings, not files, so files with more valid pings weigh more. Returns 0 without
// pings.
double ProjectData::meanSurfaceSoundVelocity() const
{
    double sum = 0.0;
    long count = 0;
    for (const auto &record : files) {
        if (record->used == 0)
            continue;
        for (const Tvl::MbeCalc::PingRecord &ping : record->pings) {
            if (ping.valid != 0) {
                sum += ping.soundVelocity;
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// Mean of the files' mean heights, taken from the first navigation entry of each. An enabled file
// without navigation or positions enters with height 0.
double ProjectData::meanNavigationHeight() const
{
    double sum = 0.0;
    int count = 0;
    for (const auto &record : files) {
        if (record->used == 0)
            continue;
        ++count;
        if (record->navigation.size() == 0)
            continue;
        const auto &positions = record->navigation.entries().front().manager->vehiclePositions();
        double heights = 0.0;
        for (const auto &p : positions)
            heights += p.z;
        sum += positions.empty() ? 0.0 : heights / positions.size();
    }
    return count > 0 ? sum / count : 0.0;
}

// Brings newly enabled files up to date first, then stores the selection and updates the whole
// set. Returns false if the selection is already in force.
bool ProjectData::setEnabledFiles(const std::set<int32_t> &enabled, Tvl::Util::IProgress &progress)
{
    std::vector<MbeFile *> newlyEnabled;
    bool newlyDisabled = false;
    for (const auto &record : files) {
        const bool wanted = enabled.count(record->index) > 0;
        if (wanted && record->used == 0)
            newlyEnabled.push_back(record.get());
        if (!wanted && record->used != 0)
            newlyDisabled = true;
    }
    // Only the new files are switched on during this update, so the stages that skip disabled
    // files leave the others alone. With 1 and 2 enabled and 3 added, the first update sees just 3
    // and the second sees 1, 2 and 3.
    if (!newlyEnabled.empty()) {
        std::vector<int> previous;
        for (const auto &record : files) {
            previous.push_back(record->used);
            record->used = 0;
        }
        for (MbeFile *record : newlyEnabled)
            record->used = 1;
        update(0x11C, progress);
        for (std::size_t i = 0; i < files.size(); ++i)
            files[i]->used = previous[i];
    } else if (!newlyDisabled) {
        return false;
    }
    for (const auto &record : files) {
        // Sets the final state, replacing the temporary one. The project file is matched by path
        // because its places need not agree with the record index.
        record->used = enabled.count(record->index) > 0 ? 1 : 0;
        // A file's place in the list, which also keeps places of files that were not read.
        for (int place = 0; place < projectFile.rawFileCount(); ++place) {
            if (projectFile.rawFiles[std::size_t(place)].path == record->path)
                projectFile.setRawFileEnabled(place, record->used != 0);
        }
    }
    update(0xC0, progress);
    return true;
}

// Makes a rotation permanent: it goes into the working vehicles and the project file and is then
// passed on to the files. With updateFootprints false the footprints stay on the old angles until
// a later update. Returns false only for an unknown transducer.
bool ProjectData::setTransducerRotation(int32_t transducerId, const Tvl::Math::sRotationDef &angles,
    bool updateFootprints, Tvl::Util::IProgress &progress)
{
    TransducerSetup *setup = workingVehicles.findTransducerSetup(transducerId);
    if (!setup)
        return false;
    setup->setMountingAngles({ angles.pitch, angles.roll, angles.heading, 0 });
    const bool rotatesApart = setup->getRotateSeparately();
    projectFile.setTransducerResult(transducerId, angles);
    propagateConfiguration();
    if (updateFootprints)
        update(rotatesApart ? 0x58u : 0x50u, progress);
    return true;
}

bool ProjectData::applyAdjust(const Adjust &next, bool rebuildPairs, Tvl::Util::IProgress &progress)
{
    // The groups of the old and the new values are joined, so resetting a correction to zero also
    // triggers the recomputation that removes its effect.
    const int groups = next.changedGroups() | projectFile.adjust.changedGroups();
    projectFile.adjust = next;
    propagateConfiguration();
    uint32_t flags = 0;
    if (groups & Adjust::GroupSoundVelocity)
        flags |= UpdateRayTracing;
    if (groups & Adjust::GroupNavigation)
        flags |= UpdateNavigation;
    if (groups & Adjust::GroupSensors)
        flags |= UpdateGeometry;
    // The new values are already stored and propagated at this point; false only means that
    // nothing was recomputed.
    if (flags == 0)
        return false;
    flags |= 0x50;
    // Pairs are rebuilt on request only, and only if navigation corrections are involved.
    // Otherwise the existing pairs are kept.
    if (rebuildPairs && (groups & Adjust::GroupNavigation))
        flags |= UpdateCombinations;
    update(flags, progress);
    return true;
}

// Returns 0 if nothing was recomputed, 1 if combinations exist afterwards and 2 if there are none.
// Without files the settings are still stored.
int ProjectData::applySettings(const RawDataFilterSettings &filter,
    const CombiCreatorSettings &combi, bool force, Tvl::Util::IProgress &progress)
{
    const bool filterChanged = filter != projectFile.rawDataFilterSettings;
    if (!filterChanged && combi == projectFile.combiCreatorSettings && !force)
        return 0;
    projectFile.rawDataFilterSettings = filter;
    projectFile.combiCreatorSettings = combi;
    if (files.empty())
        return 0;
    // Beams are marked before the data shape is measured, because the statistics skip marked beams
    // and the cell size follows from them.
    if (filterChanged || force)
        applyRawDataFilter(true);
    setDataShape(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    update(UpdateCombinations, progress);
    return combinationCount() > 0 ? 1 : 2;
}

// Shifts whole files in height and refreshes the pair values. Footprints and the list of pairs are
// not recomputed. Indexes without a file are ignored, and files not named keep their shift.
void ProjectData::setFileHeightOffsets(const std::map<int32_t, double> &offsets)
{
    for (const auto &[index, offset] : offsets) {
        if (MbeFile *record = file(index))
            record->setHeightShift(offset);
    }
    SilentProgress silent;
    update(UpdateGrids | UpdatePairValues, silent);
}

// Sends an explicit 0 for each file, disabled ones included, since leaving a file out of the map
// would keep its old shift.
void ProjectData::clearFileHeightOffsets()
{
    std::map<int32_t, double> zero;
    for (const auto &record : files)
        zero[record->index] = 0.0;
    setFileHeightOffsets(zero);
}

// Refills the grids from the pings as they are now and compares the pairs again, without new
// footprints or new pairs.
void ProjectData::refreshAfterCleaning()
{
    SilentProgress silent;
    update(UpdateGrids | UpdatePairValues, silent);
}
