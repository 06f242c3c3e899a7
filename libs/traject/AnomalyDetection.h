#pragma once

#include "traject/Anomaly.h"

#include <functional>
#include <set>

class QSettings;

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Traject {

struct Position;

// Checks the positions for unaccepted GPS quality, too large errors and time gaps, flags what
// fails and accepts what is clean.
class AnomalyDetection
{
public:
    // Rejection bits of the checks; bit 0x01 is a rejection by hand.
    static constexpr uint16_t RejectGpsQuality = 0x02;
    static constexpr uint16_t RejectZError = 0x04;
    static constexpr uint16_t RejectXyError = 0x08;
    static constexpr uint16_t RejectTimeOut = 0x10;

    AnomalyDetection() = default;
    // A copy starts with no newly accepted positions.
    AnomalyDetection(const AnomalyDetection &other);
    AnomalyDetection &operator=(const AnomalyDetection &other);

    // The settings; the count of newly accepted positions is no setting.
    bool operator==(const AnomalyDetection &other) const;
    bool operator!=(const AnomalyDetection &other) const { return !(*this == other); }

    void save(QSettings &settings) const;
    // True when the settings held the record.
    bool load(QSettings &settings);

    AnomalyCollection execute(Trajectory &trajectory, Util::IProgress *progress);

    bool includeAccepted = false;
    bool checkGpsQuality = true;
    std::set<int> acceptedQualities { 4 };
    bool checkZError = false;
    double maxZError = 0.05;
    bool checkXyError = false;
    double maxXyError = 0.05;
    bool checkTimeOut = false;
    double maxTimeOut = 1.0;
    double extendTimeBefore = 0.0;
    double extendTimeAfter = 0.0;
    int newlyAccepted = 0;

private:
    using Predicate = std::function<bool(const Position &)>;
    void applyCheck(Trajectory &trajectory, uint16_t rejectBit, const Predicate &predicate) const;
    IndexRuns extendRuns(const Trajectory &trajectory, IndexRuns runs) const;
};

// Horizontal error from the two one-sigma errors, in single precision as stored.
float horizontalError(const Position &position);

} // namespace Tvl::Traject
