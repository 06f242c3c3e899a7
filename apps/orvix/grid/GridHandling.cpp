#include "grid/GridHandling.h"

#include "data/results/GridStatus.h"
#include "data/results/PingResult.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/export/GridExport.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "grid/updaters/GridUpdaterDredging.h"
#include "grid/updaters/GridUpdaterMulti.h"
#include "math/PolyLine3D.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

#include <cfloat>
#include <chrono>
#include <cmath>

using namespace Tvl;

namespace {

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

GridHandling::GridHandling()
    : m_grid(std::make_shared<Grid::Grid>())
    , m_clock(steadySeconds)
{ }

GridHandling::~GridHandling()
{
    QMutexLocker locker(&m_lock);
    closeGrid();
}

GridHandling &GridHandling::instance()
{
    static GridHandling handling;
    return handling;
}

void GridHandling::setClock(std::function<double()> clock)
{
    QMutexLocker locker(&m_lock);
    m_clock = clock ? std::move(clock) : std::function<double()>(steadySeconds);
}

GridSetup GridHandling::setupForPath(const QString &path)
{
    GridSetup setup;
    setup.name = QFileInfo(path).completeBaseName();
    setup.path = path;
    setup.cellSize = 1.0;
    setup.layers = Grid::GridLayerDefinitionList::threeLayerList();
    return setup;
}

bool GridHandling::readGrid(const QString &path)
{
    Grid::GridFile file(*m_grid);
    if (file.read(path))
        return true;
    qWarning().noquote() << "Grid file" << path << "not read:" << file.errorString();
    return false;
}

bool GridHandling::writeGrid(const QString &path, Util::IProgress *progress)
{
    if (path.isEmpty())
        return false;
    Grid::GridFile file(*m_grid);
    if (file.write(path, progress))
        return true;
    qWarning().noquote() << "Grid file" << path << "not written:" << file.errorString();
    return false;
}

bool GridHandling::openGridFile(const QString &path, bool emitChange)
{
    return setGridFile(setupForPath(path), emitChange);
}

bool GridHandling::setGridFile(const GridSetup &setup, bool emitChange)
{
    bool result = false;
    {
        QMutexLocker locker(&m_lock);
        if (setup.path == m_gridFile && QFileInfo::exists(setup.path))
            return false;
        result = openOrCreate(setup);
        if (result)
            m_gridFile = setup.path;
    }
    if (result && emitChange)
        emit hasChanged(FileChanged);
    return result;
}

bool GridHandling::loadGridFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    bool result = false;
    {
        QMutexLocker locker(&m_lock);
        result = openOrCreate(setupForPath(path));
        if (result)
            m_gridFile = path;
    }
    emit hasChanged(FileChanged);
    return result;
}

bool GridHandling::openOrCreate(const GridSetup &setup)
{
    closeGrid();
    if (!QFileInfo::exists(setup.path))
        return createGridFile(setup);
    return readGrid(setup.path);
}

bool GridHandling::createGridFile(const GridSetup &setup)
{
    closeGrid();
    m_grid->setLayerDefinitions(setup.layers);
    m_grid->setCellSizeIfUnset(setup.cellSize);
    // The new file is read back, so the grid in memory is what the file holds.
    return writeGrid(setup.path, nullptr) && readGrid(setup.path);
}

void GridHandling::closeGrid()
{
    QMutexLocker locker(&m_lock);
    if (!m_gridFile.isEmpty()) {
        writeGrid(m_gridFile, nullptr);
        m_gridFile.clear();
    }
    m_grid->clear(true);
}

void GridHandling::clearGrid()
{
    QMutexLocker locker(&m_lock);
    m_gridFile.clear();
    m_grid->clear(true);
}

bool GridHandling::saveGrid(Util::IProgress *progress)
{
    QMutexLocker locker(&m_lock);
    return writeGrid(m_gridFile, progress);
}

QString GridHandling::gridFile() const
{
    QMutexLocker locker(&m_lock);
    return m_gridFile;
}

bool GridHandling::hasGridFile() const
{
    QMutexLocker locker(&m_lock);
    return !m_gridFile.isEmpty();
}

bool GridHandling::referenceHasData() const
{
    QMutexLocker locker(&m_lock);
    const Grid::PartitionAccess reference = m_grid->layerAccessByKind(Grid::LayerReference);
    return reference.isValid() && reference.layer->partitionCount() > 0;
}

int32_t GridHandling::indexOfLayerKind(int32_t layerKind) const
{
    QMutexLocker locker(&m_lock);
    return m_grid->indexOfLayerKind(layerKind);
}

void GridHandling::addPingResult(const Data::PingResult &ping, int32_t mainLayer,
    int32_t intensityLayer, int32_t horizontalUncertaintyLayer, int32_t verticalUncertaintyLayer)
{
    QMutexLocker locker(&m_lock);
    m_coverage.addPing(ping, *m_grid, m_clock());
    if (mainLayer == -1 && intensityLayer == -1 && horizontalUncertaintyLayer == -1
        && verticalUncertaintyLayer == -1) {
        if (!m_grid->hasOrigin())
            m_grid->setOrigin(ping.tdEasting, ping.tdNorthing, m_grid->cellSize(), true);
        return;
    }
    Grid::GridUpdaterMulti updater(
        *m_grid, mainLayer, intensityLayer, horizontalUncertaintyLayer, verticalUncertaintyLayer);
    for (const Data::PingBeam &beam : ping.beams)
        updater.addSounding(beam);
}

void GridHandling::updateDredging(
    int32_t layer, const Math::PolyLine3D &line, double time, bool emptyToo, int32_t mode)
{
    if (layer == -1)
        return;
    QMutexLocker locker(&m_lock);
    Grid::GridUpdaterDredging updater(*m_grid, layer, emptyToo, mode);
    if (mode == Grid::AddToMean)
        updater.distributeVolume(line, time);
    else
        updater.updateAlongLine(line, time);
}

void GridHandling::gridStatus(Data::GridStatus &status, double time)
{
    QMutexLocker locker(&m_lock);
    status.time = time;
    status.gridFileName = QFileInfo(m_gridFile).fileName();
    status.cellSize = m_grid->cellSize();
    status.currentSize = static_cast<quint64>(m_grid->estimatedSize());
    status.multibeamOverlap = m_coverage.overlapPercent();
    status.meanHeightDiff = m_coverage.meanDifference();
    status.meanHitCount = m_coverage.soundingsPerCell();
    status.coverageSpeed = m_grid->cellSize() * m_grid->cellSize() * m_coverage.newCellsPerSecond();
}

bool GridHandling::cellInfoAt(double x, double y, double &mean, uint32_t &count, uint32_t &rejected,
    double &confidence95, double &intensity, double &reference)
{
    mean = 0.0;
    count = 0;
    rejected = 0;
    confidence95 = 0.0;
    intensity = 0.0;
    reference = DBL_MAX;
    QMutexLocker locker(&m_lock);
    auto cellOfKind = [this, x, y](int32_t kind) {
        const int32_t index = m_grid->indexOfLayerKind(kind);
        return index < 0 ? std::shared_ptr<Grid::Cell>()
                         : Grid::ToolCellFinder(*m_grid, index).valueAt(x, y);
    };
    if (auto cell = cellOfKind(Grid::LayerDefault)) {
        mean = cell->mean();
        count = cell->count();
        rejected = cell->rejectedCount();
        confidence95 = 1.96 * cell->standardDeviation();
    }
    if (auto cell = cellOfKind(Grid::LayerIntensity))
        intensity = cell->mean();
    if (auto cell = cellOfKind(Grid::LayerReference); cell && cell->count() > 0)
        reference = cell->mean();
    return count > 0 || rejected > 0;
}

QVector<double> GridHandling::gridValuesForPing(const Data::PingResult &ping, int32_t layer)
{
    QVector<double> values(static_cast<int>(ping.beams.size()), DBL_MAX);
    QMutexLocker locker(&m_lock);
    if (layer < 0 || layer >= m_grid->layerCount())
        return values;
    Grid::ToolCellFinder finder(*m_grid, layer);
    bool havePrevious = false;
    int32_t previousColumn = 0;
    int32_t previousRow = 0;
    double previousValue = DBL_MAX;
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        int32_t column = 0;
        int32_t row = 0;
        if (!m_grid->cellIndexAt(ping.beams[i].easting, ping.beams[i].northing, column, row))
            continue;
        if (!havePrevious || column != previousColumn || row != previousRow) {
            const Grid::Cell *cell = finder.cellAt(column, row);
            previousValue = cell && cell->count() > 0 ? cell->mean() : DBL_MAX;
            previousColumn = column;
            previousRow = row;
            havePrevious = true;
        }
        values[static_cast<int>(i)] = previousValue;
    }
    return values;
}

QVector<double> GridHandling::recentSurfaceHeights(const std::vector<Data::PingBeam> &soundings)
{
    QMutexLocker locker(&m_lock);
    return m_coverage.recentSurfaceHeights(soundings, *m_grid);
}

GridInfo GridHandling::gridInfo(const QString &path)
{
    QMutexLocker locker(&m_lock);
    GridInfo info;
    info.isOnlineGrid = !path.isEmpty() && path == m_gridFile;
    info.fileExists = QFileInfo::exists(path);
    if (info.isOnlineGrid) {
        info.cellSize = m_grid->cellSize();
        info.centre = m_grid->centre();
        info.layers = m_grid->layerDefinitions();
        info.size = m_grid->estimatedSize();
    } else if (info.fileExists) {
        Grid::Grid other;
        if (Grid::GridFile(other).readHeaderOnly(path)) {
            info.cellSize = other.cellSize();
            info.centre = other.centre();
            info.layers = other.layerDefinitions();
        }
        info.size = QFileInfo(path).size();
    }
    if (info.fileExists)
        info.path = path;
    return info;
}

GridInfo GridHandling::layerDefinitions()
{
    QMutexLocker locker(&m_lock);
    return gridInfo(m_gridFile);
}

bool GridHandling::exportGrid(Grid::Export::GridExport &job, Util::IProgress *progress)
{
    if (!progress)
        return false;
    QMutexLocker locker(&m_lock);
    return job.run(*m_grid, progress);
}

bool GridHandling::changeCellSize(double cellSize, Util::IProgress *progress)
{
    if (!(cellSize > 0.0) || !std::isfinite(cellSize))
        return false;
    Util::ProgressDummy dummy;
    Util::IProgress &sink = progress ? *progress : dummy;
    {
        QMutexLocker locker(&m_lock);
        const int64_t toRead = std::max<int64_t>(1, m_grid->partitionCount() * 16384);
        sink.setText(QStringLiteral("Reading Cells..."));
        if (sink.setProgress(0))
            return false;
        std::vector<std::vector<Math::Point3D>> layers;
        int64_t read = 0;
        int64_t collected = 0;
        for (int32_t i = 0; i < m_grid->layerCount(); ++i) {
            std::vector<Math::Point3D> values;
            Grid::CellIterator cells(*m_grid, Math::Rect2D(), i);
            while (const Grid::Cell *cell = cells.nextValid()) {
                if (cell->count() > 0) {
                    const Math::Point3D centre = cells.cellCentre();
                    values.emplace_back(centre.x, centre.y, cell->mean());
                }
                if (++read % 100 == 0 && sink.setProgress(static_cast<int>(read * 100 / toRead)))
                    return false;
            }
            collected += static_cast<int64_t>(values.size());
            layers.push_back(std::move(values));
        }
        sink.setText(QStringLiteral("Updating Cells..."));
        if (sink.setProgress(0))
            return false;
        m_grid->clear(true);
        m_grid->setCellSizeIfUnset(cellSize);
        int64_t added = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(layers.size()) && i < m_grid->layerCount();
             ++i) {
            Grid::GridUpdater updater(*m_grid, i);
            for (const Math::Point3D &p : layers[static_cast<size_t>(i)]) {
                updater.addPoint(p.x, p.y, p.z);
                if (sink.setProgress(
                        static_cast<int>(++added * 100 / std::max<int64_t>(collected, 1))))
                    return false;
            }
        }
        writeGrid(m_gridFile, nullptr);
    }
    emit hasChanged(CellSizeChanged);
    return true;
}

void GridHandling::closestVertexToSurface(
    const Math::PolyLine3D &line, int32_t &index, double &height)
{
    if (line.count() == 0)
        return;
    QMutexLocker locker(&m_lock);
    index = 0;
    const int32_t layer = m_grid->indexOfLayerKind(Grid::LayerDefault);
    if (layer < 0)
        return;
    Grid::ToolCellFinder finder(*m_grid, layer);
    const Math::Point3D centroid = line.centroid();
    bool found = false;
    double best = 0.0;
    double bestDistance = 0.0;
    for (uint32_t i = 0; i < line.count(); ++i) {
        const Math::Point3D &p = line.at(i);
        const auto cell = finder.valueAt(p.x, p.y);
        if (!cell || cell->count() == 0)
            continue;
        const double clearance = std::max(p.z - cell->mean(), 0.0);
        const double distance = std::hypot(p.x - centroid.x, p.y - centroid.y);
        if (!found || clearance < best || (clearance == best && distance < bestDistance)) {
            found = true;
            best = clearance;
            bestDistance = distance;
            index = static_cast<int32_t>(i);
            height = cell->mean();
        }
    }
}
