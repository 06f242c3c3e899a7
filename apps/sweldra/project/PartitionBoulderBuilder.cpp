/*
 * Finds boulders in one grid partition by contouring its surface and judging nested closed
 * contours. build runs the chain: contours into a GDAL dataset, from there into a CAD collection,
 * then rings, candidates, measurements and rejection. Each stage points into the one before, so
 * the collection and the candidates are dropped only after the accepted ones are copied into
 * boulders. smoothBaseRing finishes each footprint.
 */
#include "project/PartitionBoulderBuilder.h"

#include "areas/BoulderCandidateSearch.h"
#include "geodesy/cad/CadFileReader.h"
#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/export/contours/GridExporterContours.h"
#include "math/PointInPolygon.h"
#include "util/ProgressDummy.h"

#include <QDebug>

namespace BoulderDetect {

namespace {
// Every candidate needs a foot, a top and one ring between them.
constexpr int MinimumNesting = 3;
} // namespace

PartitionBoulderBuilder::PartitionBoulderBuilder(
    Tvl::Grid::Grid &grid, const BoulderSearchParameters &settings)
    : m_grid(grid)
    , m_settings(settings)
{ }

void PartitionBoulderBuilder::smoothBaseRing(
    Tvl::Math::PolyLine3D &ring, const Tvl::Math::PolyLine3D &topRing, double d)
{
    // The offsets change the ring in place, so a copy is needed to fall back on. Shrinking first
    // removes spikes narrower than about 2d, which growing again does not bring back; at a cell
    // size of 0.5, build passes 0.05 and loses those under about 0.1.
    const Tvl::Math::PolyLine3D saved = ring;
    ring.offsetPolygon(-d);
    ring.offsetPolygon(d);
    // The empty check comes first because back() needs a point. The smoothed vertices then all
    // take one height, as a foot contour lies at a single level.
    if (!saved.isEmpty() && Tvl::Math::PointInPolygon(ring).containsAll(topRing)) {
        const double z = saved.points().back().z;
        for (Tvl::Math::Point3D &p : ring.points())
            p.z = z;
    } else {
        ring = saved;
    }
}

PartitionBoulders PartitionBoulderBuilder::build(
    const Tvl::Grid::Partition &partition, Tvl::Util::IProgress *progress)
{
    PartitionBoulders result;
    result.candidates = std::make_shared<BoulderContainer>();
    result.column = partition.column();
    result.row = partition.row();

    Tvl::Grid::Contouring::ContourExportOptions options;
    options.CellAttribute = 1;
    options.CellSize = 10.0;
    options.Base = 0.0;
    options.FixedInterval = m_settings.contourInterval;
    options.MinContourDimension = 25.0;
    options.IgnoreSmallContours = false;
    // GDAL's Memory driver keeps the dataset in RAM, so the output path serves only as a name.
    options.driverName = QStringLiteral("Memory");
    options.outputPath = QStringLiteral("BoulderContours");
    qDebug().noquote() << QStringLiteral("Contouring Interval:")
            + QString::number(m_settings.contourInterval, 'f', 3);

    result.bounds = partition.extent();
    // A negative shrink grows the rectangle, half on each side: a largest length of 4 adds 6 all
    // round. Contours of a boulder across the partition's edge can then close, but the bounds of
    // neighbours overlap and the same boulder can turn up in both.
    result.bounds.shrink(-3.0 * m_settings.maxLength, -3.0 * m_settings.maxLength);

    Tvl::Grid::Contouring::GridExporterContours exporter;
    // Contouring reports to this dummy, so the caller's progress neither moves nor cancels until
    // the candidate search.
    Tvl::Util::ProgressDummy quiet;
    Tvl::GDALWrapper::GdalDatasetPtr contours;
    if (exporter.init(options, Tvl::Math::CRSDef()))
        contours = exporter.createContours(m_grid, Tvl::Math::PolyLine3D(result.bounds), &quiet);
    // A failed setup or contouring ends here, with no boulders and a contour count of 0.
    if (!contours)
        return result;
    result.contours = std::make_shared<Tvl::Util::CadObjectCollection>();
    const bool read
        = Tvl::GDALWrapper::CadFileReader(contours.get(), result.contours.get(), 3, false).read();
    contours.reset();
    // The rings point into the contour collection and the candidates into the rings: both live
    // until the boulders are copied out.
    std::vector<ContourRing> rings;
    if (read) {
        // The order matters: candidates are built from the rings, measured on the grid, and only
        // then judged. The later steps don't look at the count, so they also run after a cancelled
        // search.
        result.contourCount = findContourCandidates(
            *result.contours, rings, 0.5 * m_grid.cellSize(), m_settings.maxLength, progress);
        buildCandidates(*result.candidates, m_settings, rings, MinimumNesting);
        measureCandidates(*result.candidates, m_grid);
        rejectCandidates(*result.candidates, m_settings);
    }

    result.boulders.reserve(result.candidates->size());
    for (const BoulderCandidate &candidate : *result.candidates) {
        if (candidate.status != BoulderCandidate::Accepted)
            continue;
        Boulder boulder;
        boulder.baseHeight = candidate.seabedMinimum;
        boulder.topHeight = candidate.top;
        boulder.area = candidate.footArea;
        boulder.width = candidate.width;
        boulder.length = candidate.length;
        // Rings run from the foot at the front to the top at the back. Both are copied, since
        // their contours go away with the collection below.
        boulder.topRing = *candidate.rings.back()->contour;
        boulder.baseRing = *candidate.rings.front()->contour;
        boulder.box = candidate.footBox;
        // Only the outline is smoothed; area, width, length and box stay those measured on the
        // candidate.
        smoothBaseRing(boulder.baseRing, boulder.topRing, 0.1 * m_grid.cellSize());
        result.boulders.push_back(std::move(boulder));
    }
    result.contours.reset();
    result.candidates.reset();
    return result;
}

} // namespace BoulderDetect
