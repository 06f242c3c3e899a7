#include "traject/Anomaly.h"

#include "data/traject/Trajectory.h"
#include "math/PolyLine3D.h"
#include "traject/AnomalyDetection.h"

#include <cmath>
#include <limits>

namespace Tvl::Traject {

namespace {

constexpr uint16_t CheckBits = AnomalyDetection::RejectGpsQuality | AnomalyDetection::RejectZError
    | AnomalyDetection::RejectXyError | AnomalyDetection::RejectTimeOut | 0x20;

bool isFlagged(const Position &p)
{
    return p.rejectCode != 0;
}

} // namespace

bool Anomaly::operator==(const Anomaly &other) const
{
    return state == other.state && kind == other.kind && firstIndex == other.firstIndex
        && lastIndex == other.lastIndex && startTime == other.startTime
        && endTime == other.endTime && area == other.area && largestValue == other.largestValue;
}

IndexRuns findFlaggedRuns(const Trajectory &trajectory)
{
    IndexRuns runs;
    const auto &pos = trajectory.positions;
    for (uint64_t i = 0; i < pos.size(); ++i) {
        if (!isFlagged(pos[i]))
            continue;
        if (!runs.empty() && runs.back().second + 1 == i)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    return runs;
}

AnomalyCollection::AnomalyCollection(const Trajectory &trajectory)
{
    const auto &pos = trajectory.positions;
    for (const auto &[first, last] : findFlaggedRuns(trajectory)) {
        Anomaly anomaly;
        anomaly.firstIndex = first;
        anomaly.lastIndex = last;
        anomaly.startTime = pos[first == 0 ? 0 : first - 1].time;
        anomaly.endTime = pos[last].time;
        double previousTime = anomaly.startTime;
        double largest = std::numeric_limits<double>::lowest();
        int accepted = 0;
        int notAccepted = 0;
        Math::PolyLine3D outline;
        for (uint64_t i = first; i <= last; ++i) {
            const Position &p = pos[i];
            if (p.flags & Position::FlagAccepted)
                ++accepted;
            else
                ++notAccepted;
            outline.addPoint(Math::Point3D(p.x + p.dx, p.y + p.dy, double(p.z + p.dz)));
            const uint16_t bits = uint16_t(p.rejectCode) & CheckBits;
            double value = 0.0;
            int32_t kind = Anomaly::KindNone;
            if (bits & AnomalyDetection::RejectGpsQuality) {
                kind = Anomaly::KindGpsQuality;
                value = p.quality;
            } else if (bits & AnomalyDetection::RejectZError) {
                kind = Anomaly::KindZError;
                value = p.sigmaZ;
            } else if (bits & AnomalyDetection::RejectXyError) {
                kind = Anomaly::KindXyError;
                value = horizontalError(p);
            } else if (bits & (AnomalyDetection::RejectTimeOut | 0x20)) {
                kind = Anomaly::KindTimeOut;
                value = std::fabs(previousTime - p.time);
            }
            if (kind != Anomaly::KindNone) {
                anomaly.kind = kind;
                largest = std::max(largest, value);
            }
            previousTime = p.time;
        }
        if (anomaly.kind == Anomaly::KindNone)
            continue;
        anomaly.state = accepted >= notAccepted ? Anomaly::StateAccepted : Anomaly::StateRejected;
        anomaly.area = Math::OrientedBox2D(outline, true);
        anomaly.largestValue = largest;
        push_back(anomaly);
    }
}

} // namespace Tvl::Traject
