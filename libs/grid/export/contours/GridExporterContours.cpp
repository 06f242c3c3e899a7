/*
 * Contours are made in three steps, and each one needs the result of the one before: the cell
 * values fill a float buffer that a GDAL raster wraps, GDAL traces that raster into a line layer
 * in memory, and the lines are read back and handed to a vector exporter. A step that fails or is
 * cancelled yields a null data set, which run turns into false. init has to succeed first, since
 * it supplies the options, the CRS and the raster driver. The raster borrows the member buffer
 * instead of copying it, so it must be released before that buffer changes.
 */
#include "grid/export/contours/GridExporterContours.h"

#include "geodesy/CrsText.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/cad/CadFileReader.h"
#include "geodesy/export/VectorExporter.h"
#include "grid/Grid.h"
#include "grid/tools/CellIteratorByAttribute.h"
#include "grid/tools/GridCellAttribute.h"
#include "math/PolyLine3D.h"
#include "util/IProgress.h"
#include "util/ProgressDummy.h"
#include "util/areas/CadObjectCollection.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>

namespace Tvl::Grid::Contouring {

namespace {

// The class name is given as the translation context by hand. The step counter is appended outside
// the translated text, so translators do not see it.
QString tr(const char *text)
{
    return QCoreApplication::translate("GridExporterContours", text);
}

} // namespace

GridExporterContours::GridExporterContours() = default;

GridExporterContours::~GridExporterContours() = default;

bool GridExporterContours::init(const ContourExportOptions &options, const Math::CRSDef &crs)
{
    m_options = options;
    m_crs = crs;
    Tvl::GDALWrapper::registerGdalDrivers();
    // Registration has to come before the lookup, which searches the registered drivers by name.
    // The driver manager owns the driver, so it is not freed here.
    m_driver = GetGDALDriverManager()->GetDriverByName("MEM");
    return m_driver != nullptr;
}

GDALWrapper::GdalDatasetPtr GridExporterContours::collectCells(
    Grid &grid, const Math::PolyLine3D &area, Util::IProgress &progress)
{
    if (!m_driver || !grid.hasOrigin())
        return nullptr;
    m_area.clear();
    if (area.count() > 0)
        m_area.setPolygon(area, false);
    // With fewer than two points left in the polygon the whole cell range of the grid is exported.
    const bool hasArea = m_area.count() >= 2;
    const double x0 = grid.cellGeometry().originX();
    const double y0 = grid.cellGeometry().originY();
    const double s = grid.cellSize();
    Math::Rect2D bounds;
    if (hasArea) {
        bounds = area.boundingRect();
        // Floor, unlike a plain cast, keeps coordinates below the origin in their own cell: with
        // x0 = 0 and s = 1, x = -0.3 lies in column -1, not 0. An area from x = 2.2 to 6.7 covers
        // columns 2 to 6.
        m_firstColumn = int32_t(std::floor((bounds.left - x0) / s));
        m_lastColumn = int32_t(std::floor((bounds.right - x0) / s));
        m_firstRow = int32_t(std::floor((bounds.bottom - y0) / s));
        m_lastRow = int32_t(std::floor((bounds.top - y0) / s));
    } else {
        // The arguments run left, top, right, bottom, so the last row, the northern one, is passed
        // before the first.
        grid.cellIndexRange(m_firstColumn, m_lastRow, m_lastColumn, m_firstRow);
        bounds.setUnbounded();
    }
    // Both ends belong to the window: columns 2 to 6 make 5.
    m_columns = m_lastColumn - m_firstColumn + 1;
    m_rows = m_lastRow - m_firstRow + 1;
    if (m_columns <= 0 || m_rows <= 0)
        return nullptr;
    // A window too large to hold fails the export instead of the program.
    try {
        // Pixels start as NoValue, so cells without a value or outside the area need no write of
        // their own. The factors are widened first because the product of two int32_t counts can
        // overflow.
        m_values.assign(size_t(m_columns) * size_t(m_rows), NoValue);
    } catch (const std::bad_alloc &) {
        m_values.clear();
        return nullptr;
    }
    progress.setText(tr("Contour Generation - Collecting Cells ") + QStringLiteral("[Step 1/3]"));
    CellIteratorByAttribute cells(grid, bounds, m_options.CellAttribute);
    bool done = false;
    while (true) {
        const double value = cells.nextValue(done);
        if (done)
            break;
        if (value != NoAttributeValue) {
            const Math::Point3D c = cells.cells().cellCentre();
            // The bounds handed to the iterator are a rectangle; the polygon decides by the cell's
            // centre, so a cell cut by the outline counts when its centre is inside.
            if (!hasArea || m_area.contains(c.x, c.y)) {
                int32_t column = 0;
                int32_t row = 0;
                cells.cells().cellIndex(column, row);
                const int64_t rc = int64_t(column) - m_firstColumn;
                const int64_t rr = int64_t(m_rows) - 1 - (int64_t(row) - m_firstRow);
                if (rc >= 0 && rc < m_columns && rr >= 0 && rr < m_rows)
                    m_values[size_t(rr) * size_t(m_columns) + size_t(rc)] = float(value);
            }
        }
        // A true result is the user's cancel; it ends the export as a failure does, with a null
        // data set.
        if (progress.setProgress(cells.progress()))
            return nullptr;
    }
    // Created with zero bands, so that GDAL allocates no pixels; the band added below uses
    // m_values instead.
    GDALWrapper::GdalDatasetPtr raster(m_driver->Create("", m_columns, m_rows, 0, GDT_Float32, nullptr));
    if (!raster)
        return nullptr;
    // GDAL expects the outer corner of the top left pixel, not its centre. With the origin at 0, 1
    // m cells, first column 2 and last row 8, that is x = 2.5 - 0.5 = 2 and y = 8.5 + 0.5 = 9. The
    // negative height makes the lines run southwards.
    double transform[6] = {x0 + (m_firstColumn + 0.5) * s - s / 2.0, s, 0.0,
        y0 + (m_lastRow + 0.5) * s + s / 2.0, 0.0, -s};
    raster->SetGeoTransform(transform);
    // CPLPrintPointer does not terminate its text; the zero fill does.
    char pointer[64] = {};
    CPLPrintPointer(pointer, m_values.data(), sizeof(pointer));
    const QByteArray pixels = QByteArray::number(m_columns);
    const QByteArray lines = QByteArray::number(m_rows);
    char **options = nullptr;
    // The band works on the vector's memory in place, so m_values must not be resized or
    // reassigned while the raster is alive.
    options = CSLSetNameValue(options, "DATAPOINTER", pointer);
    options = CSLSetNameValue(options, "PIXELS", pixels.constData());
    options = CSLSetNameValue(options, "LINES", lines.constData());
    options = CSLSetNameValue(options, "BANDS", "1");
    const CPLErr added = raster->AddBand(GDT_Float32, options);
    // The list is freed before the result is checked, so the failing path does not leak it.
    CSLDestroy(options);
    if (added != CE_None)
        return nullptr;
    raster->GetRasterBand(1)->SetNoDataValue(NoValue);
    if (m_crs.kind != Math::CRSDef::KindNone) {
        // The raster takes WKT.
        const QByteArray wkt = GDALWrapper::crsName(m_crs).toUtf8();
        raster->SetProjection(wkt.constData());
    }
    return raster;
}

GDALWrapper::GdalDatasetPtr GridExporterContours::calculate(
    GDALDataset &raster, Util::IProgress &progress, bool withLevels)
{
    progress.setText(tr("Contour Generation - Calculating ") + QStringLiteral("[Step 2/3]"));
    GDALDriver *memory = GetGDALDriverManager()->GetDriverByName("Memory");
    if (!memory)
        return nullptr;
    GDALWrapper::GdalDatasetPtr contours(memory->Create("contours", 0, 0, 0, GDT_Unknown, nullptr));
    if (!contours)
        return nullptr;
    // The geometry type decides whether the vertices get the level as Z, and no elevation field is
    // requested below to hold it otherwise.
    OGRLayer *layer = contours->CreateLayer(
        "contours", nullptr, withLevels ? wkbLineString25D : wkbLineString, nullptr);
    if (!layer)
        return nullptr;
    progress.setProgress(10);
    const std::vector<double> &levels = m_options.Levels;
    // If there are fixed levels, GDAL uses them and ignores the interval; otherwise the levels are
    // multiples of the interval, counted from 0. The two -1 stand for no ID field and no elevation
    // field. The cast is needed because the C function takes a non-const pointer.
    const CPLErr result = GDALContourGenerate(raster.GetRasterBand(1), m_options.FixedInterval,
        0.0, int(levels.size()), levels.empty() ? nullptr : const_cast<double *>(levels.data()),
        TRUE, NoValue, layer, -1, -1, nullptr, nullptr);
    progress.setProgress(100);
    if (result != CE_None)
        return nullptr;
    if (m_options.IgnoreSmallContours) {
        for (int l = 0; l < contours->GetLayerCount(); ++l) {
            OGRLayer *each = contours->GetLayer(l);
            // The IDs are gathered first and deleted after the loop, so the layer does not change
            // while it is being read.
            std::vector<GIntBig> small;
            each->ResetReading();
            while (OGRFeature *feature = each->GetNextFeature()) {
                const Math::Rect2D r
                    = GDALWrapper::CadFileReader::geometryBounds(feature->GetGeometryRef());
                // A straight line has a rectangle of zero width: thin, not invalid.
                const bool bounded = !r.isNull() && std::isfinite(r.left) && std::isfinite(r.right)
                    && std::isfinite(r.top) && std::isfinite(r.bottom);
                // One side below the limit is enough: a contour 0 m wide and 9 m tall goes at a
                // limit of 25 m.
                if (bounded
                    && (std::fabs(r.right - r.left) < m_options.MinContourDimension
                        || std::fabs(r.top - r.bottom) < m_options.MinContourDimension))
                    small.push_back(feature->GetFID());
                OGRFeature::DestroyFeature(feature);
            }
            // A memory layer deletes what it has just listed; should it not, the contour stays.
            for (GIntBig fid : small)
                if (each->DeleteFeature(fid) != OGRERR_NONE)
                    continue;
        }
    }
    return contours;
}

bool GridExporterContours::save(GDALDataset *contours, Util::IProgress &progress)
{
    if (!contours)
        return false;
    progress.setText(tr("Contour Generation - Saving To Disk ") + QStringLiteral("[Step 3/3]"));
    Util::CadObjectCollection objects;
    GDALWrapper::CadFileReader reader(contours, &objects, 0, false);
    if (!reader.read(&progress))
        return false;
    GDALWrapper::VectorExporter exporter(m_crs);
    if (!exporter.create(m_options.outputPath, m_options.driverName)) {
        m_errorText = exporter.errorText();
        return false;
    }
    bool cancelled = false;
    bool failed = false;
    const size_t n = objects.objects.size();
    for (size_t i = 0; i < n && !cancelled; ++i) {
        const Util::CadObject &object = objects.objects[i];
        // A failed line does not end the loop; the failure is remembered and the drawing is
        // discarded afterwards.
        for (const Math::PolyLine3D &line : object.lines) {
            // A line that could not be written fails the export rather than leave it short.
            if (!exporter.addLine(line, object.name, object.style.penColor))
                failed = true;
            // The division is reached with n of at least 1, because an empty collection skips the
            // loop. The break leaves the inner loop, and the outer condition then stops the rest.
            if (progress.setProgress(int((i + 1) * 100 / n))) {
                cancelled = true;
                break;
            }
        }
    }
    // A cancelled or short drawing leaves an earlier file as it was.
    if (cancelled || failed) {
        exporter.discard();
        return false;
    }
    progress.setText(tr("Closing file, please wait") + QStringLiteral("[Step 3/3]"));
    // A large file can take long to close: keep the user interface alive meanwhile.
    QFuture<bool> closing = QtConcurrent::run([&exporter]() { return exporter.close(); });
    while (!closing.isFinished()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    // The error text is read after the task has ended, so both threads do not use the exporter at
    // once.
    if (!closing.result())
        m_errorText = exporter.errorText();
    return closing.result();
}

GDALWrapper::GdalDatasetPtr GridExporterContours::contourData(
    Grid &grid, const Math::PolyLine3D &area, Util::IProgress &progress, bool withLevels)
{
    GDALWrapper::GdalDatasetPtr raster = collectCells(grid, area, progress);
    if (!raster)
        return nullptr;
    GDALWrapper::GdalDatasetPtr contours = calculate(*raster, progress, withLevels);
    // The contours do not depend on the raster, which is dropped here while m_values, the memory
    // behind it, still exists.
    raster.reset();
    return contours;
}

GDALWrapper::GdalDatasetPtr GridExporterContours::createContours(
    Grid &grid, const Math::PolyLine3D &area, Util::IProgress *progress)
{
    Util::ProgressDummy dummy;
    // The callers read the lines' levels: without a level field only the vertices carry them.
    return contourData(grid, area, progress ? *progress : dummy, true);
}

bool GridExporterContours::run(Grid &grid, const Math::PolyLine3D &area, Util::IProgress *progress)
{
    m_errorText.clear();
    Util::ProgressDummy dummy;
    Util::IProgress &p = progress ? *progress : dummy;
    // The written lines keep their level as height: a contour file without heights is no use.
    GDALWrapper::GdalDatasetPtr contours = contourData(grid, area, p, true);
    // save accepts the null of a failed or cancelled step and returns false; the error text then
    // stays empty.
    return save(contours.get(), p);
}

} // namespace Tvl::Grid::Contouring
