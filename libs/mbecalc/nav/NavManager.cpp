#include "mbecalc/nav/NavManager.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataUsbl.h"
#include "math/RotationMatrix3.h"
#include "math/ScalarMath.h"
#include "mbecalc/nav/AuxChannel.h"
#include "mbecalc/nav/INavManagerAccess.h"
#include "mbecalc/nav/NavGeometry.h"
#include "mbecalc/nav/NavMarkers.h"
#include "mbecalc/nav/PosSourceLayback.h"
#include "mbecalc/nav/PosSourceLinking.h"
#include "mbecalc/nav/PosSourceSystem.h"
#include "mbecalc/nav/PosSourceUsbl.h"
#include "mbecalc/nav/VehicleRelations.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Tvl::MbeCalc {

namespace {

// Position types of the computation settings.
constexpr int PositionTypeUsbl = 2;
constexpr int PositionTypeLayback3D = 3;
constexpr int PositionTypeLayback2D = 4;
constexpr int PositionTypeLinking = 5;

// Derived sources of pitch, roll and heading.
constexpr int HeadingFromCourse = -1;
constexpr int HeadingFromLinkedCourse = -2;
constexpr int HeadingFromLinked = -3;
constexpr int LevelAttitude = -4;
constexpr int AttitudeFromLinked = -5;

constexpr int HeightPositioningOnly = 1;
constexpr int HeightHeaveInterFill = 2;
constexpr int HeightSensors = 3;
constexpr int DraftManual = 1;

// Rotation order of the linked-vehicle solve; mode 0 takes the plain
// solution without reference angles.
constexpr int LinkRotationOrder = 0;
constexpr int LinkSolveMode = 0;

constexpr double TideBufferMargin = 1.25;

std::unique_ptr<PosSource> createSource(int positionType)
{
    switch (positionType) {
    case PositionTypeLayback3D:
    case PositionTypeLayback2D:
        return std::make_unique<PosSourceLayback>();
    case PositionTypeUsbl:
        return std::make_unique<PosSourceUsbl>();
    case PositionTypeLinking:
        return std::make_unique<PosSourceLinking>();
    default:
        return std::make_unique<PosSourceSystem>();
    }
}

const SurveyConfig::SystemMotion *motionSystem(
    const SurveyConfig::SurveyConfiguration &configuration, int id)
{
    return id > 0 ? dynamic_cast<const SurveyConfig::SystemMotion *>(configuration.getSystem(id))
                  : nullptr;
}

const SurveyConfig::SystemAuxiliary *auxiliarySystem(
    const SurveyConfig::SurveyConfiguration &configuration, int id)
{
    return id > 0 ? dynamic_cast<const SurveyConfig::SystemAuxiliary *>(configuration.getSystem(id))
                  : nullptr;
}

bool isFinite(const AttitudeRecord &record)
{
    return std::isfinite(record.pitch) && std::isfinite(record.roll)
        && std::isfinite(record.heading) && std::isfinite(record.heave);
}

template <typename Record> void releaseBuffer(std::vector<Record> &buffer, bool releaseMemory)
{
    buffer.clear();
    if (releaseMemory)
        buffer.shrink_to_fit();
}

} // namespace

NavManager::NavManager(INavManagerAccess *access)
    : m_access(access)
    , m_vehicle(std::make_unique<SurveyConfig::Vehicle>())
    , m_settings(std::make_unique<SurveyConfig::ComputationSettings>())
    , m_channels(ChannelCount)
    , m_solver(3, 50, 1e-8, 1e-12)
{ }

NavManager::~NavManager() = default;

// --- set-up ---------------------------------------------------------------

bool NavManager::init(int vehicleId, const SurveyConfig::SurveyConfiguration &configuration,
    const Math::IGeoTransform_Ptr &transform, bool transformAll)
{
    m_vehicleId = vehicleId;
    const SurveyConfig::Vehicle *vehicle = configuration.getVehicle(vehicleId);
    *m_vehicle = vehicle ? *vehicle : SurveyConfig::Vehicle();
    const SurveyConfig::ComputationSettings *settings
        = configuration.getComputationSettingsForVehicle(vehicleId);
    *m_settings = settings ? *settings : SurveyConfig::ComputationSettings();
    m_transform = transform;
    const double units = transform ? transform->linearUnits() : 1.0;
    m_unitScale = units > 0.0 ? 1.0 / units : 1.0;
    m_transformAll = transformAll;
    m_quality = PositionQualityCheck(m_settings->posQuality);
    clearCaches();

    const SurveyConfig::PositioningSettings &positioning = m_settings->positioning;
    m_dependentVehicles.clear();
    const bool anyLinked = std::any_of(configuration.computationSettings.begin(),
        configuration.computationSettings.end(), [](const SurveyConfig::ComputationSettings &s) {
            return s.positioning.PositionType == PositionTypeLinking;
        });
    if (anyLinked)
        m_dependentVehicles = VehicleRelations(configuration).dependentVehicles(vehicleId);

    const int pitchRollId = positioning.PitchRollSystemID;
    const int headingId = positioning.HeadingSystemID;
    m_attitudeDerived = pitchRollId == LevelAttitude || pitchRollId == AttitudeFromLinked;
    m_headingDerived = headingId == HeadingFromCourse || headingId == HeadingFromLinkedCourse
        || headingId == HeadingFromLinked;
    m_maintainTracks = configuration.hasSoundingSystem(true);

    m_source = createSource(positioning.PositionType);
    m_source->init(this, positioning.PositionSystemID, vehicleId, configuration);

    const SurveyConfig::SystemMotion *motion = motionSystem(configuration, pitchRollId);
    const SurveyConfig::SystemMotion *heading = motionSystem(configuration, headingId);
    m_motionSystemId = motion ? motion->getId() : 0;
    m_headingSystemId = heading ? heading->getId() : 0;
    m_motionPitchEnabled = motion && motion->isPitchEnabled();
    m_motionRollEnabled = motion && motion->isRollEnabled();
    m_motionCorrection = motion ? MotionSensorCorrection(*motion) : MotionSensorCorrection();
    m_headingCorrection = heading ? MotionSensorCorrection(*heading) : MotionSensorCorrection();
    Math::Point3D sensorArm;
    if (motion) {
        if (const auto *location
            = SurveyConfig::findOffsetLocation(m_vehicle->getOffsets(), motion->getOffsetId())) {
            const Math::Point3D arm = location->getLocation();
            sensorArm
                = Math::Point3D(arm.x * m_unitScale, arm.y * m_unitScale, arm.z * m_unitScale);
        }
    }
    m_inducedHeave.setLeverArm(sensorArm);

    m_defaults = configuration.isTpuEnabled()
        ? NavUncertaintyDefaults::fromSetup(configuration.tpuSetup, positioning.PositionSystemID,
            positioning.PositionType == PositionTypeUsbl, headingId, pitchRollId, m_unitScale)
        : NavUncertaintyDefaults();

    assignChannels(configuration);

    const SurveyConfig::HeightSettings &height = m_settings->height;
    m_tideFilterPeriod = height.TideFilterEnabled ? height.TideFilterPeriod : 0.0;
    m_draftFilterPeriod = height.DraftFilterEnabled ? height.DraftFilterPeriod : 0.0;

    return m_source->isValid() && motion != nullptr && heading != nullptr;
}

void NavManager::assignChannels(const SurveyConfig::SurveyConfiguration &configuration)
{
    const SurveyConfig::PositioningSettings &positioning = m_settings->positioning;
    const auto assignObservation = [&](ChannelRole role, int observationId) {
        const SurveyConfig::ObservationDef *observation
            = observationId != 0 ? configuration.getObservation(observationId) : nullptr;
        const auto *system = observation ? dynamic_cast<const SurveyConfig::SystemAuxiliary *>(
                                 configuration.getObservationSystem(observationId))
                                         : nullptr;
        m_channels[role].assign(system, observation, false);
    };
    const auto assignType = [&](ChannelRole role, const SurveyConfig::SystemAuxiliary *system,
                                int obsType, bool indexTimes) {
        const SurveyConfig::ObservationDef *observation
            = system ? system->findObservation(obsType) : nullptr;
        m_channels[role].assign(system, observation, indexTimes);
    };

    assignObservation(TideChannel, m_settings->height.TideObsID);
    assignObservation(DraftChannel, m_settings->height.DraftObsID);

    const int type = positioning.PositionType;
    const SurveyConfig::SystemAuxiliary *none = nullptr;
    const bool layback = type == PositionTypeLayback3D || type == PositionTypeLayback2D;
    assignType(RangeChannel,
        layback ? auxiliarySystem(configuration, positioning.PositionSystemID) : none,
        SurveyConfig::ObsRange, true);

    const bool linked = type == PositionTypeLinking;
    const auto *pitchRoll
        = linked ? auxiliarySystem(configuration, positioning.PitchRollSystemID) : none;
    const auto *heading
        = linked ? auxiliarySystem(configuration, positioning.HeadingSystemID) : none;
    assignType(DeltaPitchChannel, pitchRoll, SurveyConfig::ObsDeltaPitch, false);
    assignType(DeltaRollChannel, pitchRoll, SurveyConfig::ObsDeltaRoll, false);
    assignType(DeltaHeadingChannel, heading, SurveyConfig::ObsDeltaHeading, false);

    m_anyChannelActive = std::any_of(m_channels.begin(), m_channels.end(),
        [](const AuxChannel &channel) { return channel.isActive(); });

    m_draftLeverArm.reset();
    if (const SurveyConfig::ObservationDef *draft = m_channels[DraftChannel].observation()) {
        const SurveyConfig::OffsetLocation *location
            = configuration.getOffsetLocation(draft->getOffsetId());
        if (location && !location->isZero())
            m_draftLeverArm = location->getLocation();
    }
}

const AuxChannel &NavManager::channel(ChannelRole role) const
{
    return m_channels[role];
}

// --- storage --------------------------------------------------------------

void NavManager::clearCaches()
{
    m_attitudeCache.clear();
    m_headingCache.clear();
    m_vehiclePositionCache.clear();
    m_trackCache.clear();
    for (AuxChannel &channel : m_channels)
        channel.clearCache();
}

bool NavManager::acceptsTime(double time, bool empty, double lastTime, Storage storage)
{
    if (!std::isfinite(time))
        return false;
    if (empty || time > lastTime)
        return true;
    // Only what arrives from outside may restart the manager: a derived
    // record that is not new is just not needed.
    if (storage == Storage::Intake && time < lastTime - StepBackReset)
        reset(false);
    return false;
}

template <typename Record>
bool NavManager::store(
    std::vector<Record> &buffer, const Record &record, bool indexed, Storage storage)
{
    if (!acceptsTime(
            record.time, buffer.empty(), buffer.empty() ? 0.0 : buffer.back().time, storage))
        return false;
    buffer.push_back(record);
    if (indexed)
        m_timeIndex.insert(record.time);
    if constexpr (std::is_same_v<Record, AttitudeRecord>) {
        m_attitudeCache.clear();
        m_headingCache.clear();
    }
    return true;
}

bool NavManager::storeSample(AuxChannel &channel, const AuxSample &sample, Storage storage)
{
    if (!acceptsTime(sample.time, channel.isEmpty(), channel.lastTime(), storage))
        return false;
    channel.samples().push_back(sample);
    if (channel.indexTimes())
        m_timeIndex.insert(sample.time);
    return true;
}

void NavManager::reset(bool releaseMemory)
{
    releaseBuffer(m_primary, releaseMemory);
    releaseBuffer(m_secondary, releaseMemory);
    releaseBuffer(m_attitude, releaseMemory);
    releaseBuffer(m_heading, releaseMemory);
    releaseBuffer(m_vehiclePositions, releaseMemory);
    releaseBuffer(m_tideSamples, releaseMemory);
    for (AuxChannel &channel : m_channels)
        channel.clearSamples(releaseMemory);
    m_timeIndex.clear();
    m_offsetTracks.clear();
    m_inducedHeave.clear();
    clearCaches();
}

// --- intake ---------------------------------------------------------------

bool NavManager::addData(const Data::IData_Ptr &item)
{
    if (!item || !m_source || !m_source->isValid())
        return false;
    clearCaches();
    switch (item->getKind()) {
    case 1:
        if (const auto *position = dynamic_cast<const Data::RawDataPos *>(item.get()))
            return addPosition(*position);
        break;
    case 2:
        if (const auto *motion = dynamic_cast<const Data::RawDataMotion *>(item.get()))
            return addMotion(*motion);
        break;
    case 3:
        if (const auto *auxiliary = dynamic_cast<const Data::RawDataAux *>(item.get()))
            return addAuxiliary(*auxiliary);
        break;
    case 8:
        if (const auto *usbl = dynamic_cast<const Data::RawDataUsbl *>(item.get()))
            return addUsbl(*usbl);
        break;
    default:
        break;
    }
    return false;
}

bool NavManager::addDataList(const std::vector<Data::IData_Ptr> &items)
{
    bool stored = false;
    for (const Data::IData_Ptr &item : items)
        stored = addData(item) || stored;
    return stored;
}

bool NavManager::addPosition(const Data::RawDataPos &item)
{
    const int systemId = item.getSourceId();
    // System id 0 is an item not assigned to any system.
    if (systemId == 0 || systemId != m_source->systemId())
        return false;

    const Math::Point3D delivered = item.getPosition();
    Math::Point3D position = delivered;
    if ((!m_source->isGridCoordinates() || m_transformAll) && m_transform) {
        // A failed transform leaves no position worth keeping.
        if (!m_transform->transform(position))
            return false;
    }
    m_projection.offer(delivered, !item.isGeographic());

    PositionRecord record;
    record.time = item.getTime() - m_source->latency();
    record.x = position.x;
    record.y = position.y;
    record.z = position.z;
    record.mode = item.getPositionMode();
    const bool hasErrors = item.hasErrors();
    record.qualityFlags = m_quality.positionFlags(
        hasErrors, item.getErrorX(), item.getErrorY(), item.getErrorZ(), record.mode);
    if (hasErrors) {
        record.errorV = float(m_unitScale * item.getErrorZ());
        record.errorH = float(m_unitScale * std::hypot(item.getErrorX(), item.getErrorY()));
    }
    return store(m_primary, record, true, Storage::Intake);
}

std::uint8_t NavManager::attitudeState() const
{
    // A linked vehicle without its own heading gets pitch and roll settled
    // against the linked vehicle before they are used.
    const bool completedByLink
        = m_settings->positioning.PositionType == PositionTypeLinking && m_headingSystemId == 0;
    return completedByLink ? 0 : AttitudeRecord::Usable;
}

std::uint8_t NavManager::headingState() const
{
    const bool completedByLink
        = m_settings->positioning.PositionType == PositionTypeLinking && m_motionSystemId == 0;
    return completedByLink ? 0 : AttitudeRecord::Usable;
}

bool NavManager::addMotion(const Data::RawDataMotion &item)
{
    const int systemId = item.getSourceId();
    if (systemId == 0)
        return false;
    bool stored = false;
    if (systemId == m_motionSystemId && (item.hasPitch() || item.hasRoll() || item.hasHeave())) {
        AttitudeRecord record;
        record.time = item.getTime();
        record.pitch = item.getPitch();
        record.roll = item.getRoll();
        record.heave = item.getHeave();
        if (item.hasErrors()) {
            record.pitchError = float(item.getPitchError());
            record.rollError = float(item.getRollError());
            record.heaveError = float(item.getHeaveError());
        }
        if (isFinite(record)) {
            m_motionCorrection.correctAttitude(record, m_unitScale, m_defaults);
            record.state = attitudeState();
            const bool isNew = m_attitude.empty() || record.time > m_attitude.back().time;
            if ((m_options & OptionRemoveInducedHeave) != 0 && isNew)
                m_inducedHeave.apply(record);
            stored = store(m_attitude, record, true, Storage::Intake) || stored;
        }
    }
    if (systemId == m_headingSystemId && item.hasHeading()) {
        AttitudeRecord record;
        record.time = item.getTime();
        record.heading = item.getHeading();
        if (item.hasErrors())
            record.headingError = float(item.getHeadingError());
        if (isFinite(record)) {
            m_headingCorrection.correctHeading(
                record, m_projection.convergence(m_transform.get()), m_defaults);
            record.state = headingState();
            stored = store(m_heading, record, true, Storage::Intake) || stored;
        }
    }
    return stored;
}

bool NavManager::addAuxiliary(const Data::RawDataAux &item)
{
    if (!m_anyChannelActive)
        return false;
    bool stored = false;
    for (const Data::ItemValue &value : item.values()) {
        const int observationId = value.observationNumber();
        if (observationId == 0 || !value.value.isValid())
            continue;
        bool isNumber = false;
        const double raw = value.value.toDouble(&isNumber);
        if (!isNumber)
            continue;
        for (AuxChannel &channel : m_channels) {
            if (!channel.isActive() || channel.observationId() != observationId)
                continue;
            const AuxSample sample = channel.sampleOf(item.getTime(), raw, m_unitScale);
            stored = storeSample(channel, sample, Storage::Intake) || stored;
        }
    }
    return stored;
}

bool NavManager::addUsbl(const Data::RawDataUsbl &item)
{
    const int systemId = item.getSourceId();
    if (systemId == 0)
        return false;
    const bool own = systemId == m_source->systemId();
    if (!own && systemId != m_source->secondSystemId())
        return false;

    PositionRecord record;
    record.time = item.getTime() - m_source->latency();
    record.x = item.getForward();
    record.y = item.getStarboard();
    record.z = item.getDown();
    record.mode = std::int32_t(item.getStatus());
    record.extra = item.getRefBearing();
    record.errorH = record.errorV = float(m_unitScale * item.getError());
    record.qualityFlags = m_quality.usblFlags(item.getError(), item.getStatus());
    return own ? store(m_primary, record, true, Storage::Intake)
               : store(m_secondary, record, false, Storage::Intake);
}

bool NavManager::addLinkedPosition(int, int offsetId, const PositionRecord &record)
{
    if (!m_source)
        return false;
    const int match = m_source->matchesLocation(offsetId);
    if (match == PosSource::NoMatch)
        return false;
    m_projection.offer(Math::Point3D(record.x, record.y, record.z), true);
    if (match != PosSource::StoreAsOwnPosition)
        return true;
    clearCaches();
    PositionRecord fresh = record;
    fresh.processed = 0;
    return store(m_primary, fresh, true, Storage::Intake);
}

void NavManager::updateProjection(const Math::Point3D &position, bool isGrid)
{
    m_projection.offer(position, isGrid);
}

// --- pruning and derivation ---------------------------------------------

int NavManager::update(double bufferLength)
{
    clearCaches();
    if (!m_timeIndex.empty()) {
        const double newest = *m_timeIndex.rbegin();
        const double oldest = *m_timeIndex.begin();
        if (newest - oldest - bufferLength > StepBackReset) {
            const double cut = newest - bufferLength;
            m_timeIndex.erase(m_timeIndex.begin(), m_timeIndex.lower_bound(cut));
            sortUniqueByTime(m_primary);
            sortUniqueByTime(m_secondary);
            sortUniqueByTime(m_attitude);
            sortUniqueByTime(m_heading);
            sortUniqueByTime(m_tideSamples);
            for (AuxChannel &channel : m_channels) {
                channel.sortUnique();
                channel.pruneBefore(cut);
            }
            pruneBefore(m_primary, cut);
            pruneBefore(m_secondary, cut);
            pruneBefore(m_attitude, cut);
            pruneBefore(m_heading, cut);
            pruneBefore(m_vehiclePositions, cut);
            for (auto &entry : m_offsetTracks)
                pruneBefore(entry.second.records, cut);
            const double tideCut
                = newest - TideBufferMargin * m_settings->positioning.GpsTideBufferLength;
            m_tideSamples.erase(m_tideSamples.begin(),
                std::lower_bound(m_tideSamples.begin(), m_tideSamples.end(), tideCut,
                    [](const AuxSample &sample, double t) { return sample.time < t; }));
        }
    }

    // 1 rather than 0: 0 would rebuild instead of extending.
    const double t0 = m_vehiclePositions.empty() ? 1.0 : m_vehiclePositions.back().time;
    const std::size_t before = m_vehiclePositions.size();
    computeVehiclePositions(t0);
    computeOffsetTracks(t0);
    appendTideSamples();
    return int(m_vehiclePositions.size() - before);
}

void NavManager::rebuild()
{
    clearCaches();
    sortUniqueByTime(m_primary);
    sortUniqueByTime(m_secondary);
    sortUniqueByTime(m_attitude);
    sortUniqueByTime(m_heading);
    m_inducedHeave.applyToAll(m_attitude);
    for (AuxChannel &channel : m_channels)
        channel.sortUnique();
    m_channels[TideChannel].smooth(m_tideFilterPeriod);
    m_channels[DraftChannel].smooth(m_draftFilterPeriod);
    computeVehiclePositions(0.0);
    computeOffsetTracks(0.0);
    appendTideSamples();
}

bool NavManager::computeVehiclePositions(double t0)
{
    if (!m_source)
        return false;
    const SurveyConfig::OffsetLocation *antenna = SurveyConfig::findOffsetLocation(
        m_vehicle->getOffsets(), m_source->sourceLocation().getId());
    if (antenna == nullptr)
        return false;
    const Math::Point3D arm = antenna->getLocation();

    m_vehiclePositionCache.clear();
    if (t0 == 0.0)
        m_vehiclePositions.clear();
    double scaleX = 1.0;
    double scaleY = 1.0;
    m_projection.scaleFactors(m_transform.get(), scaleX, scaleY);

    runLinkStep();

    const SurveyConfig::HeightSettings &height = m_settings->height;
    bool appended = false;
    const auto first = std::upper_bound(m_primary.begin(), m_primary.end(), t0,
        [](double t, const PositionRecord &record) { return t < record.time; });
    // By index: the source and the derivations read other buffers but leave
    // the primary one as it is.
    for (std::size_t i = std::size_t(first - m_primary.begin()); i < m_primary.size(); ++i) {
        PositionRecord &antennaPosition = m_primary[i];
        if (!antennaPosition.isProcessed() && !m_source->completePosition(antennaPosition))
            continue;
        antennaPosition.processed |= PositionRecord::Processed;
        const PositionRecord p = antennaPosition;
        if (m_attitudeDerived || m_headingDerived)
            deriveForRecord(p.time);
        AttitudeRecord attitude;
        if (!interpolateAt(p.time, attitude))
            continue;

        const Math::Point3D enu = leverArmToGrid(attitude, arm, scaleX, scaleY, m_unitScale);
        PositionRecord v;
        v.time = p.time;
        v.x = p.x - enu.x;
        v.y = p.y - enu.y;
        v.mode = p.mode;
        v.qualityFlags = p.qualityFlags;
        v.errorH = p.errorH;
        v.errorV = p.errorV;
        double draft = 0.0;
        if (!draftAt(p.time, draft, &attitude))
            draft = 0.0;
        v.height2 = -draft;

        if (height.HeightMode == HeightSensors) {
            double level = 0.0;
            if (height.HeaveObsID != 0) {
                level = attitude.heave;
                v.errorV = m_defaults.attitudeUsesSensorErrors && attitude.heaveError != 0.0f
                    ? attitude.heaveError
                    : float(std::max(std::fabs(attitude.heave) * m_defaults.heavePercent / 100.0,
                        m_defaults.heaveError));
            } else {
                v.errorV = 0.0f;
            }
            double tide = 0.0;
            if (m_channels[TideChannel].isActive() && tideAt(p.time, tide))
                level += tide;
            v.z = level - draft;
        } else {
            v.z = p.z - enu.z;
            if (m_source->isDerived())
                v.height2 = p.height2 - enu.z;
        }

        if (!m_vehiclePositions.empty() && !(v.time > m_vehiclePositions.back().time))
            continue;
        m_vehiclePositions.push_back(v);
        appended = true;
    }
    return appended;
}

NavManager *NavManager::linkedManager() const
{
    if (m_access == nullptr || !m_source)
        return nullptr;
    return m_access->getNavManager(m_source->linkedVehicleId());
}

void NavManager::deriveForRecord(double t)
{
    const SurveyConfig::PositioningSettings &positioning = m_settings->positioning;
    const int headingId = positioning.HeadingSystemID;
    const bool headingNeeded = m_heading.empty() || m_heading.back().time < t;
    if (headingNeeded && (headingId == HeadingFromCourse || headingId == HeadingFromLinkedCourse)) {
        const double from = t - positioning.CMGBufferLength;
        double course = NoNavValue;
        if (headingId == HeadingFromCourse) {
            course = courseOverGround(false, from, t);
        } else if (NavManager *linked = linkedManager()) {
            course = linked->courseOverGround(true, from, t);
        }
        if (course != NoNavValue) {
            AttitudeRecord record;
            record.time = t;
            record.heading = course;
            record.state = AttitudeRecord::Usable;
            store(m_heading, record, false, Storage::Derived);
        }
    } else if (headingNeeded && headingId == HeadingFromLinked) {
        copyLinkedAttitude(m_heading, t);
    }

    const int pitchRollId = positioning.PitchRollSystemID;
    const bool attitudeNeeded = m_attitude.empty() || m_attitude.back().time < t;
    if (attitudeNeeded && pitchRollId == LevelAttitude) {
        AttitudeRecord level;
        level.time = t;
        level.state = AttitudeRecord::Usable;
        store(m_attitude, level, true, Storage::Derived);
    } else if (attitudeNeeded && pitchRollId == AttitudeFromLinked) {
        copyLinkedAttitude(m_attitude, t);
    }
}

void NavManager::copyLinkedAttitude(std::vector<AttitudeRecord> &buffer, double t)
{
    NavManager *linked = linkedManager();
    if (linked == nullptr)
        return;
    std::vector<AttitudeRecord> records;
    linked->attitudeRecordsBetween(t, TimeOpenEnd, records);
    for (const AttitudeRecord &record : records)
        store(buffer, record, true, Storage::Derived);
}

void NavManager::runLinkStep()
{
    if (m_settings->positioning.PositionType != PositionTypeLinking)
        return;
    NavManager *linked = linkedManager();
    if (linked == nullptr || linked == this)
        return;
    const bool hasMotion = m_motionSystemId != 0;
    const bool hasHeading = m_headingSystemId != 0;
    if (hasMotion && !hasHeading)
        linkFromMotion(*linked);
    else if (!hasMotion && hasHeading)
        linkFromHeading(*linked);
    else if (!hasMotion && !hasHeading)
        linkFromParent(*linked);
}

void NavManager::appendCompleted(
    std::vector<AttitudeRecord> &buffer, std::vector<AttitudeRecord> records)
{
    // Collected newest first.
    std::reverse(records.begin(), records.end());
    for (const AttitudeRecord &record : records) {
        // Without the step-back rule, but the buffer stays in time order.
        if (buffer.empty() || record.time > buffer.back().time)
            buffer.push_back(record);
    }
    m_attitudeCache.clear();
    m_headingCache.clear();
}

void NavManager::linkFromMotion(NavManager &linked)
{
    std::vector<AttitudeRecord> headings;
    for (std::size_t i = m_attitude.size(); i-- > 0;) {
        AttitudeRecord &record = m_attitude[i];
        if (record.isUsable())
            break;
        AttitudeRecord target;
        if (!linked.interpolateAt(record.time, target))
            continue;
        m_solver.setA(target.roll, target.pitch, target.heading, LinkRotationOrder, false);
        m_solver.setC3(0.0, LinkRotationOrder, false);
        if (m_motionPitchEnabled)
            m_solver.setB2(record.pitch, LinkRotationOrder, false);
        else
            m_solver.setC2(0.0, LinkRotationOrder, false);
        if (m_motionRollEnabled)
            m_solver.setB1(record.roll, LinkRotationOrder, false);
        else
            m_solver.setC1(0.0, LinkRotationOrder, false);
        if (!m_solver.solve(LinkSolveMode, LinkRotationOrder))
            continue;
        double roll = 0.0;
        double pitch = 0.0;
        double heading = 0.0;
        m_solver.getB(roll, pitch, heading, LinkRotationOrder, false);
        record.pitch = pitch;
        record.roll = roll;
        record.state |= AttitudeRecord::Usable;
        AttitudeRecord headingRecord;
        headingRecord.time = record.time;
        headingRecord.heading = Math::normalizeAngle360(heading);
        headingRecord.state = AttitudeRecord::Usable;
        headings.push_back(headingRecord);
    }
    appendCompleted(m_heading, std::move(headings));
}

void NavManager::linkFromHeading(NavManager &linked)
{
    const bool level = m_settings->positioning.PitchRollSystemID == LevelAttitude;
    std::vector<AttitudeRecord> attitudes;
    for (std::size_t i = m_heading.size(); i-- > 0;) {
        AttitudeRecord &record = m_heading[i];
        if (record.isUsable())
            break;
        AttitudeRecord target;
        if (!linked.interpolateAt(record.time, target))
            continue;
        m_solver.setA(target.roll, target.pitch, target.heading, LinkRotationOrder, false);
        m_solver.setB3(record.heading, LinkRotationOrder, false);
        if (level) {
            m_solver.setB2(0.0, LinkRotationOrder, false);
            m_solver.setB1(0.0, LinkRotationOrder, false);
        } else {
            m_solver.setC2(0.0, LinkRotationOrder, false);
            m_solver.setC1(0.0, LinkRotationOrder, false);
        }
        if (!m_solver.solve(LinkSolveMode, LinkRotationOrder))
            continue;
        double roll = 0.0;
        double pitch = 0.0;
        double heading = 0.0;
        m_solver.getB(roll, pitch, heading, LinkRotationOrder, false);
        record.heading = Math::normalizeAngle360(heading);
        record.state |= AttitudeRecord::Usable;
        AttitudeRecord attitude;
        attitude.time = record.time;
        attitude.pitch = pitch;
        attitude.roll = roll;
        attitude.heave = target.heave;
        attitude.state = AttitudeRecord::Usable;
        attitudes.push_back(attitude);
    }
    appendCompleted(m_attitude, std::move(attitudes));
}

double NavManager::channelValueOrZero(ChannelRole role, double t) const
{
    double value = 0.0;
    return m_channels[role].valueAtUncached(t, value) ? value : 0.0;
}

void NavManager::linkFromParent(NavManager &linked)
{
    const double lastHeading = m_heading.empty() ? 0.0 : m_heading.back().time;
    const double lastAttitude = m_attitude.empty() ? 0.0 : m_attitude.back().time;
    std::vector<AttitudeRecord> records;
    linked.attitudeRecordsBetween(std::min(lastHeading, lastAttitude), TimeOpenEnd, records);
    std::vector<AttitudeRecord> targets;
    targets.reserve(records.size());
    for (const AttitudeRecord &record : records) {
        if (targets.empty() || record.time > targets.back().time) {
            targets.push_back(record);
            m_timeIndex.insert(record.time);
        }
    }

    const SurveyConfig::VehicleLinkSettings &link = m_settings->vehicleLink;
    const bool deltaChannels = m_channels[DeltaPitchChannel].isActive()
        || m_channels[DeltaRollChannel].isActive() || m_channels[DeltaHeadingChannel].isActive();
    const bool level = m_settings->positioning.PitchRollSystemID == LevelAttitude;
    for (const AttitudeRecord &target : targets) {
        const double deltaHeading = deltaChannels
            ? channelValueOrZero(DeltaHeadingChannel, target.time)
            : link.MountingHeading;
        const double deltaPitch = deltaChannels ? channelValueOrZero(DeltaPitchChannel, target.time)
                                                : link.MountingPitch;
        const double deltaRoll
            = deltaChannels ? channelValueOrZero(DeltaRollChannel, target.time) : link.MountingRoll;
        m_solver.setA(target.roll, target.pitch, target.heading, LinkRotationOrder, false);
        m_solver.setC3(deltaHeading, LinkRotationOrder, false);
        if (level) {
            m_solver.setB2(0.0, LinkRotationOrder, false);
            m_solver.setB1(0.0, LinkRotationOrder, false);
        } else {
            m_solver.setC2(deltaPitch, LinkRotationOrder, false);
            m_solver.setC1(deltaRoll, LinkRotationOrder, false);
        }
        if (!m_solver.solve(LinkSolveMode, LinkRotationOrder))
            continue;
        double roll = 0.0;
        double pitch = 0.0;
        double heading = 0.0;
        m_solver.getB(roll, pitch, heading, LinkRotationOrder, false);
        AttitudeRecord headingRecord;
        headingRecord.time = target.time;
        headingRecord.heading = Math::normalizeAngle360(heading);
        headingRecord.state = AttitudeRecord::Usable;
        store(m_heading, headingRecord, true, Storage::Derived);
        AttitudeRecord attitude;
        attitude.time = target.time;
        attitude.pitch = pitch;
        attitude.roll = roll;
        attitude.heave = target.heave;
        attitude.state = AttitudeRecord::Usable;
        store(m_attitude, attitude, true, Storage::Derived);
    }
}

void NavManager::computeOffsetTracks(double t0)
{
    if (!m_maintainTracks)
        return;
    if (t0 == 0.0 || m_offsetTracks.empty()) {
        m_offsetTracks.clear();
        m_trackCache.clear();
        for (int kind : { SurveyConfig::SystemKindMultibeam, SurveyConfig::SystemKindLaser,
                 SurveyConfig::SystemKindSinglebeam }) {
            for (const SurveyConfig::OffsetLocation &location :
                m_vehicle->getUsedOffsets(false, kind))
                m_offsetTracks[location.getId()].leverArm = location.getLocation();
        }
    }
    if (m_offsetTracks.empty())
        return;

    double scaleX = 1.0;
    double scaleY = 1.0;
    m_projection.scaleFactors(m_transform.get(), scaleX, scaleY);
    for (auto it = m_timeIndex.upper_bound(t0); it != m_timeIndex.end(); ++it) {
        const double t = *it;
        AttitudeRecord attitude;
        PositionRecord vehicle;
        if (!interpolateAt(t, attitude) || !vehiclePositionAt(t, vehicle))
            continue;
        for (auto &entry : m_offsetTracks) {
            OffsetTrack &track = entry.second;
            if (!track.records.empty() && !(t > track.records.back().time))
                continue;
            const Math::Point3D enu
                = leverArmToGrid(attitude, track.leverArm, scaleX, scaleY, m_unitScale);
            PositionRecord record;
            record.time = t;
            record.x = vehicle.x + enu.x;
            record.y = vehicle.y + enu.y;
            record.z = vehicle.z + enu.z;
            record.height2 = vehicle.height2 + enu.z;
            record.mode = -1;
            record.qualityFlags = vehicle.qualityFlags;
            record.errorH = vehicle.errorH;
            record.errorV = vehicle.errorV;
            track.records.push_back(record);
        }
    }
}

void NavManager::appendTideSamples()
{
    const double last
        = m_tideSamples.empty() ? std::numeric_limits<double>::lowest() : m_tideSamples.back().time;
    auto it = std::upper_bound(m_vehiclePositions.begin(), m_vehiclePositions.end(), last,
        [](double t, const PositionRecord &record) { return t < record.time; });
    for (; it != m_vehiclePositions.end(); ++it) {
        if (it->qualityFlags == 0)
            m_tideSamples.push_back(AuxSample { it->time, it->z - it->height2 });
    }
}

// --- look-ups -------------------------------------------------------------

bool NavManager::interpolateAt(double t, AttitudeRecord &attitude)
{
    const Bracket a = m_attitudeCache.find(m_attitude, t);
    if (a.state != Bracket::Inside)
        return false;
    const Bracket h = m_headingCache.find(m_heading, t);
    if (h.state != Bracket::Inside)
        return false;
    const AttitudeRecord &a0 = m_attitude[a.first];
    const AttitudeRecord &a1 = m_attitude[a.second];
    const AttitudeRecord &h0 = m_heading[h.first];
    const AttitudeRecord &h1 = m_heading[h.second];
    if (!(a0.isUsable() && a1.isUsable() && h0.isUsable() && h1.isUsable()))
        return false;

    const double f = a.fraction(m_attitude, t);
    AttitudeRecord result;
    result.time = t;
    result.pitch = Math::interpolateAngle180(a0.pitch, a1.pitch, f);
    result.roll = Math::interpolateAngle180(a0.roll, a1.roll, f);
    result.heave = Math::lerp(a0.heave, a1.heave, f);
    result.heading = Math::interpolateAngle(h0.time, h1.time, h0.heading, h1.heading, t);
    result.pitchError = a0.pitchError;
    result.rollError = a0.rollError;
    result.heaveError = a0.heaveError;
    result.headingError = h0.headingError;
    result.state = AttitudeRecord::Usable;
    attitude = result;
    return true;
}

bool NavManager::vehiclePositionAt(double t, PositionRecord &position)
{
    const Bracket b = m_vehiclePositionCache.find(m_vehiclePositions, t);
    if (b.state != Bracket::Inside)
        return false;
    const PositionRecord p0 = m_vehiclePositions[b.first];
    const PositionRecord p1 = m_vehiclePositions[b.second];
    const double f = b.fraction(m_vehiclePositions, t);
    PositionRecord result = p0;
    result.time = t;
    result.x = Math::lerp(p0.x, p1.x, f);
    result.y = Math::lerp(p0.y, p1.y, f);
    result.z = Math::lerp(p0.z, p1.z, f);
    result.height2 = Math::lerp(p0.height2, p1.height2, f);
    result.qualityFlags = std::uint16_t(p0.qualityFlags | p1.qualityFlags);

    const SurveyConfig::HeightSettings &height = m_settings->height;
    if (height.HeightMode != HeightPositioningOnly
        && (height.HeightMode == HeightHeaveInterFill || height.HeaveObsID != 0)) {
        AttitudeRecord at0;
        AttitudeRecord at1;
        AttitudeRecord at;
        if (interpolateAt(p0.time, at0) && interpolateAt(p1.time, at1) && interpolateAt(t, at))
            result.z += at.heave - Math::lerp(at0.heave, at1.heave, f);
    }
    position = result;
    return true;
}

bool NavManager::tideAt(double t, double &value)
{
    return m_channels[TideChannel].valueAt(t, value);
}

bool NavManager::draftAt(double t, double &value, const AttitudeRecord *attitude)
{
    const SurveyConfig::HeightSettings &height = m_settings->height;
    if (height.DraftMode == DraftManual) {
        value = m_unitScale * height.ManualDraft;
        return true;
    }
    if (!m_channels[DraftChannel].valueAt(t, value))
        return false;
    if (attitude && m_draftLeverArm) {
        // The sensor's depth below the reference point at this tilt.
        const Math::RotationMatrix3 tilt(attitude->pitch, attitude->roll, 0.0, 0);
        double forward = m_draftLeverArm->x;
        double starboard = m_draftLeverArm->y;
        double down = m_draftLeverArm->z;
        tilt.rotate(forward, starboard, down);
        value -= down * m_unitScale;
    }
    return true;
}

bool NavManager::rangeAt(double t, double &value) const
{
    return m_channels[RangeChannel].valueAtUncached(t, value);
}

bool NavManager::secondaryPositionBefore(double t, PositionRecord &position) const
{
    if (m_secondary.empty())
        return false;
    const auto it = std::lower_bound(m_secondary.begin(), m_secondary.end(), t,
        [](const PositionRecord &record, double value) { return record.time < value; });
    position = it == m_secondary.begin() ? m_secondary.front() : *(it - 1);
    return true;
}

bool NavManager::offsetPositionAt(double t, AttitudeRecord &attitude, Math::Point3D &leverArm,
    double &height2, std::uint16_t &qualityFlags, float &errorH, float &errorV)
{
    AttitudeRecord at;
    PositionRecord vehicle;
    if (!interpolateAt(t, at) || !vehiclePositionAt(t, vehicle))
        return false;
    double scaleX = 1.0;
    double scaleY = 1.0;
    m_projection.scaleFactors(m_transform.get(), scaleX, scaleY);
    const Math::Point3D enu = leverArmToGrid(at, leverArm, scaleX, scaleY, m_unitScale);
    leverArm = Math::Point3D(vehicle.x + enu.x, vehicle.y + enu.y, vehicle.z + enu.z);
    height2 = vehicle.height2 + enu.z;
    qualityFlags = vehicle.qualityFlags;
    errorH = vehicle.errorH;
    errorV = vehicle.errorV;
    attitude = at;
    return true;
}

bool NavManager::offsetPositionAt(double t, AttitudeRecord &attitude, Math::Point3D &leverArm)
{
    double height2 = 0.0;
    std::uint16_t quality = 0;
    float errorH = 0.0f;
    float errorV = 0.0f;
    return offsetPositionAt(t, attitude, leverArm, height2, quality, errorH, errorV);
}

bool NavManager::offsetTrackAt(double t, PositionRecord &position, int offsetId)
{
    const auto found = m_offsetTracks.find(offsetId);
    if (found == m_offsetTracks.end())
        return false;
    if (m_trackCacheId != offsetId) {
        m_trackCache.clear();
        m_trackCacheId = offsetId;
    }
    const std::vector<PositionRecord> &records = found->second.records;
    const Bracket b = m_trackCache.find(records, t);
    if (b.state != Bracket::Inside)
        return false;
    const PositionRecord &r0 = records[b.first];
    const PositionRecord &r1 = records[b.second];
    const double f = b.fraction(records, t);
    PositionRecord result = r0;
    result.time = t;
    result.x = Math::lerp(r0.x, r1.x, f);
    result.y = Math::lerp(r0.y, r1.y, f);
    result.z = Math::lerp(r0.z, r1.z, f);
    result.height2 = Math::lerp(r0.height2, r1.height2, f);
    result.qualityFlags = std::uint16_t(r0.qualityFlags | r1.qualityFlags);
    position = result;
    return true;
}

bool NavManager::offsetTrackAt(double t, Math::Point3D &position, int offsetId)
{
    PositionRecord record;
    if (!offsetTrackAt(t, record, offsetId))
        return false;
    position = Math::Point3D(record.x, record.y, record.z);
    return true;
}

bool NavManager::offsetTrackAt(
    double t, AttitudeRecord &attitude, Math::Point3D &position, int offsetId)
{
    return interpolateAt(t, attitude) && offsetTrackAt(t, position, offsetId);
}

bool NavManager::attitudeAndTrackAt(
    double t, AttitudeRecord &attitude, PositionRecord &position, int offsetId)
{
    return interpolateAt(t, attitude) && offsetTrackAt(t, position, offsetId);
}

bool NavManager::attitudeRecordsBetween(double t1, double t2, std::vector<AttitudeRecord> &records)
{
    records.clear();
    for (auto it = m_timeIndex.lower_bound(t1); it != m_timeIndex.end() && *it <= t2; ++it) {
        AttitudeRecord attitude;
        if (interpolateAt(*it, attitude))
            records.push_back(attitude);
    }
    return !records.empty();
}

double NavManager::courseOverGround(bool useVehiclePositions, double t1, double t2) const
{
    return useVehiclePositions ? courseOverGroundOf(m_vehiclePositions, t1, t2, false)
                               : courseOverGroundOf(m_primary, t1, t2, true);
}

double NavManager::speedOverGround(double window) const
{
    return speedOverGroundOf(m_vehiclePositions, window);
}

double NavManager::meanGpsTide(double t1, double t2) const
{
    if (m_tideSamples.empty())
        return NoNavValue;
    const double lower = t1 == TimeOpenStart ? m_tideSamples.front().time : t1;
    const double upper = t2 == TimeOpenStart ? m_tideSamples.back().time : t2;
    const double from = std::min(lower, upper);
    const double to = std::max(lower, upper);
    double sum = 0.0;
    int count = 0;
    for (const AuxSample &sample : m_tideSamples) {
        if (sample.time >= from && sample.time <= to) {
            sum += sample.value;
            ++count;
        }
    }
    return count == 0 ? NoNavValue : sum / count;
}

Math::Point3D NavManager::positionSourceLocation() const
{
    return m_source ? m_source->sourceLocation().getLocation() : Math::Point3D();
}

double NavManager::scaleFactorAt(const Math::Point3D &point)
{
    return m_transform ? m_transform->scaleFactor(&point) : 1.0;
}

void NavManager::projectionScaleFactors(double &scaleX, double &scaleY)
{
    m_projection.scaleFactors(m_transform.get(), scaleX, scaleY);
}

double NavManager::gridConvergence()
{
    return m_projection.convergence(m_transform.get());
}

// --- statistics -----------------------------------------------------------

void NavManager::vehiclePositionSpan(double &first, double &last) const
{
    first = m_vehiclePositions.empty() ? 0.0 : m_vehiclePositions.front().time;
    last = m_vehiclePositions.empty() ? 0.0 : m_vehiclePositions.back().time;
}

void NavManager::vehiclePositionsAround(double t, double &before, double &after) const
{
    before = 0.0;
    after = 0.0;
    if (m_vehiclePositions.size() < 2)
        return;
    const Bracket b = bracketRecords(m_vehiclePositions, t);
    before = m_vehiclePositions[b.first].time;
    after = m_vehiclePositions[b.second].time;
}

void NavManager::attitudeSpan(double &first, double &last) const
{
    first = 0.0;
    last = 0.0;
    if (m_attitude.empty() || m_heading.empty())
        return;
    first = std::max(m_attitude.front().time, m_heading.front().time);
    last = std::min(m_attitude.back().time, m_heading.back().time);
}

bool NavManager::dependentsCover(double t) const
{
    if (m_access == nullptr)
        return true;
    for (int id : m_dependentVehicles) {
        const NavManager *dependent = m_access->getNavManager(id);
        // A vehicle without a manager has nothing to wait for.
        if (dependent == nullptr || dependent == this)
            continue;
        double first = 0.0;
        double last = 0.0;
        dependent->attitudeSpan(first, last);
        if (t < first || t > last)
            return false;
    }
    return true;
}

int NavManager::tideChannelSampleCount() const
{
    return int(m_channels[TideChannel].samples().size());
}

bool NavManager::hasOffsetTrackRecords() const
{
    return std::any_of(m_offsetTracks.begin(), m_offsetTracks.end(),
        [](const auto &entry) { return !entry.second.records.empty(); });
}

double NavManager::smallestVehiclePositionStep() const
{
    if (m_vehiclePositions.size() < 2)
        return 0.0;
    double smallest = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < m_vehiclePositions.size(); ++i) {
        const double step = m_vehiclePositions[i].time - m_vehiclePositions[i - 1].time;
        if (step != 0.0)
            smallest = std::min(smallest, step);
    }
    return smallest;
}

double NavManager::lastPrimaryTime() const
{
    return m_primary.empty() ? 0.0 : m_primary.back().time;
}

double NavManager::meanHeading() const
{
    if (m_heading.empty())
        return 0.0;
    double sumSin = 0.0;
    double sumCos = 0.0;
    for (const AttitudeRecord &record : m_heading) {
        sumSin += std::sin(record.heading * Math::DegToRad);
        sumCos += std::cos(record.heading * Math::DegToRad);
    }
    if (sumSin == 0.0 && sumCos == 0.0)
        return 0.0;
    return Math::normalizeAngle360(std::atan2(sumSin, sumCos) * Math::RadToDeg);
}

Math::Point3D NavManager::meanPosition(const std::vector<PositionRecord> &records)
{
    if (records.empty())
        return Math::Point3D();
    Math::Point3D sum;
    for (const PositionRecord &record : records)
        sum = sum + Math::Point3D(record.x, record.y, record.z);
    return sum / double(records.size());
}

double NavManager::meanHeave(const std::vector<AttitudeRecord> &records)
{
    if (records.empty())
        return 0.0;
    double sum = 0.0;
    for (const AttitudeRecord &record : records)
        sum += record.heave;
    return sum / double(records.size());
}

} // namespace Tvl::MbeCalc
