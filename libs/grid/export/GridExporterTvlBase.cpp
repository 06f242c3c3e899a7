/*
 * Carries one grid export from opening the output to putting it in place, with writeCells
 * supplying the content in between. The output goes through a FileReplacement that is committed
 * only when writing has succeeded and is cancelled otherwise. An optional KML overlay is staged
 * before that commit and moved in after it. Settings stored by init steer the run, and the
 * selection polygons and error text are shared members that run resets at each call. The remaining
 * helpers turn a cell into an export value and pass on progress.
 */
#include "grid/export/GridExporterTvlBase.h"

#include "geodesy/export/StagedOutput.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/export/GridKmlOverlay.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Rect2D.h"
#include "util/FileReplacement.h"
#include "util/IProgress.h"

#include <QDir>
#include <QFileInfo>

#include <cfloat>
#include <cmath>

namespace Tvl::Grid::Export {

GridExporterTvlBase::GridExporterTvlBase() = default;

// A file still open here was never committed, so it is discarded.
GridExporterTvlBase::~GridExporterTvlBase()
{
    closeFile(false);
}

int GridExporterTvlBase::init(const GridExportSettings &settings, IPingDataProvider *provider)
{
    m_provider = provider;
    m_settings = settings;
    // The settings are stored first, so the answer can depend on them.
    return needsSoundings() ? InitReadsSoundings : InitReady;
}

bool GridExporterTvlBase::openFile(const QString &path)
{
    closeFile(false);
    m_file = std::make_unique<Util::FileReplacement>(path);
    if (!m_file->open()) {
        m_errorText = QStringLiteral("Cannot open %1 for writing: %2")
                          .arg(QDir::toNativeSeparators(path), m_file->errorString());
        // Dropped after its error text is read, so that a non-null m_file means an open file.
        m_file.reset();
        return false;
    }
    return true;
}

// With no file open, a discard counts as done and a commit as failed. With one open, the result is
// true only after a successful commit, so a discard returns false.
bool GridExporterTvlBase::closeFile(bool keep)
{
    if (!m_file) {
        return !keep;
    }
    bool committed = false;
    if (keep) {
        committed = m_file->commit();
        if (!committed) {
            m_errorText = QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(m_file->fileName()),
                                  m_file->errorString());
        }
    } else {
        m_file->cancelWriting();
    }
    m_file.reset();
    return committed;
}

// Valid only between a successful openFile and the next closeFile, because m_file is dereferenced
// unchecked.
QIODevice &GridExporterTvlBase::device()
{
    return *m_file;
}

bool GridExporterTvlBase::run(Grid &grid, const QList<Math::PolyLine3D> &polygons,
    const QString &suffix, Util::IProgress *progress)
{
    m_errorText.clear();
    const QString path = m_settings.outputFileName(suffix);
    if (!openFile(path)) {
        return false;
    }
    // Set before writeCells and stageOverlay, since selectionBounds reads it.
    m_polygons = SelectionPolygons(polygons);
    if (progress != nullptr) {
        progress->setText(QStringLiteral("Grid Export ") + QFileInfo(path).fileName()
            + QStringLiteral(" - Writing to Disk ")
            + (m_settings.ExportProjectGrid ? QStringLiteral("[Step 1/1]")
                                            : QStringLiteral("[Step 2/2]")));
        progress->setProgress(0);
    }
    bool result = writeCells(grid, progress);
    if (result) {
        // Must precede the commit in closeFile, or text still held by the writer would miss the
        // file.
        m_writer.flush(device());
    }
    // The overlay is written before the file takes its place and moved in after it, so that a
    // refused overlay leaves the earlier file and overlay as they were.
    std::unique_ptr<GDALWrapper::StagedOutput> overlay;
    if (result && m_settings.ExportKML && !stageOverlay(grid, suffix, overlay)) {
        closeFile(false);
        return false;
    }
    // closeFile stands first so that it runs even when result is false and the file has to be
    // discarded.
    result = closeFile(result) && result;
    if (result && overlay) {
        QString refused;
        if (!overlay->moveIn(&refused)) {
            m_errorText = QStringLiteral("%1 is written, but its KML file is not: %2")
                              .arg(QDir::toNativeSeparators(path), refused);
            // The grid file is already committed at this point and stays, though the run reports
            // failure.
            result = false;
        }
    }
    return result;
}

// Returns false only for a refused write. True with staged left null means there is no overlay to
// move in.
bool GridExporterTvlBase::stageOverlay(
    Grid &grid, const QString &suffix, std::unique_ptr<GDALWrapper::StagedOutput> &staged)
{
    // Without polygons the overlay covers the grid.
    Math::Rect2D bounds = selectionBounds();
    if (bounds.isUnbounded()) {
        bounds = grid.extent();
    }
    const GridKmlOverlay overlay(m_settings);
    if (!overlay.applies(suffix, bounds)) {
        return true;
    }
    const QString kml = overlay.overlayPath(suffix);
    auto staging = std::make_unique<GDALWrapper::StagedOutput>(kml);
    // An empty text means no refusal so far, which is how the checks below tell the cases apart.
    QString refused = staging->isValid() ? QString() : staging->errorString();
    if (refused.isEmpty() && overlay.writeBeside(staging->folderPath(), suffix, bounds, &refused)) {
        staged = std::move(staging);
        return true;
    }
    // Corners that do not transform give no overlay, as before; a refused write fails the export.
    if (refused.isEmpty()) {
        return true;
    }
    m_errorText = QStringLiteral("The KML file %1 could not be written: %2")
                      .arg(QDir::toNativeSeparators(kml), refused);
    return false;
}

Math::Rect2D GridExporterTvlBase::selectionBounds() const
{
    return m_polygons.bounds();
}

// The caller keeps last between calls, so a repeated percentage never reaches the progress object.
bool GridExporterTvlBase::reportProgress(Util::IProgress *progress, int percent, int &last)
{
    if (progress == nullptr || percent == last) {
        return false;
    }
    last = percent;
    return progress->setProgress(percent);
}

// Null when no usable reference layer is set; cellValue then rejects every cell for a difference
// attribute.
std::unique_ptr<ToolCellFinder> GridExporterTvlBase::referenceFinder(Grid &grid) const
{
    if (m_settings.LayerID2 < 0 || grid.layer(m_settings.LayerID2) == nullptr) {
        return nullptr;
    }
    return std::make_unique<ToolCellFinder>(grid, m_settings.LayerID2);
}

bool GridExporterTvlBase::cellValue(const Cell &cell, ToolCellFinder *reference, int32_t column,
    int32_t row, double &value) const
{
    value = cellAttributeValue(cell, m_settings.Attribute);
    // DBL_MAX is finite, so isfinite alone would let it through.
    if (!std::isfinite(value) || value == NoAttributeValue || value == DBL_MAX) {
        return false;
    }
    if (isDifferenceAttribute(m_settings.Attribute)) {
        if (reference == nullptr) {
            return false;
        }
        const Cell *referenceCell = reference->cellAt(column, row);
        if (referenceCell == nullptr || referenceCell->count() == 0) {
            return false;
        }
        value -= referenceCell->mean();
    }
    // Scaling comes after the subtraction: value 12, reference mean 10 and multiplier -1 give -2.
    value *= m_settings.Multiplier;
    return true;
}

} // namespace Tvl::Grid::Export
