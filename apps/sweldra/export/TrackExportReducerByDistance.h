#pragma once

#include "export/TrackExportReducerDummy.h"

// Positions thinned to a minimum horizontal distance, or smoothed by block means over about
// that distance.
class TrackExportReducerByDistance : public TrackExportReducerDummy
{
public:
    TrackExportReducerByDistance(double minDistance, bool smoothing);

    Tvl::Math::PolyLine3D result(Tvl::Util::IProgress *progress) override;

    static Tvl::Math::PolyLine3D reduced(const Tvl::Math::PolyLine3D &line, double minDistance, bool smoothing);

private:
    double m_minDistance;
    bool m_smoothing;
};
