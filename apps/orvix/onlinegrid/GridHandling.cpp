/*
 * Keeps one grid in memory together with the path of its file and guards both with m_lock; an
 * empty path means that the grid has no file. Live pings, dredging lines, imports, erasing and
 * design fills change cells under that lock through short-lived updater and tool objects. Locking
 * methods call one another, so the lock has to be recursive. Helpers such as readGrid, writeGrid,
 * applyLayerEdits and rebuildAtCellSize take no lock themselves and count on the caller to hold
 * it. hasChanged goes out after the method has released its own lock, with flags for what changed.
 */
#include "onlinegrid/GridHandling.h"

#include "viewlayers/GridViewLayer.h"

#include "data/results/GridStatus.h"
#include "data/results/PingResult.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/export/GridExport.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IResultFileReader.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/files/ResultReaderOptions.h"
#include "grid/LayerCells.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/DesignFillSettings.h"
#include "grid/tools/ToolCellEraser.h"
#include "grid/tools/ToolDesignFill.h"
#include "grid/tools/ToolImportLandXML.h"
#include "grid/tools/ToolLayerCopy.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolMinMaxFinder.h"
#include "grid/view/ViewProperties.h"
#include "math/Rect2D.h"
#include "grid/updaters/GridUpdaterEx.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "grid/updaters/GridUpdaterDredging.h"
#include "grid/updaters/GridUpdaterMulti.h"
#include "math/PolyLine3D.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"
#include "util/ProgressStepRelay.h"

#include <QComboBox>
#include <QDebug>
#include <QSignalBlocker>
#include <QFileInfo>
#include <QMutexLocker>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <set>

using namespace Tvl;

namespace {

// A steady clock does not jump when the system time is set. Its zero is arbitrary, so only the
// difference between two readings means something.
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
    // Built on the first call and destroyed at program exit; the destructor then saves the grid
    // through closeGrid if it has a file.
    static GridHandling handling;
    return handling;
}

void GridHandling::setClock(std::function<double()> clock)
{
    QMutexLocker locker(&m_lock);
    // An empty function brings the steady clock back, so m_clock can be called without a test in
    // addPingResult.
    m_clock = clock ? std::move(clock) : std::function<double()>(steadySeconds);
}

GridSetup GridHandling::setupForPath(const QString &path)
{
    GridSetup setup;
    // completeBaseName cuts at the last dot only: "site.north.grd" gives "site.north".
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

// An empty path returns false without log entry, error text or signal, so callers may pass
// m_gridFile even when there is no file. A write that fails is logged and announced with
// saveFailed, and its text is copied to error when that is given.
bool GridHandling::writeGrid(const QString &path, Util::IProgress *progress, QString *error)
{
    if (path.isEmpty())
        return false;
    Grid::GridFile file(*m_grid);
    if (file.write(path, progress))
        return true;
    qWarning().noquote() << "Grid file" << path << "not written:" << file.errorString();
    if (error != nullptr)
        *error = file.errorString();
    emit saveFailed(QStringLiteral("The online grid could not be saved to '%1': %2")
                        .arg(path, file.errorString()));
    return false;
}

bool GridHandling::openGridFile(const QString &path, bool emitChange)
{
    return setGridFile(setupForPath(path), emitChange);
}

bool GridHandling::setGridFile(const GridSetup &setup, bool emitChange)
{
    // No path is no file: the grid keeps the one it has.
    if (setup.path.isEmpty())
        return false;
    bool result = false;
    bool created = false;
    {
        QMutexLocker locker(&m_lock);
        // The file already open is left alone, so false here does not mean a failure. If that file
        // has gone from the disk the work goes on, and closeGrid writes it anew from memory before
        // it is read.
        if (setup.path == m_gridFile && QFileInfo::exists(setup.path))
            return false;
        // Has to be asked before openOrCreate, because afterwards the file exists whether it was
        // opened or created.
        created = !QFileInfo::exists(setup.path);
        result = openOrCreate(setup);
        if (result)
            m_gridFile = setup.path;
    }
    // A new file is announced whoever made it: the displays must take its layers.
    if (result && (emitChange || created))
        emit hasChanged(FileChanged);
    return result;
}

// Unlike setGridFile this does not create a file, and it does not stop at the path already open:
// closeGrid then saves the grid to that file before it is read back.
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
    // Sent after a failed read too, since closeGrid has emptied the previous grid by then and the
    // displays have to let go of it.
    emit hasChanged(FileChanged);
    return result;
}

bool GridHandling::openOrCreate(const GridSetup &setup)
{
    // The old grid is saved and its path forgotten before anything is loaded. The callers set
    // m_gridFile only on success, so after a failed read no path is left through which a later
    // save could overwrite the unread file.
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
    // A grid without a file is dropped unsaved. Forgetting the path after the write matters when
    // closeGrid runs twice, as it does from openOrCreate into createGridFile: the second run would
    // otherwise write the emptied grid over the file just saved.
    if (!m_gridFile.isEmpty()) {
        writeGrid(m_gridFile, nullptr);
        m_gridFile.clear();
    }
    m_grid->clear(true);
}

void GridHandling::clearGrid()
{
    QMutexLocker locker(&m_lock);
    // Unlike closeGrid this discards the grid without writing it; the file on disk stays as it was
    // last saved.
    m_gridFile.clear();
    m_grid->clear(true);
}

bool GridHandling::saveGrid(Util::IProgress *progress, QString *error)
{
    QMutexLocker locker(&m_lock);
    return writeGrid(m_gridFile, progress, error);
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
    // Judged by the number of partitions, so no cell has to be visited.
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
    // The coverage gets the ping even when no layer takes its soundings, and before the updater
    // below changes a cell, so it compares the ping with the grid as it was.
    m_coverage.addPing(ping, *m_grid, m_clock());
    if (mainLayer == -1 && intensityLayer == -1 && horizontalUncertaintyLayer == -1
        && verticalUncertaintyLayer == -1) {
        // With all four layers switched off no updater runs, so the origin is set here from the
        // ping's position. A later ping finds hasOrigin true and does not move it.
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
    // Only AddToMean spreads the line as a volume. The other modes are applied along the line by
    // the updater, which received the mode when it was made.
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
    // Area newly covered per second: a cell size of 0.5 with 40 new cells per second gives 0.5 *
    // 0.5 * 40 = 10 square units.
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
    // DBL_MAX stands for "no reference here", because 0.0 could be a real height. The other
    // outputs start at zero and stay there when their layer or cell is missing.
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
        // 1.96 standard deviations to either side hold 95 % of a normal distribution: a deviation
        // of 0.10 gives 0.196.
        confidence95 = 1.96 * cell->standardDeviation();
    }
    if (auto cell = cellOfKind(Grid::LayerIntensity))
        intensity = cell->mean();
    if (auto cell = cellOfKind(Grid::LayerReference); cell && cell->count() > 0)
        reference = cell->mean();
    // Only the default layer decides the result. A position with nothing but a reference returns
    // false, although reference has been filled in.
    return count > 0 || rejected > 0;
}

QVector<double> GridHandling::gridValuesForPing(const Data::PingResult &ping, int32_t layer)
{
    // One entry per beam, in beam order. DBL_MAX remains for a beam that lies outside the grid or
    // in a cell without hits, and for the whole ping when the layer does not exist.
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
        // Neighbouring beams often share a cell, so the last answer is kept, a missing value
        // included. Beams in cells A, A, B, A need three look-ups. A beam outside the grid skips
        // this and leaves the kept cell valid.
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
    // The open grid is described from memory, since its file lacks whatever has come in after the
    // last save. Its size is thus an estimate, whereas for another file it is the bytes on disk.
    if (info.isOnlineGrid) {
        info.cellSize = m_grid->cellSize();
        info.centre = m_grid->centre();
        info.layers = m_grid->layerDefinitions();
        info.size = m_grid->estimatedSize();
    } else if (info.fileExists) {
        Grid::Grid other;
        // Reading only the header keeps this quick and leaves m_grid untouched. When the header
        // cannot be read, path and size are still filled in.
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

std::shared_ptr<Tvl::ViewLayers::GridViewLayer> GridHandling::createViewLayer()
{
    // The layer takes a plain mutex; the recursive one is one underneath.
    auto *mutex = (QMutex *)(&m_lock);
    // The layer gets a plain pointer and no share in the ownership. The methods here clear and
    // refill the same grid object instead of replacing it, so the pointer stays good while this
    // object lives.
    auto layer = std::make_shared<Tvl::ViewLayers::GridViewLayer>(m_grid.get(), mutex);
    Tvl::Grid::ViewProperties properties;
    properties.setValueRange(-25.0, 0.0);
    properties.setShading(0.0, 35.0, 5.0);
    Tvl::View::ColorMapCollection colorMaps;
    colorMaps.addBuiltInColorMaps();
    layer->setViewProperties(&properties, &colorMaps);
    return layer;
}

bool GridHandling::autoRange(const Grid::ViewProperties &properties, const Math::Rect2D *area,
    double &minimum, double &maximum)
{
    minimum = 0.0;
    maximum = 0.0;
    const int32_t attribute = properties.activeAttribute;
    QMutexLocker locker(&m_lock);
    Grid::Grid &grid = *m_grid;
    // A layerId of -1 leaves the choice to the attribute, which knows the kind of layer it is
    // shown from.
    const int32_t layer = properties.layerId != -1
        ? properties.layerId
        : grid.indexOfLayerKind(Grid::attributeLayerKind(attribute));
    std::unique_ptr<Grid::ToolMinMaxFinder> finder;
    const bool difference = Grid::isDifferenceAttribute(attribute);
    if (difference) {
        // Layer and reference are chosen the same way: when the layer is automatic the reference
        // is too, and refLayerId is not looked at.
        const int32_t reference = properties.layerId == -1
            ? grid.indexOfLayerKind(Grid::LayerReference)
            : properties.refLayerId;
        const auto missing = [&grid](int32_t index) { return index < 0 || index >= grid.layerCount(); };
        // A difference needs two layers that exist, so both indexes are checked before the finder
        // is made. minimum and maximum stay 0.0 on this return.
        if (missing(layer) || missing(reference))
            return false;
        const int32_t kind = attribute == Grid::AttributeDiffDeepest ? 1
            : attribute == Grid::AttributeDiffShallowest            ? 2
                                                                     : 3;
        finder = std::make_unique<Grid::ToolDifferenceFinder>(grid, layer, kind, reference, 3);
    } else {
        // A layer that is not there reads layer 0, as every grid tool does.
        finder = std::make_unique<Grid::ToolMinMaxFinder>(grid, layer, attribute);
    }
    if (area)
        finder->area = *area;
    if (!finder->execute(nullptr))
        return false;
    minimum = difference ? finder->minimumRounded(2) : finder->minimum();
    maximum = difference ? finder->maximumRounded(2) : finder->maximum();
    return true;
}

// Holds the lock while gridInfo takes it a second time, so path and contents belong together.
// Without an open file the result is a default GridInfo, even if the grid in memory has layers.
GridInfo GridHandling::layerDefinitions()
{
    QMutexLocker locker(&m_lock);
    return gridInfo(m_gridFile);
}

bool GridHandling::exportGrid(Grid::Export::GridExport &job, Util::IProgress *progress)
{
    if (!progress)
        return false;
    // Held for the whole export, so the file shows one state of the grid; pings arriving meanwhile
    // wait in addPingResult.
    QMutexLocker locker(&m_lock);
    return job.run(*m_grid, progress);
}

bool GridHandling::changeCellSize(double cellSize, Util::IProgress *progress)
{
    // Written as a negation so that NaN is refused as well: NaN > 0.0 is false. Infinity passes
    // that test and is caught by isfinite.
    if (!(cellSize > 0.0) || !std::isfinite(cellSize))
        return false;
    Util::ProgressDummy dummy;
    Util::IProgress &sink = progress ? *progress : dummy;
    {
        QMutexLocker locker(&m_lock);
        // At least 1, because the progress below divides by it.
        const int64_t toRead = std::max<int64_t>(1, m_grid->partitionCount() * 16384);
        sink.setText(QStringLiteral("Reading Cells..."));
        if (sink.setProgress(0))
            return false;
        // The grid is rebuilt in place, so the heights of all layers are collected before
        // clear(true). A cancel up to that point leaves the grid unchanged.
        std::vector<std::vector<Math::Point3D>> layers;
        int64_t read = 0;
        int64_t collected = 0;
        for (int32_t i = 0; i < m_grid->layerCount(); ++i) {
            std::vector<Math::Point3D> values;
            Grid::CellIterator cells(*m_grid, Math::Rect2D(), i);
            while (const Grid::Cell *cell = cells.nextValid()) {
                if (cell->count() > 0) {
                    const Math::Point3D centre = cells.cellCentre();
                    // A cell shrinks to one point at its centre with its mean as height; hit count
                    // and spread are not carried over. Going from cell size 1 to 2, four old
                    // centres fall into one new cell, each added once however many hits it had.
                    values.emplace_back(centre.x, centre.y, cell->mean());
                }
                if (++read % 100 == 0 && sink.setProgress(static_cast<int>(read * 100 / toRead)))
                    return false;
            }
            collected += static_cast<int64_t>(values.size());
            // Pushed even when empty, so that the position in layers stays the layer's index when
            // the points are put back.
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
    // From here on index is valid for the line, but height is written only when a vertex lies over
    // a cell with hits; otherwise the caller's value stays.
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
        // Vertices at or below the surface all count as 0, and the one nearer the centroid wins
        // the tie. Over a surface at -10.0, vertices at -10.5 and -10.2 both give 0.0, and one at
        // -9.7 gives 0.3 and loses.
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

int GridHandling::applyLayerEdits(const Grid::GridLayerDefinitionList &layers, Util::IProgress &progress)
{
    int changes = 0;
    const int32_t count = m_grid->layerCount();
    // Entries are matched to layers by position, so a list shorter than the grid's layers cannot
    // be matched and changes nothing.
    if (layers.size() < count)
        return changes;
    progress.setProgress(30);
    // Renaming comes first, while positions in the list and in the grid still agree; removing
    // layers shifts them.
    for (int32_t i = 0; i < count; ++i) {
        Grid::LayerCells *layer = m_grid->layer(i);
        if (layer && layer->name() != layers.at(i).name) {
            layer->setName(layers.at(i).name);
            changes |= Layers;
        }
    }
    progress.setProgress(50);
    // Runs backwards so that the indexes still to come stay right. To remove layers 1 and 3, 3
    // goes first and 1 is still 1; forwards, removing 1 would turn 3 into 2.
    for (int32_t i = layers.size() - 1; i >= 0; --i) {
        if ((layers.at(i).flags & 0x2) != 0 && i < count && m_grid->removeLayer(i))
            changes |= Layers;
    }
    progress.setProgress(70);
    for (const Grid::GridLayerDefinition &definition : layers.entries()) {
        // Entries without bit 0x1 are added as new layers. One marked for removal with 0x2
        // therefore needs 0x1 as well, or it would be added again here.
        if ((definition.flags & 0x1) == 0
            && m_grid->addLayer(definition.name, definition.layerKind, definition.cellKind))
            changes |= Layers;
    }
    return changes;
}

// Rebuilds from the file, not from memory: the caller must have written m_gridFile just before, or
// the latest cells and layer edits would be missing.
bool GridHandling::rebuildAtCellSize(double cellSize, Util::IProgress &progress)
{
    m_grid->clear(false);
    Grid::Grid source;
    progress.setText(QStringLiteral("Loading Temporary Grid..."));
    if (!Grid::GridFile(source).read(m_gridFile, &progress))
        return false;
    const Math::Point3D centre = source.centre();
    m_grid->setOrigin(centre.x, centre.y, cellSize, true);
    Grid::GridLayerDefinitionList empty;
    const Grid::GridLayerDefinitionList sourceLayers = source.layerDefinitions();
    for (const Grid::GridLayerDefinition &definition : sourceLayers.entries()) {
        Grid::GridLayerDefinition layer = definition;
        // The definitions describe the old grid's contents. Flags and partition count are zeroed
        // because the rebuilt layers start empty and are filled by the copy below.
        layer.flags = 0;
        layer.partitionCount = 0;
        empty.append(layer);
    }
    m_grid->setLayerDefinitions(empty);
    progress.setText(QStringLiteral("Copying layers..."));
    Grid::ToolLayerCopy copy(*m_grid, source, false, std::set<int32_t>());
    return copy.execute(&progress);
}

bool GridHandling::applyGridSetup(const GridSetup &setup, Util::IProgress *progress)
{
    Util::ProgressDummy dummy;
    Util::IProgress &sink = progress ? *progress : dummy;
    int changes = 0;
    bool ok = true;
    {
        QMutexLocker locker(&m_lock);
        // layerDefinitions takes the lock again, which works because it is recursive.
        const GridInfo current = layerDefinitions();
        const bool pathChanged = setup.path.compare(m_gridFile, Qt::CaseInsensitive) != 0;
        const bool sizeChanged = setup.cellSize != current.cellSize && setup.cellSize > 0.0
            && std::isfinite(setup.cellSize);
        changes |= applyLayerEdits(setup.layers, sink);
        // Layer edits alone are not written here; they stay in memory until the next save and are
        // announced through changes.
        if (pathChanged || sizeChanged) {
            sink.setText(QStringLiteral("Saving Grid..."));
            // Without a file yet there is nothing to rebuild from but the grid in memory.
            ok = m_gridFile.isEmpty() || writeGrid(m_gridFile, &sink);
            if (ok && sizeChanged && !m_gridFile.isEmpty()) {
                ok = rebuildAtCellSize(setup.cellSize, sink);
                changes |= CellSizeChanged;
            } else if (ok && sizeChanged) {
                m_grid->clear(false);
                m_grid->setCellSizeIfUnset(setup.cellSize);
                changes |= CellSizeChanged;
            }
            if (ok) {
                // With old path A, new path B and a new cell size, A has been saved with the layer
                // edits and its old cell size, and B now gets the rebuilt grid. m_gridFile moves
                // to B only when this write succeeds.
                sink.setText(QStringLiteral("Saving Grid..."));
                ok = writeGrid(setup.path, &sink);
            }
            if (ok) {
                m_gridFile = setup.path;
                changes |= FileChanged;
            }
        }
        sink.setProgress(100);
    }
    if (changes != 0)
        emit hasChanged(changes);
    return ok;
}

bool GridHandling::eraseArea(const QVector<int32_t> &layers, const Math::PolyLine3D &polygon,
    double startTime, double endTime, Util::IProgress *progress)
{
    Util::ProgressDummy dummy;
    // Each layer is one step of the overall progress. An empty list still counts as one, so the
    // relay is not given zero steps.
    Util::ProgressStepRelay steps(progress ? progress : &dummy, std::max(1, int(layers.size())));
    // Both times 0.0 mean no limit; a single time other than 0.0 is enough to switch it on.
    const bool timeLimit = startTime != 0.0 || endTime != 0.0 || std::isnan(startTime)
        || std::isnan(endTime);
    bool cancelled = false;
    {
        QMutexLocker locker(&m_lock);
        for (int i = 0; i < layers.size() && !cancelled; ++i) {
            steps.nStep = i;
            // Without a polygon and a time limit the whole layer goes, so it is cleared at once
            // instead of cell by cell.
            if (!polygon.isEmpty() || timeLimit) {
                Grid::ToolCellEraser eraser(*m_grid, layers.at(i), polygon);
                if (timeLimit)
                    eraser.setTimeRange(startTime, endTime);
                eraser.execute(&steps);
            } else {
                m_grid->clearLayer(layers.at(i));
                steps.setProgress(100);
            }
            cancelled = steps.isCancelled();
        }
        if (!cancelled && !m_gridFile.isEmpty())
            writeGrid(m_gridFile, nullptr);
    }
    // Sent after a cancel too: layers finished before it stay erased in memory, though the file is
    // not written.
    emit hasChanged(AreaErased);
    return !cancelled;
}

bool GridHandling::fillDesign(int32_t layer, double height, const Math::PolyLine3D &area,
    double time, Util::IProgress *progress)
{
    bool result = false;
    {
        QMutexLocker locker(&m_lock);
        Grid::ToolDesignFill fill(*m_grid, layer);
        Grid::DesignFillSettings settings;
        // DBL_MAX is the sign for "no constant height" and selects mode 2; a height such as -12.5
        // selects mode 1.
        settings.fillMode = height != DBL_MAX ? 1 : 2;
        settings.constantHeight = height;
        settings.areas = { area };
        settings.time = time;
        fill.setSettings(settings);
        result = fill.execute(progress);
        if (result && !m_gridFile.isEmpty())
            writeGrid(m_gridFile, nullptr);
    }
    emit hasChanged(Imported);
    return result;
}

bool GridHandling::importFile(const QString &path, Util::ProgressStepRelay &progress,
    int32_t layer, bool overwrite, bool newerOnly, const Math::PolyLine3D &area, bool excludeArea,
    const Math::CRSDef &gridCrs, QString &refusal, bool &cancelled)
{
    // LandXML files go to a tool of their own that receives just the layer and the path;
    // overwrite, newerOnly and the area play no part for them.
    if (QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
        QMutexLocker locker(&m_lock);
        Grid::ToolImportLandXML import(*m_grid, layer);
        import.setFilePath(path);
        const bool ok = import.execute(&progress);
        cancelled = progress.isCancelled();
        // A cancel counts as success here so that importFiles does not log the file as unreadable;
        // it learns of the cancel through cancelled.
        return ok || cancelled;
    }
    Decode::ResultReaderOptions options;
    options.crs = gridCrs;
    std::unique_ptr<Decode::IResultFileReader> reader
        = Decode::createResultFileReader(Decode::detectFileType(path), options);
    if (!reader)
        return false;
    // Degrees taken for metres would land thousands of kilometres off.
    if (reader->hasGeographicPositions() && gridCrs.kind == Math::CRSDef::KindNone) {
        refusal = QFileInfo(path).fileName()
            + QStringLiteral(": its positions are geographic and the grid has no coordinate "
                             "reference system to project them into");
        return false;
    }
    if (!reader->open(path))
        return false;
    // Taken after the file has been opened, so a slow open does not hold up live data, and then
    // kept until the last ping is read.
    QMutexLocker locker(&m_lock);
    Grid::GridUpdaterEx updater(*m_grid, layer, overwrite, newerOnly, area, excludeArea);
    const Grid::LayerCells *target = m_grid->layer(layer);
    // Intensity is carried along only for an import into the default layer, and only if the grid
    // has an intensity layer; -1 switches it off.
    const int32_t intensityLayer = target && target->layerKind() == Grid::LayerDefault
        ? m_grid->indexOfLayerKind(Grid::LayerIntensity)
        : -1;
    std::unique_ptr<Grid::GridUpdaterEx> intensity;
    if (intensityLayer >= 0)
        intensity = std::make_unique<Grid::GridUpdaterEx>(
            *m_grid, intensityLayer, overwrite, newerOnly, area, excludeArea);
    Data::PingResult ping;
    while (!cancelled && reader->readNextPing(ping)) {
        for (const Data::PingBeam &beam : ping.beams) {
            updater.addSounding(beam);
            // addScratch gets no beam flags, so beams with bit 0x01 have to be held back here. The
            // main updater gets the whole beam with its flags.
            if (intensity && (beam.flags & 0x01) == 0)
                intensity->addScratch(beam.easting, beam.northing, beam.intensity, beam.time);
        }
        cancelled = progress.setProgress(reader->progressPercent());
    }
    // The cells of the soundings before a cut are in the grid; the import names the file.
    refusal = cancelled ? QString() : reader->readError();
    reader->close();
    return refusal.isEmpty();
}

bool GridHandling::importFiles(const QStringList &files, Util::IProgress *progress, int32_t layer,
    bool overwrite, bool newerOnly, const Math::PolyLine3D &area, bool excludeArea,
    const Math::CRSDef &gridCrs, QStringList *refused)
{
    if (files.isEmpty())
        return false;
    Util::ProgressDummy dummy;
    // The lock is taken in importFile for one file at a time, which lets live pings in between two
    // files.
    Util::ProgressStepRelay steps(progress ? progress : &dummy, int(files.size()));
    bool failed = false;
    bool cancelled = false;
    for (int i = 0; i < files.size() && !cancelled; ++i) {
        steps.nStep = i;
        // A file that is gone is passed over and does not make the import fail.
        if (!QFileInfo::exists(files.at(i)))
            continue;
        QString refusal;
        if (!importFile(files.at(i), steps, layer, overwrite, newerOnly, area, excludeArea,
                gridCrs, refusal, cancelled)) {
            // An empty refusal means the file could not be read and goes to the log only; a
            // refusal with a text is handed to the caller to show. Either way the next file is
            // still tried.
            if (refusal.isEmpty())
                qWarning().noquote() << "Grid import: cannot read" << files.at(i);
            else if (refused)
                refused->append(refusal);
            failed = true;
        }
    }
    // Sent after failures and cancels as well, because soundings imported up to then stay in the
    // grid.
    emit hasChanged(Imported);
    return !failed && !cancelled;
}

void GridHandling::fillLayerComboBox(QComboBox &box, int32_t layer)
{
    const GridInfo info = layerDefinitions();
    // Keeps listeners from reacting to the cleared and half-filled box. The final selection is
    // silent too, so callers have to refresh whatever depends on it.
    const QSignalBlocker blocker(&box);
    box.clear();
    int selected = 0;
    for (int i = 0; i < info.layers.size(); ++i) {
        box.addItem(info.layers.at(i).name, i);
        // The item's own data is the layer index; the cell kind sits in the next role, so users of
        // the box can read it without asking the grid. A layer not in the list, such as -1, leaves
        // the first item selected.
        box.setItemData(i, info.layers.at(i).cellKind, Qt::UserRole + 1);
        if (i == layer)
            selected = i;
    }
    if (box.count() > 0)
        box.setCurrentIndex(selected);
}
