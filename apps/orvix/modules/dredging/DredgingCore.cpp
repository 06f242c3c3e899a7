/*
 * Turns vehicle positions and dredging observations into world points for each configured dredge
 * tool. applySettings must come first: it stores the cell size and configuration and builds one
 * entry per dredge setting, with its model points and the observations that drive it.
 * applyObservations then changes the state inside those entries (status, backfill, dump speed,
 * switch, volume, shape group), and processVehiclePosition reads that state to choose between
 * digging, backfill and dumping points. Observations belonging to a moment therefore have to be
 * applied before the position of that moment. A rebuild creates the entries anew, so state
 * gathered from observations and earlier positions is lost with it.
 */
#include "modules/dredging/DredgingCore.h"

#include "data/results/VehiclePosResult.h"
#include "geodesy/GeoTransform.h"
#include "math/RotationMatrix3.h"
#include "modules/ObservationCorrection.h"
#include "surveyconfig/dredge/DredgeModel.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace Tvl::Dredge {

namespace {

// Changes that alter the tools' models, their observations or the projection.
constexpr uint32_t relevantChanges = SurveyConfig::ConfigChangeGeodetic
    | SurveyConfig::ConfigChangeDevices | SurveyConfig::ConfigChangeVehicleSystems
    | SurveyConfig::ConfigChangeVehicleOffsets | SurveyConfig::ConfigChangeVehicleShape
    | SurveyConfig::ConfigChangeVehicleTypeOrName | SurveyConfig::ConfigChangeClock
    | SurveyConfig::ConfigChangeDredge | SurveyConfig::ConfigChangeTpuSetup;

// Marks a tool without a dump speed observation. placeDumping compares against it exactly, so it
// must not enter a calculation as a real speed.
constexpr double noSpeed = std::numeric_limits<double>::max();

// Copies the observation into its role when the id names one; its system is then observed.
void takeObservation(const SurveyConfig::SurveyConfiguration &configuration, int32_t id,
    SurveyConfig::ObservationDef &role, std::set<int32_t> &observedSystems)
{
    // Id 0 means the role is not configured, and the role keeps its default definition.
    if (id == 0)
        return;
    if (const SurveyConfig::ObservationDef *observation = configuration.getObservation(id)) {
        role = *observation;
        observedSystems.insert(observation->getSystemId());
    }
}

// The zero test keeps a role that was never filled from matching an incoming value whose id is
// also 0.
bool matches(const SurveyConfig::ObservationDef &role, int32_t observationId)
{
    return role.getId() != 0 && role.getId() == observationId;
}

// Rotates a vehicle-frame point (forward, starboard, down) into east, north, up and moves it
// to the reference.
Math::Point3D place(const Math::RotationMatrix3 &rotation, Math::Point3D p, const Math::Point3D &ref)
{
    rotation.rotateToEnu(p.x, p.y, p.z);
    return Math::Point3D(p.x + ref.x, p.y + ref.y, p.z + ref.z);
}

// Pitch, roll and heading together, for points that follow the full attitude of the vehicle. The
// backfill grid uses a heading-only rotation instead.
Math::RotationMatrix3 attitudeRotation(const Data::VehiclePosResult &result)
{
    return Math::RotationMatrix3(result.pitch, result.roll, result.gridHeading, 0);
}

} // namespace

DredgingCore::DredgingCore(QObject *parent)
    : QObject(parent)
{ }

DredgingCore::~DredgingCore() = default;

// Both inputs are taken in before the one rebuild at the end, so a call that changes cell size and
// configuration builds the tools once, with both new values.
bool DredgingCore::applySettings(
    const SurveyConfig::SurveyConfiguration *configuration, double cellSize)
{
    bool changed = false;
    // A negative, infinite or NaN cell size is ignored and the previous one stays in force.
    if (cellSize != 0.0 && cellSize != m_cellSize && std::isfinite(cellSize) && cellSize > 0.0) {
        m_cellSize = cellSize;
        changed = true;
    }
    if (configuration) {
        // The comparison must run before the copy, otherwise the new configuration would be
        // compared with itself. The copy is made even when no relevant bit is set, so the next
        // comparison starts from the latest configuration.
        const uint32_t mask = m_configuration.compareChanges(*configuration);
        m_configuration = *configuration;
        if (mask & relevantChanges) {
            m_geoTransform
                = GDALWrapper::geoTransformVariantFor(m_configuration.geodeticSettings.getCRSDef());
            const double u = m_geoTransform ? m_geoTransform->linearUnits() : 1.0;
            // A missing or unusable unit falls back to 1, which keeps the division below finite.
            // With a unit factor of 0.5 the volume factor is 1 / 0.125 = 8.
            m_unitFactor = std::isfinite(u) && u > 0.0 ? u : 1.0;
            m_volumeFactor = 1.0 / (m_unitFactor * m_unitFactor * m_unitFactor);
            changed = true;
        }
    }
    if (changed)
        rebuildEntries();
    return changed;
}

void DredgingCore::rebuildEntries()
{
    // Without a transform nothing is built. A cell size given before the first configuration is
    // simply stored and used by the rebuild which that configuration triggers.
    if (!m_geoTransform)
        return;
    m_entries.clear();
    // makeEntry refills this set while it resolves the observations, so it has to be emptied
    // together with the entries.
    m_observedSystems.clear();
    for (const SurveyConfig::DredgeSettings &settings : m_configuration.dredgeSettings) {
        const SurveyConfig::Vehicle *vehicle = m_configuration.getVehicle(settings.VehicleID);
        // A dredge setting whose vehicle is not in the configuration gets no entry.
        if (!vehicle)
            continue;
        m_entries.push_back(makeEntry(settings, *vehicle));
    }
}

// Builds a tool from its settings and vehicle. It is not const because it also adds to the
// observed systems and stores the model resolution.
DredgeEntry DredgingCore::makeEntry(
    const SurveyConfig::DredgeSettings &settings, const SurveyConfig::Vehicle &vehicle)
{
    DredgeEntry entry(settings);
    entry.vehicle = vehicle;
    entry.status = entry.defaultStatus();
    entry.activeShapeGroup = m_configuration.getModelShapeGroupIndex(settings.VehicleID);
    // A rate of 0 or less never updates the tool.
    entry.minUpdateInterval = settings.MaxUpdateRate > 0
        ? 1.0 / double(settings.MaxUpdateRate)
        : std::numeric_limits<double>::infinity();

    takeObservation(m_configuration, settings.StatusObservationID, entry.statusObservation,
        m_observedSystems);
    takeObservation(m_configuration, settings.BackFillObservationID, entry.backfillObservation,
        m_observedSystems);
    // The sentinel is set only when no speed observation is configured. A configured one leaves
    // the entry's initial speed until the first value arrives.
    if (settings.DumpSpeedObservationID == 0)
        entry.dumpSpeed = noSpeed;
    takeObservation(m_configuration, settings.DumpSpeedObservationID, entry.dumpSpeedObservation,
        m_observedSystems);
    // A tool without a switch observation counts as permanently open, so its status alone decides
    // whether material is placed.
    if (settings.DumpSwitchObservationID == 0)
        entry.dumpSwitchOpen = true;
    takeObservation(m_configuration, settings.DumpSwitchObservationID,
        entry.dumpSwitchObservation, m_observedSystems);
    takeObservation(m_configuration, settings.DumpVolumeObservationID,
        entry.dumpVolumeObservation, m_observedSystems);
    takeObservation(m_configuration, settings.ShapeSelectObservationID,
        entry.shapeSelectObservation, m_observedSystems);

    for (const auto &group : vehicle.getShape().dredgeModelLinesByGroup())
        entry.shapeGroupNames.append(group.first);

    // Model points lie about a third of a cell apart, but never closer than 0.05. A cell of 1.0
    // gives 0.333, while a cell of 0.1 would give 0.0333 and is raised to 0.05.
    m_modelResolution = std::max(m_cellSize * 0.333, 0.05);
    const SurveyConfig::DredgeModel model(
        vehicle.getShape(), settings, m_modelResolution, m_unitFactor);
    entry.modelPoints = model.getPoints();
    if (entry.isDigging())
        entry.bladePoints = model.getDeepestPoints();
    entry.fixedDigIndex = entry.fixedDigPointIndex();
    return entry;
}

// Tests each value against each role of each tool, so one observation may drive several tools or
// several roles. Values are applied in the order given, and a later value for the same observation
// wins. However many shape groups change, at most one signal is sent, after the loop.
void DredgingCore::applyObservations(const std::vector<ObservationValue> &values)
{
    int latestIndex = -1;
    std::vector<int32_t> changedVehicles;
    for (const ObservationValue &v : values) {
        for (DredgeEntry &entry : m_entries) {
            if (matches(entry.statusObservation, v.observationId)) {
                entry.status = entry.statusTranslation.getStatusForInput(
                    roundedObservation(correctedObservation(entry.statusObservation, v.value)));
            }
            if (matches(entry.backfillObservation, v.observationId))
                entry.backfillActive = roundedObservation(correctedObservation(entry.backfillObservation, v.value)) > 0;
            if (matches(entry.dumpSpeedObservation, v.observationId))
                entry.dumpSpeed = std::max(correctedObservation(entry.dumpSpeedObservation, v.value), 0.0);
            // The value is truncated, not rounded: 0.9 leaves the switch closed and 1.0 opens it.
            if (matches(entry.dumpSwitchObservation, v.observationId))
                entry.dumpSwitchOpen
                    = std::trunc(correctedObservation(entry.dumpSwitchObservation, v.value)) > 0.0;
            if (matches(entry.dumpVolumeObservation, v.observationId))
                entry.bayVolume = std::max(correctedObservation(entry.dumpVolumeObservation, v.value), 0.0);
            if (matches(entry.shapeSelectObservation, v.observationId)) {
                const int32_t value = roundedObservation(correctedObservation(entry.shapeSelectObservation, v.value));
                // The observed group number starts at 1, so 3 selects index 2. INT32_MIN is caught
                // first because subtracting 1 from it would overflow.
                const int index = value == INT32_MIN ? -1 : value - 1;
                latestIndex = index;
                // A value below 1 keeps the active group, and a repeated value is not announced
                // again.
                if (index >= 0 && index != entry.activeShapeGroup) {
                    entry.activeShapeGroup = index;
                    changedVehicles.push_back(entry.VehicleID);
                }
            }
        }
    }
    if (changedVehicles.empty())
        return;
    // The signal has three vehicle slots, and unused ones carry -1. If only vehicle 7 changed,
    // they are 7, -1, -1.
    auto vehicleAt = [&changedVehicles](std::size_t i) {
        return i < changedVehicles.size() ? int(changedVehicles[i]) : -1;
    };
    emit publishShapeGroupChange(latestIndex, vehicleAt(0), vehicleAt(1), vehicleAt(2));
}

void DredgingCore::processVehiclePosition(const Data::VehiclePosResult &result)
{
    if (result.status != 0)
        return;
    const double t = result.getTime();
    for (DredgeEntry &entry : m_entries) {
        // The absolute difference lets a tool update again after time has jumped back. Writing the
        // test as a negated >= also skips a NaN time. At a rate of 4 the interval is 0.25: after
        // an update at 100.0, a position at 100.2 is skipped and one at 100.25 is used.
        if (!entry.isEnabled() || entry.VehicleID != result.vehicleId
            || !(std::abs(t - entry.lastUpdateTime) >= entry.minUpdateInterval))
            continue;
        const Data::VehicleOffsetPosition *flagged = result.findFlaggedOffsetPosition();
        // The update time stays untouched here, so the next position is tried without waiting for
        // the interval.
        if (!flagged)
            continue;
        const Math::Point3D ref(flagged->easting, flagged->northing, flagged->height);
        if (entry.isDigging() && entry.backfillActive) {
            placeBackfill(entry, result, ref);
        } else if (entry.isDigging()) {
            const Math::RotationMatrix3 rotation = attitudeRotation(result);
            entry.worldPoints.points().clear();
            for (const Math::Point3D &p : entry.modelPoints.points())
                entry.worldPoints.addPoint(place(rotation, p, ref));
        } else {
            placeDumping(entry, result, ref);
        }
        // Set after placing, because placeDumping measures its time step from the previous value,
        // and before the signal, because receivers read it as the time of this update.
        entry.lastUpdateTime = t;
        const ToolAttitude attitude { result.pitch, result.roll, result.gridHeading, result.heave };
        emit publishUpdate(entry, ref, attitude);
    }
}

// Replaces the tool's shape by a level grid of points, centred on the bounding rectangle of the
// placed model and lying at its lowest height. The grid turns with the heading only, so pitch and
// roll affect it just through that centre and height.
void DredgingCore::placeBackfill(
    DredgeEntry &entry, const Data::VehiclePosResult &result, const Math::Point3D &ref) const
{
    const Math::RotationMatrix3 rotation = attitudeRotation(result);
    Math::PolyLine3D placed;
    for (const Math::Point3D &p : entry.modelPoints.points())
        placed.addPoint(place(rotation, p, ref));
    // Cleared before the early return, so an empty model does not leave the points of the previous
    // update behind.
    entry.worldPoints.points().clear();
    if (placed.isEmpty())
        return;
    double lowest = placed.at(0).z;
    for (const Math::Point3D &p : placed.points())
        lowest = std::min(lowest, p.z);
    const Math::Rect2D rect = placed.boundingRect();
    const Math::Point3D centre = rect.center();
    const Math::RotationMatrix3 heading(0.0, 0.0, result.gridHeading, 0);
    // Points lie a quarter of a cell apart, and the counts are per side of the centre. With a cell
    // of 1.0 and a width of 4, nW is trunc(4 / 0.5) = 8, giving 17 rows from -2 to 2.
    const double step = m_cellSize * 0.25;
    const int nW = int(std::trunc(entry.BackFillWidth / (2.0 * step)));
    const int nL = int(std::trunc(entry.BackFillLength / (2.0 * step)));
    for (int i = -nW; i <= nW; ++i) {
        for (int j = -nL; j <= nL; ++j) {
            // Before the rotation x runs forward along the length and y to starboard across the
            // width. The call turns them in place into east and north offsets.
            double x = j * step;
            double y = i * step;
            double z = 0.0;
            heading.rotateToEnu(x, y, z);
            entry.worldPoints.addPoint(Math::Point3D(centre.x + x, centre.y + y, lowest));
        }
    }
}

// Here z is not an elevation: it holds each point's share of the volume placed since the last
// update, and stays 0 when nothing is placed.
void DredgingCore::placeDumping(
    DredgeEntry &entry, const Data::VehiclePosResult &result, const Math::Point3D &ref) const
{
    const Math::RotationMatrix3 rotation = attitudeRotation(result);
    const double t = result.getTime();
    entry.worldPoints.points().clear();
    for (const Math::Point3D &p : entry.modelPoints.points()) {
        const Math::Point3D w = place(rotation, p, ref);
        entry.worldPoints.addPoint(Math::Point3D(w.x, w.y, 0.0));
    }
    // The first update has no earlier time to measure from, so it only sets the positions.
    if (entry.lastUpdateTime == 0.0)
        return;
    const double n = double(entry.worldPoints.count());
    // Gives all points the same height. It does nothing for an empty model, so the result of a
    // division by n = 0 is never stored.
    auto spread = [&entry, n](double height) {
        if (n <= 0.0)
            return;
        for (Math::Point3D &p : entry.worldPoints.points())
            p.z = height;
    };
    const double dt = t - entry.lastUpdateTime;
    if (dt > 1.0)
        qDebug() << "EXPIRED TIME" << qint64(std::trunc(dt)) << "sec";
    const bool rainbowing = entry.status == DredgeEntry::StatusRainbowing
        || entry.status == DredgeEntry::StatusSidecastRainbowing;
    // Flow is counted only over a step shorter than one second; after a longer gap nothing is
    // spread. With dt 0.5, speed 2, volume factor 1 and 100 points, each point gets 0.01.
    if (entry.dumpSwitchOpen && rainbowing && dt > 0.0 && dt < 1.0) {
        // Without a speed observation nothing is known of the flow, so nothing is spread.
        if (entry.dumpSpeed != noSpeed)
            spread(dt * entry.dumpSpeed * m_volumeFactor / n);
    }
    if (entry.dumpSwitchOpen && entry.status == DredgeEntry::StatusDumping) {
        // The first update of a dump only loads the bay volume; material is spread from the next
        // one on. Without a speed observation the whole load then goes in a single step.
        if (entry.dumpStartTime == 0.0) {
            entry.dumpStartTime = t;
            entry.remainingVolume = entry.bayVolume;
        } else if (entry.remainingVolume > 0.0) {
            const double portion
                = entry.dumpSpeed == noSpeed ? entry.remainingVolume : entry.dumpSpeed * dt;
            // The last step takes just what is left. A bay of 100 at speed 30 and steps of 1
            // second goes 70, 40, 10, 0, and after that nothing more is spread in this dump.
            const double d = std::min(entry.remainingVolume, portion);
            entry.remainingVolume -= d;
            qDebug() << "time" << dt << "delta_volume" << d << "volume" << entry.remainingVolume;
            spread(d / n * m_volumeFactor);
        }
    } else {
        // Leaving the dumping status or closing the switch ends the dump, so the next one starts
        // with the bay volume known at that time.
        entry.dumpStartTime = 0.0;
        entry.remainingVolume = 0.0;
    }
}

} // namespace Tvl::Dredge
