/*
 * Fills layer 1 of a grid with reference data from a list of files, choosing the importer by file
 * suffix. A caller can first run the GTX check, which also replaces the file list and warns when a
 * file would create too many partitions. The run then empties the reference layer and imports file
 * after file, gathering error texts instead of stopping; only a cancel ends it early. The file
 * index is shared state: the importers use it to turn the progress of one file into progress of
 * the whole run.
 */
#include "views/GridReferenceImport.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/GtxFileInfo.h"
#include "geodesy/GtxGridReader.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/tools/ToolImportLandXML.h"
#include "grid/updaters/GridUpdater.h"
#include "math/Point3D.h"
#include "util/IProgress.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

QString suffixOf(const QString &path)
{
    // Upper case lets the callers compare with "GTX" and "XML" whatever the case of the file name.
    return QFileInfo(path).suffix().toUpper();
}

} // namespace

GridReferenceImport::GridReferenceImport(Tvl::Grid::Grid &grid, const Tvl::Math::CRSDef &crs,
    const Tvl::Math::PolyLine3D &area, const QStringList &files)
    : m_grid(grid)
    , m_crs(crs)
    , m_area(area)
    , m_files(files)
{
}

bool GridReferenceImport::isCrsUsable(const Tvl::Math::CRSDef &crs)
{
    // Tests only the kind and that a definition is present; whether the definition can be parsed
    // shows later, when a transform uses it.
    return (crs.kind == Tvl::Math::CRSDef::KindEpsg || crs.kind == Tvl::Math::CRSDef::KindProj4)
        && !crs.definition.empty();
}

GtxCheckResult GridReferenceImport::checkGtxFiles(const QStringList &files)
{
    m_files = files;
    GtxCheckResult result;
    for (const QString &file : files) {
        if (suffixOf(file) != QLatin1String("GTX"))
            continue;
        result.hasGtx = true;
        if (!isCrsUsable(m_crs)) {
            result.noCrs = true;
            result.message = QStringLiteral("Import of GTX file is not possible when no valid CRS "
                                            "is selected.\nPlease set a CRS in the project "
                                            "properties.");
            return result;
        }
        const Tvl::GDALWrapper::GtxFileInfo header
            = Tvl::GDALWrapper::readGtxHeaderOnly(file);
        if (!header.valid)
            continue; // the import itself says that it cannot open the file
        // The spacing is measured at a node near the middle of the file, as degrees cover
        // different distances at different latitudes. p1 and p2 are its neighbours one step along
        // each axis.
        const double x0 = header.lowerLeftLongitude + (header.columns / 2) * header.deltaLongitude;
        const double y0 = header.lowerLeftLatitude + (header.rows / 2) * header.deltaLatitude;
        Tvl::Math::Point3D p0(x0, y0, 0.0);
        Tvl::Math::Point3D p1(x0 + header.deltaLongitude, y0, 0.0);
        Tvl::Math::Point3D p2(x0, y0 + header.deltaLatitude, 0.0);
        Tvl::GDALWrapper::GeoTransform transform(Tvl::Math::CRSDef::wgs84(), m_crs, 0);
        if (!transform.transform(p0) || !transform.transform(p1) || !transform.transform(p2))
            continue;
        // Node spacing in units of the project CRS, which makes it comparable with the cell size.
        const double ex = std::hypot(p1.x - p0.x, p1.y - p0.y);
        const double ey = std::hypot(p2.x - p0.x, p2.y - p0.y);
        const double g = 128.0 * m_grid.cellSize();
        // Counts at most one partition per node. With a cell size of 1, g is 128; nodes 64 apart
        // give a factor of 0.5 per axis, so 400 by 400 nodes are estimated at 200 * 200 = 40000,
        // above the limit. A spacing of 128 or more counts every node.
        const double estimate = header.rows * std::min(1.0, ey / g) * header.columns
            * std::min(1.0, ex / g);
        m_estimate = estimate;
        if (estimate > 10000.0) {
            result.tooManyPartitions = true;
            result.message = QStringLiteral("The current project cell size is a lot smaller than "
                                            "the GTX spacing. Estimated it can create ")
                + QString::number(estimate, 'f', 0)
                + QStringLiteral(" partitions, this can potentially cause a huge grid and consume "
                                 "all memory!");
            return result;
        }
    }
    return result;
}

void GridReferenceImport::prepareReferenceLayer()
{
    // An existing second layer keeps its name and cell kind. It is emptied below in either case,
    // so a new run replaces the earlier reference data.
    if (m_grid.layerCount() < 2) {
        m_grid.setLayerCount(2);
        if (Tvl::Grid::LayerCells *layer = m_grid.layer(1)) {
            layer->setName(QStringLiteral("Reference"));
            layer->setCellKind(2);
        }
    }
    m_grid.clearLayer(1);
}

int GridReferenceImport::percentOfRun(int percent) const
{
    // At least 1, so that an importer called with an empty file list does not divide by zero.
    const int count = std::max(1, static_cast<int>(m_files.size()));
    // The third of four files (index 2) at 50 percent gives (50 + 200) / 4 = 62.
    return (percent + 100 * m_fileIndex) / count;
}

QStringList GridReferenceImport::run(Tvl::Util::IProgress *progress)
{
    prepareReferenceLayer();
    QStringList errors;
    m_skippedGtxNodes = 0;
    // The loop counter is a member because percentOfRun reads it while a file is being imported.
    for (m_fileIndex = 0; m_fileIndex < m_files.size(); ++m_fileIndex) {
        const QString &file = m_files.at(m_fileIndex);
        const QString suffix = suffixOf(file);
        bool cancelled = false;
        QString error;
        if (suffix == QLatin1String("XML"))
            error = importLandXml(file, progress);
        else if (suffix == QLatin1String("GTX"))
            error = importGtx(file, progress, cancelled);
        else
            error = importGrid(file, progress, cancelled);
        // A failed file does not end the run; the following files are still imported.
        if (!error.isEmpty())
            errors << error;
        if (cancelled)
            break;
    }
    return errors;
}

QString GridReferenceImport::importLandXml(const QString &path, Tvl::Util::IProgress *progress)
{
    Tvl::Grid::ToolImportLandXML tool(m_grid, 1);
    tool.setFilePath(path);
    return tool.execute(progress) ? QString() : QStringLiteral("Reading LandXML Failed");
}

QString GridReferenceImport::importGtx(
    const QString &path, Tvl::Util::IProgress *progress, bool &cancelled)
{
    Tvl::Grid::GridUpdater updater(m_grid, 1);
    Tvl::GDALWrapper::GtxGridReader reader(m_crs, false, m_area);
    if (!reader.open(path))
        return QStringLiteral("File failed to open - ") + QFileInfo(path).fileName();
    const int32_t rows = reader.header().rows;
    for (int32_t row = 0; row < rows; ++row) {
        int32_t percent = 0;
        const Tvl::Math::PolyLine3D line = reader.readNextRow(percent);
        for (const Tvl::Math::Point3D &p : line.points())
            updater.addPoint(p.x, p.y, p.z);
        // A true result from setProgress is the request to cancel. Rows added up to then are not
        // taken back.
        if (progress && progress->setProgress(percentOfRun(percent))) {
            cancelled = true;
            // Added on this exit as well, so that the count of skipped nodes is also right after a
            // cancel.
            m_skippedGtxNodes += reader.failedTransforms();
            return QStringLiteral("Cancelled by user.");
        }
    }
    m_skippedGtxNodes += reader.failedTransforms();
    if (reader.changedWhileRead())
        return QStringLiteral("File changed while read (cut shorter by another program, or its "
                              "disk went away) - ")
            + QFileInfo(path).fileName();
    // Reported among the errors although the other nodes of the file are in the grid.
    if (reader.failedTransforms() > 0)
        return QStringLiteral("%1 nodes of %2 could not be transformed and were left out.")
            .arg(reader.failedTransforms())
            .arg(QFileInfo(path).fileName());
    return QString();
}

QString GridReferenceImport::importGrid(
    const QString &path, Tvl::Util::IProgress *progress, bool &cancelled)
{
    const QString name = QFileInfo(path).fileName();
    const int type = Tvl::Decode::detectFileType(path);
    if (type == 0)
        return QStringLiteral("Unrecognized format - ") + name;
    std::unique_ptr<Tvl::Decode::IResultFileReader> reader
        = Tvl::Decode::openResultFileReader(type, m_crs, false, false, false, nullptr);
    if (!reader || !reader->open(path))
        return QStringLiteral("File failed to open - ") + name;
    Tvl::Grid::LayerCells *layer = m_grid.layer(1);
    // The partition returned for one beam is handed in with the next, across pings too, since
    // neighbouring beams tend to lie close together.
    Tvl::Grid::Partition *hint = nullptr;
    Tvl::Data::PingResult ping;
    while (reader->readNextPing(ping)) {
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            if (layer)
                hint = layer->addValue(beam, hint);
        if (progress && progress->setProgress(percentOfRun(reader->progressPercent()))) {
            cancelled = true;
            return QStringLiteral("Cancelled by user.");
        }
    }
    reader->close();
    // An empty text counts as success in run; after a read error the values read before it stay in
    // the layer.
    return reader->readError();
}
