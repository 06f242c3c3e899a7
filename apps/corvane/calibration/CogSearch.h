#pragma once

#include "math/Point3D.h"
#include "math/RotationMatrix3.h"

#include <QImage>

#include <functional>
#include <vector>

namespace Tvl::MbeCalc {
class NavManager;
} // namespace Tvl::MbeCalc

// The search for the point of a vessel that moves least vertically: candidates on a grid of
// forward and starboard offsets, each scored by its total vertical travel over a file's
// navigation.
class CogSearch
{
public:
    struct Epoch
    {
        Tvl::Math::Point3D position;
        Tvl::Math::RotationMatrix3 rotation;
    };

    struct Candidate
    {
        double forward = 0.0;
        double starboard = 0.0;
        double down = 0.0;
        // Metres of vertical travel; lower is better.
        double quality = 0.0;
    };

    struct Range
    {
        double lower = 0.0;
        double upper = 0.0;
    };

    // Answers true when the user cancelled.
    using Progress = std::function<bool()>;

    // The integer part of range / step + 1.
    static int stepCount(double range, double step);
    // lower, lower + step, ... while not beyond upper.
    static std::vector<double> gridValues(const Range &range, double step);
    // The position source's position and the attitude at every position record.
    static std::vector<Epoch> epochsOf(Tvl::MbeCalc::NavManager &navigation);
    // Travel of the point at that lever arm from the position source; negative for two epochs
    // or fewer.
    static double travel(const std::vector<Epoch> &epochs, const Tvl::Math::Point3D &leverArm);
    // The candidates with a score, best first; empty when cancelled.
    static std::vector<Candidate> search(const std::vector<Epoch> &epochs, const Tvl::Math::Point3D &reference,
        const Range &forward, const Range &starboard, double down, double step, const Progress &progress);
    // Whether the best lies exactly on a tested limit.
    static bool onRangeLimit(const Candidate &best, bool along, bool across, const Range &forward, const Range &starboard);
    // n x n pixels coloured by quality, rows forward from the top down, columns starboard.
    static QImage gridImage(const std::vector<Candidate> &results, bool along, bool across, const Range &forward,
        const Range &starboard, int n);
    // The image scaled to the size with a white crosshair on the best candidate.
    static QImage markedImage(const QImage &grid, const QSize &size, const Candidate &best, const Range &forward,
        const Range &starboard);
};
