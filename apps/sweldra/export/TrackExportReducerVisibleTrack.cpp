/*
 * Copies the chart's line at the start; without one the inherited result is empty.
 */
#include "export/TrackExportReducerVisibleTrack.h"

void TrackExportReducerVisibleTrack::begin(const Tvl::Math::PolyLine3D *chartTrack, int32_t)
{
    m_line.clear();
    if (chartTrack)
        m_line = *chartTrack;
}

void TrackExportReducerVisibleTrack::addPing(const Tvl::Data::PingResult &)
{
}
