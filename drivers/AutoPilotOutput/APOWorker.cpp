/*
 * Turns acquisition messages into autopilot sentences. onMessage either updates state (online,
 * recording, active line) or builds one AutoPilotData record, from a line offset result when
 * LocationID is 0 and from a vehicle position otherwise. Both ways pass through setSteering, which
 * applies convergence, scale and unit, and end in outputCycle, which decides whether to send and
 * hands the record to the encoder. Nothing is sent until a raw data status has reported online, as
 * m_online starts false.
 */
#include "APOWorker.h"

#include "AutoPilotMessageEncoder.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/VehiclePosResult.h"
#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "util/UnitCodes.h"

#include <cmath>

using Tvl::Math::normalizeAngle360;
using Tvl::OrvixShared::DriverMessage;

namespace {

constexpr double radToDeg = 57.29577951308232;
constexpr qint32 metreUnit = 100;

// The mean of the two directional scale factors.
double meanScale(double k2, double k3)
{
    // This is the root mean square, so two equal factors come back unchanged.
    return std::sqrt((k2 * k2 + k3 * k3) / 2.0);
}

} // namespace

APOWorker::APOWorker() = default;

APOWorker::~APOWorker() = default;

// Without driver settings, or without LocationID in them, m_settings keeps what it held, at first
// the defaults. Planning passed in the setup makes an active line known before the first planning
// message arrives.
void APOWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    if (setup.driverSettings) {
        m_settings.readFromMap(setup.driverSettings->detailedSettings);
    }
    if (setup.linePlanning) {
        takeLinePlanning(*setup.linePlanning);
    }
}

void APOWorker::onDriverMessage(const DriverMessage &) { }

void APOWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *offset = message.asLineOffsetResult()) {
        if (m_settings.LocationID == 0) {
            outputCycle(fromLineOffset(*offset));
        }
    } else if (const auto *position = message.asVehiclePosResult()) {
        AutoPilotData data;
        // The id test comes first, so that fromVehiclePosition, which changes the segment search
        // state, runs only when its record is wanted.
        if (m_settings.LocationID != 0 && fromVehiclePosition(*position, data)) {
            outputCycle(data);
        }
    } else if (const auto *status = message.asRawDataStatus()) {
        m_online = status->online;
    } else if (const auto *logger = message.asLoggerStatus()) {
        m_recording = logger->isRecording();
    } else if (const auto *planning = message.asLinePlanning()) {
        takeLinePlanning(*planning);
    }
}

// The line is copied, so it outlives the message. Without an active line a default PlannedLine
// replaces the old one, so that steering to the old line does not go on. Only the vehicle-position
// way uses this state.
void APOWorker::takeLinePlanning(const Tvl::OrvixShared::LinePlanning &planning)
{
    const Tvl::Planning::PlannedLine *active = planning.lines.activeLine();
    m_activeLine = active ? *active : Tvl::Planning::PlannedLine();
    m_lineReversed = planning.reversed;
}

AutoPilotData APOWorker::fromLineOffset(const Tvl::Data::LineOffsetResult &result) const
{
    AutoPilotData data;
    const double convergence = result.offsetValue4;
    const double k1 = result.offsetScale1;
    const double s = meanScale(result.offsetScale2, result.offsetScale3);
    // Without an active line the steering values mean nothing: an autopilot must not
    // take them for a course to grid north.
    data.valid = result.offsetFlag && result.lineId != 0;
    // A speed of 5.0 with both directional factors at 0.9996 and k1 at 1.0 gives about 5.002.
    data.speed = result.offsetSog / s * k1;
    // Adding the convergence turns a grid angle into a true one: 359.0 plus 2.5 is 361.5,
    // normalized to 1.5.
    data.courseOverGround = normalizeAngle360(result.offsetCmg + convergence);
    data.heading = normalizeAngle360(result.offsetGridHeading + convergence);
    data.lineName = result.lineName;
    // lineValues[0] is used as the cross-track offset, [2] as the section bearing and [3] as the
    // bearing to the next point.
    setSteering(data, result.lineValues[0], result.lineValues[2], result.lineValues[3], convergence,
        k1, result.offsetScale2, result.offsetScale3);
    return data;
}

bool APOWorker::fromVehiclePosition(
    const Tvl::Data::VehiclePosResult &position, AutoPilotData &data)
{
    const Tvl::Data::VehicleOffsetPosition *location
        = position.getOffsetPosition(m_settings.LocationID);
    // Leaves before data or the search time is touched, so a position without the chosen location
    // has no effect.
    if (!location) {
        return false;
    }
    Tvl::Math::StationedLine &line = m_activeLine.geometry();
    // The stored time moves only with a fresh search: after one at 10.0, a position at 10.6 may
    // reuse the segment and one at 11.2 searches again. fabs makes a backward jump of more than a
    // second search afresh too.
    const bool freshSearch = std::fabs(position.computeTime - m_lastPositionTime) > segmentCacheAge;
    if (freshSearch) {
        m_lastPositionTime = position.computeTime;
    }
    data = AutoPilotData();
    const double k1 = position.scaleFactor;
    const double s = meanScale(position.scaleFactorX, position.scaleFactorY);
    // An invalid record is still sent: outputCycle does not test this flag, and the encoder turns
    // it into the letters "V" and "E".
    data.valid = position.status == 0 && m_activeLine.hasGeometry();
    data.speed = position.speedOverGround / s * k1;
    data.courseOverGround = normalizeAngle360(position.courseOverGround + position.gridConvergence);
    data.heading = normalizeAngle360(position.gridHeading + position.gridConvergence);
    data.lineName = m_activeLine.name();

    const Tvl::Math::Point3D point(location->easting, location->northing, location->height);
    double crossTrack = 0.0;
    double along = 0.0;
    line.project(point, crossTrack, along, freshSearch);
    // Read after project(), so that the segment belongs to this position. It can be null, and both
    // bearings then start from 0.
    const Tvl::Math::StationedLine::Segment *segment = line.cachedSegment();
    double sectionBearing = segment ? segment->bearing * radToDeg : 0.0;
    // Running the line backwards turns the bearing round and swaps the sides: 270 degrees and 4.0
    // m become 90 degrees and -4.0 m. The next point is then the segment's start.
    if (m_lineReversed) {
        sectionBearing = normalizeAngle360(sectionBearing + 180.0);
        crossTrack = -crossTrack;
    }
    double nextPointBearing = 0.0;
    if (segment) {
        nextPointBearing = point.bearingTo(m_lineReversed ? segment->start : segment->end);
    }
    setSteering(data, crossTrack, sectionBearing, nextPointBearing, position.gridConvergence, k1,
        position.scaleFactorX, position.scaleFactorY);
    return true;
}

// Both bearings come in relative to grid north and become true here, so callers must not add the
// convergence themselves.
void APOWorker::setSteering(AutoPilotData &data, double crossTrack, double sectionBearing,
    double nextPointBearing, double convergence, double k1, double k2, double k3) const
{
    data.bearingOriginToDestination = normalizeAngle360(sectionBearing + convergence);
    data.bearingPositionToDestination = normalizeAngle360(nextPointBearing + convergence);
    // With all scales at 1, 18.52 m in nautical miles gives 0.01; a multiplication factor of 10
    // makes it 0.1, still labelled with the same unit.
    data.crossTrackError = crossTrack / meanScale(k2, k3) * k1
        * Tvl::Util::unitConversionFactor(metreUnit, m_settings.DistanceUnit);
    if (m_settings.CrossTrackMultiplicationFactor != 0.0) {
        data.crossTrackError *= m_settings.CrossTrackMultiplicationFactor;
    }
    data.distanceUnit = m_settings.DistanceUnit;
    data.distancePrecision = m_settings.DistancePrecision;
}

bool APOWorker::outputCycle(const AutoPilotData &data)
{
    if (!m_online || m_settings.UsedMessages.empty()
        || (m_settings.OnlySendWhenRecording && !m_recording)) {
        return false;
    }
    // The rate is kept on the counter that never steps; the messages carry the process clock.
    const auto [now, steadyNow] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    // A rate of 2 asks for 0.5 s between cycles: 0.4 s after the last one the record is dropped,
    // not queued. The test for 0 has to come first, as it guards the division.
    if (m_settings.MaxOutputRate != 0.0
        && 1.0 / m_settings.MaxOutputRate > std::fabs(steadyNow - m_lastSendSteady)) {
        return false;
    }
    const AutoPilotMessageEncoder encoder(m_settings);
    for (const auto &[id, sentence] : encoder.encode(data)) {
        // The encoder lets only ASCII through from the line name and talker, so the conversion to
        // Latin-1 loses nothing.
        const QByteArray bytes = sentence.toLatin1();
        emit sendOutputMessage(m_deviceId, bytes);
        DriverMessage message(m_deviceId);
        message.payload().insert(QStringLiteral("MsgID"), id);
        message.payload().insert(QStringLiteral("TxTime"), now);
        message.payload().insert(QStringLiteral("Message"), QString::fromLatin1(bytes));
        emit sendGuiMessage(message);
    }
    // Set once per cycle and only after sending, so the limit counts cycles, not sentences, and
    // dropped records do not push the next output back.
    m_lastSendSteady = steadyNow;
    return true;
}
