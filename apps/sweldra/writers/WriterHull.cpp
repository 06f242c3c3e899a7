/*
 * Gathers the footprint corners of the pings and turns them into a convex hull, which is saved,
 * and an enclosing rectangle. Both exist only after flush, which also empties the gathered
 * corners.
 */
#include "writers/WriterHull.h"

#include "writers/FileSteps.h"
#include "writers/PingFootprint.h"

#include "math/MinAreaRect.h"

namespace Tvl::MbeProc::SWShared {

WriterHull::WriterHull()
    : m_footprint(defaultFootprint())
{ }

WriterHull::~WriterHull() = default;

WriterOpenResult WriterHull::open(const QString &outputFolder, const QString &inputPath,
    int32_t fileTypeRead, const Grid::Grid *, const PointImportOptions &, const SystemIdSet &,
    const LineRecords &)
{
    m_outputPath = writerOutputPath(outputFolder, inputPath, fileTypeRead, QStringLiteral("hull"));
    return { true, m_outputPath, WriterKind::Hull };
}

bool WriterHull::writePing(PingWriteInfo &info, const Data::PingResult &ping)
{
    const Math::PolyLine3D corners = pingFootprint(info, ping, m_scratch).toPolyLine();
    for (uint32_t i = 0; i < corners.count(); ++i)
        m_collected.addPoint(corners[i]);
    return true;
}

void WriterHull::consolidate()
{
    Math::PolyLine3D hull;
    // The hull of a hull with later points added equals the hull of all points, so inner corners
    // can be dropped at any time without changing the result. This bounds the memory on long
    // files.
    m_collected.convexHullInto(hull);
    m_collected = std::move(hull);
}

void WriterHull::flush()
{
    m_collected.convexHullInto(m_hull);
    m_scratch.clear();
    for (uint32_t i = 0; i < m_collected.count(); ++i)
        m_scratch.push_back(m_collected[i]);
    // Where no rectangle can be made of the points, the default one is moved to the last of them.
    // Without any point it stays where defaultFootprint puts it.
    if (!Math::minAreaRect(m_scratch.size(), m_scratch.data(), m_footprint)) {
        m_footprint = defaultFootprint();
        if (!m_scratch.empty())
            m_footprint.setCenter(m_scratch.back().x, m_scratch.back().y);
    }
    m_footprint.inflate(0.0005);
    m_collected.clear();
}

bool WriterHull::close(int32_t, const ResultStatistics &, const Decode::TvlHeaderSystems &)
{
    return FileSteps::saveLineFile(m_hull, pathToWrite(m_outputPath));
}

void WriterHull::reset()
{
    m_collected.clear();
    m_scratch.clear();
    m_scratch.shrink_to_fit();
}

} // namespace Tvl::MbeProc::SWShared
