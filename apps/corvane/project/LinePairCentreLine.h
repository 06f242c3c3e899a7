#pragma once

#include "math/PolyLine3D.h"
#include "math/StationedLine.h"

#include <utility>
#include <vector>

// The line midway between two overlapping survey tracks, their lateral separation and a band
// around the centre line. Offsets and chainages are taken across and along the straight axis
// from the midpoint of the tracks' start ends to the midpoint of their far ends.
class LinePairCentreLine
{
public:
    struct Separation
    {
        double smallest = 0.0;
        double largest = 0.0;
        double mean = 0.0;
    };

    LinePairCentreLine(const Tvl::Math::PolyLine3D &first, const Tvl::Math::PolyLine3D &second);

    // False, the profiles kept, when a track has fewer than two vertices.
    bool build(const Tvl::Math::PolyLine3D &first, const Tvl::Math::PolyLine3D &second);
    void setTrim(double startPercent, double endPercent);
    // First offset minus second offset over the samples.
    Separation separation(int samples) const;
    Tvl::Math::PolyLine3D centreLine(int samples) const;
    // Closed.
    Tvl::Math::PolyLine3D centreBand(int samples, double width) const;

private:
    using Profile = std::vector<std::pair<double, double>>;

    bool commonRange(double &lower, double &upper) const;
    static double offsetAt(const Profile &profile, double chainage);
    double sampleChainage(double lower, double upper, int k, int n) const;

    Profile m_first;
    Profile m_second;
    Tvl::Math::StationedLine m_axis;
    double m_startTrim = 0.0;
    double m_endTrim = 0.0;
};
