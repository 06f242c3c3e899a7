/*
 * Fills empty cells of the project grid with computed points and adds them to the project as a
 * file of their own. interpolateGridHoles drives the run: it finds the holes, interpolates each
 * one by inverse distance or triangulation, turns its points into one ping, writes the pings to a
 * result file and imports that file. m_points and m_pointIntensities hold the points of the
 * current hole and run in parallel, while m_pings collects the whole run, including an earlier
 * interpolation when appending. Cancelling before the export leaves that earlier file in place
 * when appending.
 */
#include "gridtools/HoleInterpolator.h"

#include "project/KnownPointFile.h"

#include "decode/files/FileTypes.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/registry/ResultFileReader.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/holes/HoleFinder.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/TriangleIndex.h"
#include "grid/tools/Triangulation.h"
#include "math/TinTriangle.h"
#include "project/AddFilesSetup.h"
#include "project/InterpolatedPointsFile.h"
#include "project/ProjectManagement.h"
#include "store/Index.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"
#include "util/widgets/AppStartup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <cmath>

const QString HoleInterpolator::interpolatedPointsFileName = ::interpolatedPointsFileName();
const QString HoleInterpolator::legacyInterpolatedPointsFileName = QStringLiteral("InterpolatedPoints.SW.fau");
const QString HoleInterpolator::legacyInterpolatedPointsResultName = ::legacyInterpolatedPointsResultName();

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("HoleInterpolator", text);
}

constexpr int32_t InterpolatedSystemId = 9999;
constexpr quint16 PingFlagIntensity = 0x20;

// Rounds down, where a plain conversion would round towards zero: -0.3 must give cell -1, not 0.
int32_t floorIndex(double value)
{
    return int32_t(std::floor(value));
}

} // namespace

HoleInterpolator::HoleInterpolator(
    const HoleInterpolationSettings &settings, ProjectManagement &project, const HoleInterpolationAreas &areas)
    : m_settings(settings)
    , m_project(project)
    , m_areas(areas)
{
    // Clamped first, because both neighbour finders below take the radius when they are built.
    m_settings.SearchRadius = std::max(1, m_settings.SearchRadius);
    Tvl::Grid::Grid &grid = m_project.getGrid();
    m_heights = std::make_unique<Tvl::Grid::ToolCellNeighborFinder>(grid, 0, true, m_settings.SearchRadius);
    m_intensities = std::make_unique<Tvl::Grid::ToolCellNeighborFinder>(grid, 3, true, m_settings.SearchRadius);
    // The layer count is tested first, so that layer 3 is not asked for its partitions in a grid
    // without it.
    m_hasIntensity = grid.layerCount() > 3 && grid.layerPartitionCount(3) > 0;
}

HoleInterpolator::~HoleInterpolator() = default;

QString HoleInterpolator::exportPath()
{
    // Outside the suite there is no settings folder: the export lies in the working folder, as
    // settings files do, never in the root folder that every process would share.
    const QString folder = Tvl::AppUtil::appSettingsFolder(true);
    return folder.isEmpty() ? QDir::current().absoluteFilePath(interpolatedPointsFileName)
                            : folder + QLatin1Char('/') + interpolatedPointsFileName;
}

// Spreads the points evenly over the cell, in fractions of the cell size measured from its centre.
// With 4 points m is 2, so k = 0 gives (-0.25, -0.25) and k = 3 gives (0.25, 0.25); a single point
// lies at the centre. Callers multiply by the cell size to get coordinates.
Tvl::Math::Point3D HoleInterpolator::pointOffset(int k, int pointsPerCell)
{
    const int m = std::max(1, int(std::sqrt(double(pointsPerCell))));
    const int kx = k % m;
    const int ky = k / m;
    return Tvl::Math::Point3D((kx + 0.5) / m - 0.5, (ky + 0.5) / m - 0.5, 0.0);
}

// Removes the interpolated points under both the current and the legacy name, then rebuilds the
// grid. True also when there was nothing to remove; false when the rebuild returns non-zero or
// m_saveFailure holds a message.
bool HoleInterpolator::clearExisting(Tvl::Util::IProgress &progress)
{
    if (!m_project.hasInterpolatedPoints())
        return true;
    m_project.removeFiles(
        { interpolatedPointsFileName, legacyInterpolatedPointsResultName }, &m_saveFailure);
    progress.setText(tr("Rebuilding Grid"));
    return m_project.rebuildGrid(&progress, 1) == 0 && m_saveFailure.isEmpty();
}

// Reads the pings of the earlier interpolation into m_pings, so that the new file contains old and
// new points together. True when there is none.
bool HoleInterpolator::loadExisting(Tvl::Util::IProgress &progress)
{
    if (!m_project.hasInterpolatedPoints())
        return true;
    Tvl::Sp::Index &index = m_project.getIndex();
    auto entry = index.end();
    for (auto it = index.entries().begin(); it != index.entries().end(); ++it) {
        if (QString::fromStdWString(it->second.name) == interpolatedPointsFileName)
            entry = it;
    }
    // The legacy name is looked for only when the current one is absent. m_replacesLegacy then
    // tells addToProject to remove that file, since an import under the new name does not replace
    // it.
    if (entry == index.end()) {
        for (auto it = index.entries().begin(); it != index.entries().end(); ++it) {
            if (QString::fromStdWString(it->second.name) == legacyInterpolatedPointsResultName)
                entry = it;
        }
        m_replacesLegacy = entry != index.end();
    }
    m_project.fileCache().flushAll();
    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
    const QString path = index.getFilePath(entry);
    // An earlier interpolation that cannot be read, wholly, would be lost by the new file: stop.
    if (!openKnownPointFile(reader, m_project.fileCache(), entry->first, path))
        return false;
    Tvl::Data::PingResult ping;
    while (reader.readNextPing(ping)) {
        // The reader fills the same ping again on each pass, so a copy is stored.
        m_pings.push_back(ping);
        m_pings.back().updateBeamsFromHeader();
    }
    const bool whole = readToItsEnd(reader, m_project.fileCache(), index, entry);
    const bool cancelled = progress.setProgress(reader.progressPercent());
    reader.close();
    // The earlier file leaves the project only once the new one is in (addToProject).
    return whole && !cancelled;
}

// Gathers the empty cells whose centre lies in the area into one hole, connected or not. Returns
// their number, 0 when there is no usable polygon or no empty cell, and -1 when cancelled.
int32_t HoleInterpolator::collectAreaCells(Tvl::Grid::HoleList &list, Tvl::Util::IProgress &progress, bool &cancelled)
{
    cancelled = false;
    if (m_area.count() < 2)
        return 0;
    Tvl::Grid::Grid &grid = m_project.getGrid();
    const double x0 = grid.cellGeometry().originX();
    const double y0 = grid.cellGeometry().originY();
    const double s = grid.cellSize();
    const Tvl::Math::Rect2D r = m_polygon.boundingRect();
    const int32_t c0 = floorIndex((r.left - x0) / s);
    const int32_t c1 = floorIndex((r.right - x0) / s);
    const int32_t r0 = floorIndex((r.bottom - y0) / s);
    const int32_t r1 = floorIndex((r.top - y0) / s);
    // Both ends are inclusive: columns -2 to 3 make 3 + 2 + 1 = 6. The 64-bit steps keep the
    // difference and the product from overflowing 32 bits.
    const uint64_t total = uint64_t(int64_t(c1) - c0 + 1) * uint64_t(int64_t(r1) - r0 + 1);
    Tvl::Grid::ToolCellFinder cells(grid, 0);
    Tvl::Grid::HoleList::Hole hole;
    uint64_t visited = 0;
    for (int32_t c = c0; c <= c1; ++c) {
        for (int32_t row = r0; row <= r1; ++row) {
            const Tvl::Math::Point3D centre = grid.cellCentre(c, row);
            if (m_area.contains(centre.x, centre.y)) {
                const Tvl::Grid::Cell *cell = cells.cellAt(c, row);
                // A cell that was never created and one that holds no soundings both count as
                // empty.
                if (!cell || cell->count() == 0) {
                    const int32_t pc = Tvl::Grid::partitionOfCell(c);
                    const int32_t pr = Tvl::Grid::partitionOfCell(row);
                    // Hole cells are addressed by partition and by position within it, 128 cells a
                    // side: column 300 in partition 2 becomes 300 - 256 = 44.
                    hole.cells.push_back({0, c - pc * 128, row - pr * 128, pc, pr});
                }
            }
            if (progress.setProgress(int(visited * 100 / std::max<uint64_t>(total, 1)))) {
                cancelled = true;
                return -1;
            }
            ++visited;
        }
    }
    if (hole.cells.empty())
        return 0;
    hole.id = 1;
    list.holes.push_back(hole);
    return int32_t(list.holes.front().cells.size());
}

// Counts one hole cell as done and reports the share finished before it: with 200 cells in all,
// the 51st reports 50 * 100 / 200 = 25. The count runs on across holes. Returns true when the user
// has cancelled.
bool HoleInterpolator::countCell(Tvl::Util::IProgress &progress)
{
    const uint64_t before = m_processed++;
    return progress.setProgress(int(before * 100 / std::max<uint64_t>(m_total, 1)));
}

// Gives each hole cell its points from the filled cells around it, found within the search radius.
// A cell without height neighbours gets no points but still counts as progress.
void HoleInterpolator::interpolateInverseDistance(const Tvl::Grid::HoleList::Hole &hole, Tvl::Util::IProgress &progress)
{
    Tvl::Grid::Grid &grid = m_project.getGrid();
    const double s = grid.cellSize();
    const int n = m_settings.PointsPerCell;
    for (const auto &cell : hole.cells) {
        const std::pair<int32_t, int32_t> address(cell.globalColumn(), cell.globalRow());
        if (m_heights->findNeighbors(address, false) > 0) {
            const bool intensity = m_intensities->findNeighbors(address, false) > 0;
            const Tvl::Math::Point3D centre = grid.cellCentre(address.first, address.second);
            for (int k = 0; k < n; ++k) {
                const Tvl::Math::Point3D o = pointOffset(k, n);
                const double z = m_idw.valueAtOffset(address, m_heights->cells(), m_heights->addresses(), o.x, o.y);
                // DBL_MAX means that no height could be computed here; the point is left out of
                // both lists.
                if (z == DBL_MAX)
                    continue;
                // Missing intensity does not drop the point: DBL_MAX is stored in its place, which
                // keeps the two lists the same length, and appendHolePing turns it into 0.
                const double i = intensity
                    ? m_idw.valueAtOffset(address, m_intensities->cells(), m_intensities->addresses(), o.x, o.y)
                    : DBL_MAX;
                m_points.emplace_back(centre.x + o.x * s, centre.y + o.y * s, z);
                m_pointIntensities.push_back(i);
            }
        }
        if (countCell(progress))
            return;
    }
}

// Triangulates the filled cells in and around the bounding box of the hole and reads the heights
// of the new points from the triangles. Points outside the triangles are left out.
void HoleInterpolator::interpolateTriangulation(const Tvl::Grid::HoleList::Hole &hole, Tvl::Util::IProgress &progress)
{
    Tvl::Grid::Grid &grid = m_project.getGrid();
    const double s = grid.cellSize();
    m_input.clear();
    m_inputIntensities.clear();
    Tvl::Math::Rect2D r;
    bool first = true;
    for (const auto &cell : hole.cells) {
        const Tvl::Math::Point3D c = grid.cellCentre(cell.globalColumn(), cell.globalRow());
        if (first) {
            r = Tvl::Math::Rect2D(c.x, c.y, c.x, c.y);
            first = false;
        } else {
            r.left = std::min(r.left, c.x);
            r.right = std::max(r.right, c.x);
            r.bottom = std::min(r.bottom, c.y);
            r.top = std::max(r.top, c.y);
        }
    }
    // The box spans cell centres, so a hole one column wide has no width. It is widened to one
    // cell about its middle, as is the height below.
    if (r.right - r.left < s) {
        const double m = (r.left + r.right) / 2.0;
        r.left = m - s / 2.0;
        r.right = m + s / 2.0;
    }
    if (r.top - r.bottom < s) {
        const double m = (r.top + r.bottom) / 2.0;
        r.bottom = m - s / 2.0;
        r.top = m + s / 2.0;
    }
    // Two more cells on each side bring in the filled cells around the hole. With cell size 1, a
    // single column centred at 10.5 becomes 10 to 11 and then 8 to 13.
    r = Tvl::Math::Rect2D(r.left - 2 * s, r.top + 2 * s, r.right + 2 * s, r.bottom - 2 * s);
    Tvl::Grid::ToolCellFinder intensity(grid, 3);
    Tvl::Grid::CellIterator cells(grid, r, 0);
    while (Tvl::Grid::Cell *cell = cells.nextValid()) {
        const Tvl::Math::Point3D c = cells.cellCentre();
        if (cell->count() == 0 || !r.containsXY(c.x, c.y))
            continue;
        int32_t column = 0;
        int32_t row = 0;
        cells.cellIndex(column, row);
        const Tvl::Grid::Cell *i = grid.layerCount() > 3 ? intensity.cellAt(column, row) : nullptr;
        m_input.emplace_back(c.x, c.y, cell->mean());
        // Added for each height, with 0 where there is no intensity cell, so that both lists share
        // their indices.
        m_inputIntensities.emplace_back(c.x, c.y, i ? i->mean() : 0.0);
    }
    if (m_input.empty())
        return;
    // For method 2 the limit is the search radius in project units: 50 cells of 0.5 give 25.
    // Method 1 passes DBL_MAX instead.
    Tvl::Math::Triangulation triangulation(
        m_settings.InterpolationMethod == 2 ? m_settings.SearchRadius * s : DBL_MAX);
    triangulation.resize(int(m_input.size()));
    // The last argument ties each vertex to its index in m_input. m_inputIntensities has the same
    // order, so one triangulation serves both lookups below.
    for (size_t k = 0; k < m_input.size(); ++k)
        triangulation.setPoint(int(k), m_input[k].x, m_input[k].y, int(k));
    if (!triangulation.triangulate())
        return;
    Tvl::Math::TriangleIndex heights(triangulation, m_input);
    Tvl::Math::TriangleIndex intensities(triangulation, m_inputIntensities);
    const int n = m_settings.PointsPerCell;
    for (const auto &cell : hole.cells) {
        const Tvl::Math::Point3D centre = grid.cellCentre(cell.globalColumn(), cell.globalRow());
        for (int k = 0; k < n; ++k) {
            const Tvl::Math::Point3D o = pointOffset(k, n);
            const double x = centre.x + o.x * s;
            const double y = centre.y + o.y * s;
            // Cells were chosen by their centre, so with several points per cell some may fall
            // outside the area; each point is tested again.
            if (m_settings.InterpolationMethod == 2 && !m_area.contains(x, y))
                continue;
            const Tvl::Math::TinTriangle *t = heights.triangleAt(x, y);
            if (!t)
                continue;
            const Tvl::Math::TinTriangle *ti = intensities.triangleAt(x, y);
            m_points.emplace_back(x, y, Tvl::Math::interpolateInTriangle(*t, x, y));
            m_pointIntensities.push_back(ti ? Tvl::Math::interpolateInTriangle(*ti, x, y) : DBL_MAX);
        }
        if (countCell(progress))
            return;
    }
}

// Packs the points of the current hole into one ping with the current time, the beams numbered
// from 1. Does nothing when the hole gave no points.
void HoleInterpolator::appendHolePing()
{
    if (m_points.empty())
        return;
    Tvl::Data::PingResult ping;
    ping.time = QDateTime::currentMSecsSinceEpoch() * 0.001;
    // Continues the numbering of the pings already held: after a loaded ping 17 comes 18, and
    // without any the first is 1.
    ping.pingNumber = m_pings.empty() ? 1 : m_pings.back().pingNumber + 1;
    for (size_t k = 0; k < m_points.size(); ++k) {
        Tvl::Data::PingBeam beam;
        beam.beamNumber = int32_t(k) + 1;
        beam.easting = m_points[k].x;
        beam.northing = m_points[k].y;
        beam.height = m_points[k].z;
        beam.time = ping.time;
        beam.intensity = m_pointIntensities[k] == DBL_MAX ? 0.0f : float(m_pointIntensities[k]);
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    ping.deriveReferenceFromBeams();
    ping.computeBeamAngles(true);
    m_pings.push_back(std::move(ping));
    m_pings.back().updateBeamsFromHeader();
}

// Writes m_pings to the export file. The header goes out twice: first ahead of the records, and
// again at the end, when its counts and time range are known.
bool HoleInterpolator::exportPoints(Tvl::Util::IProgress &progress)
{
    progress.setText(tr("Exporting Points"));
    const QString path = exportPath();
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.open(false, path, Tvl::Decode::TvlFileKind::Result))
        return false;
    Tvl::Decode::TvlFileHeader header;
    header.setProgramVersion();
    header.value79 = 1;
    int32_t systemId = 0;
    // Without systems in the project the header gets none either, and pings and beams keep system
    // id 0.
    if (!m_project.getIndex().getSystemInfo().systems().empty()) {
        header.systems.addSystemInfo(InterpolatedSystemId, QStringLiteral("Interpolated-Points"), 0);
        systemId = InterpolatedSystemId;
    }
    // Success only when every record and the closing header reached the file: a short file must
    // never be imported as the interpolation.
    bool ok = writer.writeHeader(header) > 0;
    const size_t n = m_pings.size();
    for (size_t i = 0; i < n && ok; ++i) {
        Tvl::Data::PingResult &ping = m_pings[i];
        if (m_hasIntensity)
            ping.flags |= PingFlagIntensity;
        // Set on pings and beams alike, so that loaded pings carry the same id as the new ones.
        ping.systemId = systemId;
        for (Tvl::Data::PingBeam &beam : ping.beams)
            beam.systemId = systemId;
        ++header.recordCount;
        header.soundingCount += qint64(ping.beams.size());
        // Both times at 0 mean that no ping has been counted yet; taking the minimum at once would
        // leave firstTime at 0.
        if (header.firstTime == 0.0 && header.lastTime == 0.0) {
            header.firstTime = header.lastTime = ping.time;
        } else {
            header.firstTime = std::min(header.firstTime, ping.time);
            header.lastTime = std::max(header.lastTime, ping.time);
        }
        ok = writer.writePingResult(ping) > 0;
        progress.setProgress(int(100 * i / n));
    }
    ok = ok && writer.writeHeader(header) > 0 && writer.flush();
    writer.close();
    return ok && QFile::exists(path);
}

// Imports the exported file into the project. On failure it keeps the project's last error in
// m_saveFailure and returns false.
bool HoleInterpolator::addToProject(Tvl::Util::IProgress *progress)
{
    AddFilesSetup setup;
    setup.files = QStringList{exportPath()};
    setup.projectName = m_project.getProjectName();
    setup.crs = m_project.getIndex().getProjectCrs();
    setup.useIntensity = m_hasIntensity;
    // An earlier interpolation of the same name is replaced by the import itself, so that a
    // failed import leaves it in the project.
    setup.reimportExisting = true;
    const AddFilesResult result = m_project.addFiles(setup, progress);
    if (result.status != 0) {
        // Only a project file that could not be written leaves its reason.
        m_saveFailure = m_project.lastError();
        return false;
    }
    // Only after a successful import, so that the project does not lose the legacy points when the
    // import fails.
    if (m_replacesLegacy)
        m_project.removeFiles({ legacyInterpolatedPointsResultName }, &m_saveFailure);
    return true;
}

// Runs the whole interpolation. Returns -1 on failure or cancelling and 0 when there is nothing to
// fill; otherwise the number found, which for method 2 counts cells.
int32_t HoleInterpolator::interpolateGridHoles(Tvl::Util::IProgress *progress)
{
    Tvl::Util::ProgressDummy dummy;
    Tvl::Util::IProgress &p = progress ? *progress : dummy;
    m_pings.clear();
    m_processed = 0;
    // Clearing comes before the search, since the grid must be rebuilt without the old points for
    // their cells to show up as holes again.
    if (!m_settings.AppendToExisting && !clearExisting(p))
        return -1;
    switch (m_settings.AreaSelection) {
    case 2:
        m_polygon = m_areas.inspectionArea;
        if (!m_polygon.isEmpty())
            m_polygon.close();
        break;
    case 3:
        m_polygon = m_areas.selectedArea;
        break;
    case 4:
        m_polygon = m_areas.surveyBoundary;
        break;
    default:
        m_polygon.clear();
    }
    // Must be set before the search and the interpolation, as collectAreaCells and
    // interpolateTriangulation both test against m_area.
    m_area.setPolygon(m_polygon, false);

    Tvl::Grid::HoleList holes;
    int32_t found = 0;
    if (m_settings.InterpolationMethod == 2) {
        bool cancelled = false;
        found = collectAreaCells(holes, p, cancelled);
        if (cancelled)
            return -1;
    } else {
        Tvl::Grid::HoleFinder finder(m_project.getGrid(), holes, 0);
        // With a polygon the search is bounded by the area, so the limit on hole size is lifted.
        // An empty polygon leaves the finder's own limit in force.
        if (m_polygon.count() > 0) {
            finder.setArea(m_polygon);
            finder.maximumCells = INT_MAX;
        }
        found = finder.run(1, 1, &p);
    }
    if (found <= 0)
        return found;
    // Loaded before the first hole is interpolated, so that new pings follow the old ones and
    // continue their numbers.
    if (m_settings.AppendToExisting && !loadExisting(p))
        return -1;
    p.setText(tr("Interpolating Holes"));
    p.setProgress(0);
    // The total over all holes is the base of the progress that countCell reports.
    m_total = holes.totalCellCount();
    for (const auto &hole : holes.holes) {
        m_points.clear();
        m_pointIntensities.clear();
        if (m_settings.InterpolationMethod == 0)
            interpolateInverseDistance(hole, p);
        else
            interpolateTriangulation(hole, p);
        appendHolePing();
        // The interpolation methods just return when cancelled, so the state is asked for here,
        // before anything is exported.
        if (p.isCancelled())
            return -1;
    }
    // Holes were found but no point could be computed: nothing is written or imported, and the
    // number found is still returned.
    if (m_pings.empty())
        return found;
    if (!exportPoints(p) || !addToProject(progress))
        return -1;
    return found;
}
