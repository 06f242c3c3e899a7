/*
 * Collects one point per ping in the order of the calls; begin has to run first to clear the
 * previous file's points.
 */
#include "export/TrackExportReducerDummy.h"

#include "data/results/PingResult.h"

void TrackExportReducerDummy::begin(const Tvl::Math::PolyLine3D *, int32_t)
{
    m_line.clear();
}

void TrackExportReducerDummy::addPing(const Tvl::Data::PingResult &ping)
{
    m_line.addPoint(Tvl::Math::Point3D(ping.tdEasting, ping.tdNorthing, ping.tdHeight));
}

Tvl::Math::PolyLine3D TrackExportReducerDummy::result(Tvl::Util::IProgress *)
{
    return m_line;
}
