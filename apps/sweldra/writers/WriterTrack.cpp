/*
 * Keeps one position per ping, thins the list when it grows long, and in flush sorts it by time
 * and reduces it to a short line. The heading, the mean height and the saved file all come from
 * that flush.
 */
#include "writers/WriterTrack.h"

#include "writers/FileSteps.h"

#include "data/results/PingResult.h"

#include <algorithm>

namespace Tvl::MbeProc::SWShared {

namespace {

constexpr size_t thinFrom = 20000;
constexpr size_t thinTo = 10000;

// Exact comparison is right here, since the points compared are copies of each other when they
// match.
bool samePoint(const WriterTrack::TrackPoint &a, const WriterTrack::TrackPoint &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.time == b.time;
}

} // namespace

WriterTrack::WriterTrack() = default;
WriterTrack::~WriterTrack() = default;

WriterOpenResult WriterTrack::open(const QString &outputFolder, const QString &inputPath,
    int32_t fileTypeRead, const Grid::Grid *, const PointImportOptions &, const SystemIdSet &,
    const LineRecords &)
{
    m_outputPath = writerOutputPath(outputFolder, inputPath, fileTypeRead, QStringLiteral("track"));
    return { true, m_outputPath, WriterKind::Track };
}

bool WriterTrack::writePing(PingWriteInfo &, const Data::PingResult &ping)
{
    m_points.push_back({ ping.tdEasting, ping.tdNorthing, ping.tdHeight, ping.time });
    return true;
}

void WriterTrack::consolidate()
{
    if (m_points.size() < thinFrom)
        return;
    // With 45000 points the step is 4: indices 0, 4, up to 44996 are kept, 11250 points, and the
    // last one, 44999, is added again below so that the track keeps its true end. Copying within
    // the same list works because kept never runs ahead of i.
    const size_t step = m_points.size() / thinTo;
    const TrackPoint last = m_points.back();
    size_t kept = 0;
    for (size_t i = 0; i < m_points.size(); i += step)
        m_points[kept++] = m_points[i];
    m_points.resize(kept);
    if (!samePoint(m_points.back(), last))
        m_points.push_back(last);
}

void WriterTrack::flush()
{
    // Stable, so that pings of equal time stay in the order they were written.
    std::stable_sort(m_points.begin(), m_points.end(),
        [](const TrackPoint &a, const TrackPoint &b) { return a.time < b.time; });
    m_track.clear();
    double sum = 0.0;
    for (const TrackPoint &p : m_points) {
        m_track.addPoint(Math::Point3D(p.x, p.y, p.z));
        sum += p.z;
    }
    // The mean is taken over the points left after thinning, before the line itself is reduced.
    m_meanHeight = m_points.empty() ? 0.0 : sum / double(m_points.size());
    if (m_track.count() > vertexLimit)
        m_track.smooth(vertexLimit);
    else if (m_track.count() > 10)
        m_track.averageBlocks(10);
    if (m_track.count() == 0)
        return;
    // Averaging pulls the ends of the line inwards. Putting the first and last positions back lets
    // the track and its heading span the whole run. A line of a single vertex gets the first
    // position only.
    const TrackPoint &first = m_points.front();
    m_track[0] = Math::Point3D(first.x, first.y, first.z);
    if (m_track.count() >= 2 && m_points.size() >= 2) {
        const TrackPoint &last = m_points.back();
        m_track[m_track.count() - 1] = Math::Point3D(last.x, last.y, last.z);
    }
}

bool WriterTrack::close(int32_t, const ResultStatistics &, const Decode::TvlHeaderSystems &)
{
    return FileSteps::saveLineFile(m_track, pathToWrite(m_outputPath));
}

void WriterTrack::reset()
{
    m_points.clear();
    m_points.shrink_to_fit();
}

double WriterTrack::heading() const
{
    return m_track.overallBearing();
}

} // namespace Tvl::MbeProc::SWShared
