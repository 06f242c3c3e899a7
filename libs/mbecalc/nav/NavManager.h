#pragma once

#include "data/IData.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "math/RotationCombiner.h"
#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/AuxSample.h"
#include "mbecalc/nav/Bracket.h"
#include "mbecalc/nav/InducedHeaveFilter.h"
#include "mbecalc/nav/MotionSensorCorrection.h"
#include "mbecalc/nav/NavUncertaintyDefaults.h"
#include "mbecalc/nav/PositionQualityCheck.h"
#include "mbecalc/nav/PositionRecord.h"
#include "mbecalc/nav/ProjectionState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Tvl::Data {
class RawDataAux;
class RawDataMotion;
class RawDataPos;
class RawDataUsbl;
} // namespace Tvl::Data

namespace Tvl::SurveyConfig {
class ComputationSettings;
class SurveyConfiguration;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

class AuxChannel;
class INavManagerAccess;
class PosSource;

// The recent navigation of one vehicle: antenna positions, attitude,
// heading and auxiliary observations in time-ordered buffers, the vehicle
// positions and offset tracks derived from them, and look-ups by time.
// Times are seconds since 1970, angles degrees, lengths the projection's
// units (k = 1 / its linear unit times metres).
//
// One thread only: the look-ups keep bracketing caches of their own, which
// is why they are not const.
class NavManager
{
public:
    // Bits of the options word.
    static constexpr std::uint32_t OptionRemoveInducedHeave = 0x2;
    // A record this much older than the newest of its buffer restarts the
    // manager (a replay started again).
    static constexpr double StepBackReset = 2.5;

    // Fixed roles of the auxiliary channels.
    enum ChannelRole : int
    {
        TideChannel = 0,
        DraftChannel = 1,
        RangeChannel = 2,
        DeltaPitchChannel = 3,
        DeltaRollChannel = 4,
        DeltaHeadingChannel = 5,
        ChannelCount = 6
    };

    struct OffsetTrack
    {
        // Forward, starboard, down in metres.
        Math::Point3D leverArm;
        std::vector<PositionRecord> records;
    };

    // access: the collection through which other vehicles' managers are
    // found; may be null.
    explicit NavManager(INavManagerAccess *access);
    ~NavManager();
    NavManager(const NavManager &) = delete;
    NavManager &operator=(const NavManager &) = delete;

    // --- set-up -----------------------------------------------------------
    // Takes what it needs of the configuration for that vehicle. True when
    // the position source is valid and both the motion and the heading
    // system exist. The buffers stay.
    bool init(int vehicleId, const SurveyConfig::SurveyConfiguration &configuration,
        const Math::IGeoTransform_Ptr &transform, bool transformAll);
    void setAccess(INavManagerAccess *access) { m_access = access; }
    INavManagerAccess *access() const { return m_access; }
    void setOptions(std::uint32_t options) { m_options = options; }
    std::uint32_t options() const { return m_options; }

    int vehicleId() const { return m_vehicleId; }
    const SurveyConfig::Vehicle &vehicle() const { return *m_vehicle; }
    const SurveyConfig::ComputationSettings &computationSettings() const { return *m_settings; }
    PosSource *positionSource() { return m_source.get(); }
    const PosSource *positionSource() const { return m_source.get(); }
    const Math::IGeoTransform_Ptr &transform() const { return m_transform; }
    bool transformAll() const { return m_transformAll; }
    // k: metres to the projection's units.
    double unitScale() const { return m_unitScale; }
    const NavUncertaintyDefaults &uncertaintyDefaults() const { return m_defaults; }
    bool isAttitudeDerived() const { return m_attitudeDerived; }
    bool isHeadingDerived() const { return m_headingDerived; }
    bool maintainsOffsetTracks() const { return m_maintainTracks; }
    // Vehicles positioned from this one (filled when any vehicle is linked).
    const std::vector<int> &dependentVehicles() const { return m_dependentVehicles; }

    // --- intake -----------------------------------------------------------
    // A position, motion, auxiliary or USBL item; true when something of it
    // was stored.
    bool addData(const Data::IData_Ptr &item);
    bool addDataList(const std::vector<Data::IData_Ptr> &items);
    // A position of another vehicle's offset location (grid coordinates).
    bool addLinkedPosition(int vehicleId, int offsetId, const PositionRecord &record);
    // A position as delivered, for the grid convergence and scale factors.
    void updateProjection(const Math::Point3D &position, bool isGrid);
    // Empties every buffer; the configuration stays.
    void reset(bool releaseMemory);
    // Prunes the buffers to bufferLength seconds and derives what is new;
    // answers the number of new vehicle positions.
    int update(double bufferLength);
    // Derives everything again from the buffers.
    void rebuild();

    // --- derivation -------------------------------------------------------
    // Vehicle positions for the antenna positions later than t0; 0 rebuilds
    // them. True when any was added.
    bool computeVehiclePositions(double t0);
    void computeOffsetTracks(double t0);
    void appendTideSamples();

    // --- look-ups ---------------------------------------------------------
    bool interpolateAt(double t, AttitudeRecord &attitude);
    bool vehiclePositionAt(double t, PositionRecord &position);
    bool tideAt(double t, double &value);
    // With an attitude, the lever arm of the draft sensor is allowed for.
    bool draftAt(double t, double &value, const AttitudeRecord *attitude);
    bool rangeAt(double t, double &value) const;
    // The latest secondary record before t (the first one when none is).
    bool secondaryPositionBefore(double t, PositionRecord &position) const;
    // leverArm (forward, starboard, down, metres) in, the location's grid
    // position out.
    bool offsetPositionAt(double t, AttitudeRecord &attitude, Math::Point3D &leverArm,
        double &height2, std::uint16_t &qualityFlags, float &errorH, float &errorV);
    bool offsetPositionAt(double t, AttitudeRecord &attitude, Math::Point3D &leverArm);
    bool offsetTrackAt(double t, PositionRecord &position, int offsetId);
    bool offsetTrackAt(double t, Math::Point3D &position, int offsetId);
    bool offsetTrackAt(double t, AttitudeRecord &attitude, Math::Point3D &position, int offsetId);
    bool attitudeAndTrackAt(
        double t, AttitudeRecord &attitude, PositionRecord &position, int offsetId);
    // The attitude at every indexed time within [t1, t2]; true when any.
    bool attitudeRecordsBetween(double t1, double t2, std::vector<AttitudeRecord> &records);
    // Degrees 0..360 from grid north; NoNavValue when it cannot be computed.
    double courseOverGround(bool useVehiclePositions, double t1, double t2) const;
    // Units per second over the last window seconds (TimeOpenEnd: all).
    double speedOverGround(double window) const;
    // Mean water level in [t1, t2]; a bound of TimeOpenStart stands for the
    // first sample (lower) or the last sample (upper). NoNavValue when none.
    double meanGpsTide(double t1, double t2) const;
    // Forward, starboard, down of the position source's location.
    Math::Point3D positionSourceLocation() const;
    // 1 without a transform.
    double scaleFactorAt(const Math::Point3D &point);
    void projectionScaleFactors(double &scaleX, double &scaleY);
    double gridConvergence();

    // --- buffers ----------------------------------------------------------
    const std::vector<PositionRecord> &primaryPositions() const { return m_primary; }
    const std::vector<PositionRecord> &secondaryPositions() const { return m_secondary; }
    const std::vector<AttitudeRecord> &attitudeRecords() const { return m_attitude; }
    const std::vector<AttitudeRecord> &headingRecords() const { return m_heading; }
    const std::vector<PositionRecord> &vehiclePositions() const { return m_vehiclePositions; }
    const std::vector<AuxSample> &tideSamples() const { return m_tideSamples; }
    const std::set<double> &timeIndex() const { return m_timeIndex; }
    const std::map<int, OffsetTrack> &offsetTracks() const { return m_offsetTracks; }
    const AuxChannel &channel(ChannelRole role) const;
    bool hasActiveChannel() const { return m_anyChannelActive; }

    // --- statistics -------------------------------------------------------
    // Zeros when empty.
    void vehiclePositionSpan(double &first, double &last) const;
    // The two vehicle-position times bracketing t; zeros with fewer than two.
    void vehiclePositionsAround(double t, double &before, double &after) const;
    // The later first and the earlier last time of the attitude and heading
    // buffers; zeros when either is empty.
    void attitudeSpan(double &first, double &last) const;
    // Whether t lies within the attitude span of every dependent vehicle.
    bool dependentsCover(double t) const;
    int tideChannelSampleCount() const;
    bool hasOffsetTrackRecords() const;
    // 0 with fewer than two positions; the largest double when no step is
    // non-zero.
    double smallestVehiclePositionStep() const;
    double lastPrimaryTime() const;
    // Circular mean of the heading buffer; 0 when empty.
    double meanHeading() const;
    static Math::Point3D meanPosition(const std::vector<PositionRecord> &records);
    static double meanHeave(const std::vector<AttitudeRecord> &records);
    // Records per second; 0 with fewer than two records or a zero span.
    template <typename Record> static double sampleRate(const std::vector<Record> &records)
    {
        if (records.size() < 2)
            return 0.0;
        const double span = records.back().time - records.front().time;
        return span == 0.0 ? 0.0 : double(records.size() - 1) / span;
    }

private:
    // Intake may restart the manager on a step back; derived records never
    // do.
    enum class Storage
    {
        Intake,
        Derived
    };

    template <typename Record>
    bool store(std::vector<Record> &buffer, const Record &record, bool indexed, Storage storage);
    bool storeSample(AuxChannel &channel, const AuxSample &sample, Storage storage);
    bool acceptsTime(double time, bool empty, double lastTime, Storage storage);
    void clearCaches();
    void assignChannels(const SurveyConfig::SurveyConfiguration &configuration);

    bool addPosition(const Data::RawDataPos &item);
    bool addMotion(const Data::RawDataMotion &item);
    bool addAuxiliary(const Data::RawDataAux &item);
    bool addUsbl(const Data::RawDataUsbl &item);
    std::uint8_t attitudeState() const;
    std::uint8_t headingState() const;

    NavManager *linkedManager() const;
    void deriveForRecord(double t);
    void copyLinkedAttitude(std::vector<AttitudeRecord> &buffer, double t);
    void runLinkStep();
    void linkFromMotion(NavManager &linked);
    void linkFromHeading(NavManager &linked);
    void linkFromParent(NavManager &linked);
    double channelValueOrZero(ChannelRole role, double t) const;
    void appendCompleted(std::vector<AttitudeRecord> &buffer, std::vector<AttitudeRecord> records);

    INavManagerAccess *m_access;
    int m_vehicleId = 0;
    std::unique_ptr<SurveyConfig::Vehicle> m_vehicle;
    std::unique_ptr<SurveyConfig::ComputationSettings> m_settings;
    Math::IGeoTransform_Ptr m_transform;
    double m_unitScale = 1.0;
    bool m_transformAll = false;
    std::unique_ptr<PosSource> m_source;
    std::uint32_t m_options = 0;

    int m_motionSystemId = 0;
    int m_headingSystemId = 0;
    bool m_motionPitchEnabled = false;
    bool m_motionRollEnabled = false;
    MotionSensorCorrection m_motionCorrection;
    MotionSensorCorrection m_headingCorrection;
    NavUncertaintyDefaults m_defaults;
    PositionQualityCheck m_quality;
    bool m_attitudeDerived = false;
    bool m_headingDerived = false;
    bool m_maintainTracks = false;
    std::vector<int> m_dependentVehicles;
    // Forward, starboard, down of the draft sensor, when not at the
    // reference point.
    std::optional<Math::Point3D> m_draftLeverArm;
    double m_tideFilterPeriod = 0.0;
    double m_draftFilterPeriod = 0.0;

    std::vector<PositionRecord> m_primary;
    std::vector<PositionRecord> m_secondary;
    std::vector<AttitudeRecord> m_attitude;
    std::vector<AttitudeRecord> m_heading;
    std::vector<AuxChannel> m_channels;
    bool m_anyChannelActive = false;
    std::vector<PositionRecord> m_vehiclePositions;
    std::vector<AuxSample> m_tideSamples;
    std::map<int, OffsetTrack> m_offsetTracks;
    std::set<double> m_timeIndex;
    ProjectionState m_projection;

    BracketCache m_attitudeCache;
    BracketCache m_headingCache;
    BracketCache m_vehiclePositionCache;
    BracketCache m_trackCache;
    int m_trackCacheId = 0;

    InducedHeaveFilter m_inducedHeave;
    Math::RotationCombiner m_solver;
};

} // namespace Tvl::MbeCalc
