/*
 * Reads recorded pings and vehicle positions from a result file and turns them into vehicle
 * positions with all offsets filled in. next converts records as they are read; resultsUpTo goes
 * through m_buffer, which fillUpTo fills and sorts. Both pass items to convert, which completes a
 * recorded vehicle position or derives one from a ping through vehiclePositionOf. open has to
 * succeed first, since it sets the configuration, transform and index that the conversion uses.
 */
#include "grid/replay/ResultReplaySource.h"

#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/files/RawReadResult.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "geodesy/GeoTransform.h"
#include "mbecalc/nav/LeverArmTransform.h"
#include "mbecalc/nav/VehicleOffsetCompleter.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::Grid {

namespace {

// These decide the static_casts below, so they must equal what getKind returns for PingResult and
// VehiclePosResult.
constexpr int KindPing = 100;
constexpr int KindVehiclePosition = 101;

} // namespace

ResultReplaySource::ResultReplaySource(int mode, double windowSeconds)
    : m_window(windowSeconds)
    , m_mode(mode)
{
}

// Defined here because the header only declares ReaderTvlRaw, and unique_ptr needs the complete
// type to delete it.
ResultReplaySource::~ResultReplaySource() = default;

bool ResultReplaySource::open(
    const SurveyConfig::SurveyConfiguration &configuration, const QString &path)
{
    close();
    m_configuration = configuration;
    m_transform = GDALWrapper::geoTransformVariantFor(m_configuration.geodeticSettings.getCRSDef());
    m_index.build(m_configuration);
    // State of an earlier file goes before the new one is read. An old m_lastTime would hide the
    // items of a file that starts earlier, and an old flag would stop its pings from being
    // converted.
    m_vehiclePositionsSeen = false;
    m_buffer.clear();
    m_lastTime = 0.0;
    m_reader = std::make_unique<Decode::ReaderTvlRaw>();
    m_reader->decodePackets = false;
    if (!m_reader->open(path)) {
        // A reader that failed to open is dropped, so isOpen is false and both ways of reading
        // return nothing.
        m_reader.reset();
        return false;
    }
    return true;
}

bool ResultReplaySource::isOpen() const
{
    return m_reader != nullptr;
}

void ResultReplaySource::close()
{
    m_reader.reset();
}

QString ResultReplaySource::readError() const
{
    return m_reader ? m_reader->readError() : QString();
}

Data::IData_Ptr ResultReplaySource::next(Util::IProgress *progress)
{
    if (m_mode != ModeSequential || !m_reader) {
        return nullptr;
    }
    Decode::RawReadResult record;
    for (;;) {
        m_reader->readNext(record);
        if (record.status != Decode::RawReadResult::StatusRecord) {
            return nullptr;
        }
        if (progress && progress->setProgress(m_reader->progressPercent())) {
            return nullptr;
        }
        if (record.resultItem) {
            if (Data::IData_Ptr converted = convert(*record.resultItem)) {
                return converted;
            }
        }
    }
}

// The loop tests the item read last, not the latest time so far. With 100 and 110 buffered and a
// target of 113, it reads 101, 102 and 115 and stops there; the sort then puts 101 and 102 before
// 110.
void ResultReplaySource::fillUpTo(double time)
{
    bool added = false;
    Decode::RawReadResult record;
    while (m_buffer.empty() || m_buffer.back()->getTime() < time) {
        m_reader->readNext(record);
        if (record.status != Decode::RawReadResult::StatusRecord) {
            break;
        }
        const Data::IData_Ptr &item = record.resultItem;
        if (!item) {
            continue;
        }
        if (item->getKind() == KindPing) {
            auto &ping = static_cast<Data::PingResult &>(*item);
            const ReplayVehicleIndex::SoundingEntry *entry = m_index.soundingOfSystem(ping.systemId);
            // Written into the buffered ping itself, so the caller of resultsUpTo sees it; 0
            // stands for a system without an entry.
            ping.observationId = entry ? entry->observationId : 0;
        } else if (item->getKind() == KindVehiclePosition) {
            // Set on reading, not on delivery, so pings stop being converted up to half a window
            // before the first vehicle position is due.
            m_vehiclePositionsSeen = true;
        } else {
            continue;
        }
        m_buffer.push_back(item);
        added = true;
    }
    if (added) {
        // The order lets the next call trust back() as the latest time and lets resultsUpTo remove
        // old items from the front. Being stable, the sort keeps items of equal time in file
        // order.
        std::stable_sort(m_buffer.begin(), m_buffer.end(),
            [](const Data::IData_Ptr &a, const Data::IData_Ptr &b) {
                return a->getTime() < b->getTime();
            });
    }
}

std::vector<Data::IData_Ptr> ResultReplaySource::resultsUpTo(double t)
{
    std::vector<Data::IData_Ptr> results;
    if (m_mode != ModeTimeSynchronised || !m_reader || t == 0.0) {
        return results;
    }
    fillUpTo(t + m_window / 2.0);
    for (const Data::IData_Ptr &item : m_buffer) {
        const double time = item->getTime();
        // Takes the times after m_lastTime up to t: a call for 100 followed by one for 103
        // delivers 101, 102 and 103 once each. An item read only after its time has passed is not
        // delivered.
        if (time <= m_lastTime || time > t) {
            continue;
        }
        if (Data::IData_Ptr converted = convert(*item)) {
            results.push_back(converted);
        }
        if (item->getKind() == KindPing) {
            results.push_back(item);
        }
    }
    // Items newer than half a window before t stay although they were delivered. If t steps back
    // within that span, m_lastTime goes back with it and later calls can deliver them again.
    while (!m_buffer.empty() && m_buffer.front()->getTime() <= t - m_window / 2.0) {
        m_buffer.pop_front();
    }
    m_lastTime = t;
    return results;
}

Data::IData_Ptr ResultReplaySource::convert(const Data::IData &item) const
{
    if (item.getKind() == KindVehiclePosition) {
        const auto &position = static_cast<const Data::VehiclePosResult &>(item);
        // Completion starts from the flagged offset position and needs a vehicle known to the
        // index, so a record lacking either is dropped.
        if (!position.findFlaggedOffsetPosition() || !m_index.vehicle(position.vehicleId)) {
            return nullptr;
        }
        // The recorded item is const and may still be in the buffer, so the offsets are completed
        // on a copy.
        auto copy = std::make_shared<Data::VehiclePosResult>(position);
        Data::VehicleOffsetCompleter(m_configuration, m_transform.get())
            .completeOffsetPositions(*copy);
        return copy;
    }
    if (item.getKind() == KindPing && !m_vehiclePositionsSeen) {
        return vehiclePositionOf(static_cast<const Data::PingResult &>(item));
    }
    return nullptr;
}

// Works backwards from the transducer to the vehicle origin, then forwards from the origin to each
// offset location. Both directions use the same attitude and factors, so the transducer's own
// offset comes out at the ping's position again.
Data::IData_Ptr ResultReplaySource::vehiclePositionOf(const Data::PingResult &ping) const
{
    const ReplayVehicleIndex::SoundingEntry *entry = m_index.soundingOfSystem(ping.systemId);
    if (!entry) {
        return nullptr;
    }
    auto position = std::make_shared<Data::VehiclePosResult>();
    position->vehicleId = entry->vehicleId;
    position->status = 1;
    position->time = ping.getTime();
    position->computeTime = ping.getTimeTag();
    position->pitch = ping.pitch;
    position->roll = ping.roll;
    position->gridHeading = ping.heading;
    position->heave = ping.heave;

    const Math::Point3D reference(ping.tdEasting, ping.tdNorthing, ping.tdHeight);
    Data::ProjectionFactors factors;
    m_transform->scaleFactors(factors.scaleX, factors.scaleY, &reference);
    factors.convergence = m_transform->gridConvergence(&reference, true);
    const double units = m_transform->linearUnits();
    // Linear units of 0 would divide by zero, so they count as 1.
    const double unitFactor = units != 0.0 ? 1.0 / units : 1.0;

    MbeCalc::AttitudeRecord attitude;
    attitude.time = ping.getTime();
    attitude.pitch = ping.pitch;
    attitude.roll = ping.roll;
    attitude.heading = ping.heading;
    attitude.heave = ping.heave;

    // The system's lever arm in grid axes, taken off the ping's position.
    const Data::LeverArmTransform fromOrigin(
        attitude, MbeCalc::PositionRecord(), Math::Point3D(), factors, unitFactor);
    const Data::VehicleOffsetPosition arm = fromOrigin.offsetPosition(entry->leverArm, 0, false);
    MbeCalc::PositionRecord vehicle;
    vehicle.time = ping.getTime();
    // With heading 0, scale 0.9996 and a lever arm of 2 forward, 1 starboard and 3 down, the arm
    // is 0.9996 east, 1.9992 north and -3 in height. A ping at height -5 therefore puts the origin
    // at -2.
    vehicle.x = reference.x - arm.easting;
    vehicle.y = reference.y - arm.northing;
    vehicle.z = reference.z - arm.height;
    Math::Point3D geographic(vehicle.x, vehicle.y, vehicle.z);
    if (!m_transform->inverseTransform(geographic)) {
        // inverseTransform works in place, so after a failure the point is zeroed rather than
        // passing grid coordinates on as geographic ones.
        geographic = Math::Point3D();
    }

    position->gridConvergence = factors.convergence;
    position->scaleFactor = units;
    position->scaleFactorX = factors.scaleX;
    position->scaleFactorY = factors.scaleY;

    const Data::LeverArmTransform offsets(attitude, vehicle, geographic, factors, unitFactor);
    const SurveyConfig::OffsetLocation *origin = SurveyConfig::findOffsetLocationAtConst(
        entry->locations, Math::Point3D(0.0, 0.0, 0.0));
    for (const SurveyConfig::OffsetLocation &location : entry->locations) {
        // The origin is the location at 0, 0, 0. If the vehicle has none, no offset position is
        // flagged.
        const bool isOrigin = origin && origin->getId() == location.getId();
        position->offsetPositions.push_back(
            offsets.offsetPosition(location.getLocation(), location.getId(), isOrigin));
    }
    return position;
}

} // namespace Tvl::Grid
