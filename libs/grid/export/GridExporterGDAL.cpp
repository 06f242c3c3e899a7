/*
 * Exports one grid layer as a raster through GDAL. run fixes the window of cells, creates an
 * in-memory raster of that size and fills it partition by partition, with one band of values or
 * four of colour; saveAs copies it to the wanted format in a staging place and moves the result
 * in. The steps share the Private object, so init must come before run, and so must
 * setViewProperties when colours are wanted. Grid rows count upwards and raster rows downwards, so
 * blocks are flipped on the way.
 */
#include "grid/export/GridExporterGDAL.h"

#include "geodesy/GdalRegistration.h"
#include "geodesy/export/StagedOutput.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/Partition.h"
#include "grid/PartitionIndex.h"
#include "grid/cells/Cell.h"
#include "grid/export/CellWindow.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/GridKmlOverlay.h"
#include "grid/export/SelectionPolygons.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/PartitionIteratorVirtual.h"
#include "grid/view/Renderer.h"
#include "grid/view/ViewProperties.h"
#include "math/CRSDef.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"
#include "view/colormaps/ColorMap.h"
#include "view/colormaps/ColorMapBuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cpl_minixml.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

namespace Tvl::Grid::Export {

namespace {

// A global cell index is the partition's index times Side plus the local index, for columns and
// rows alike.
constexpr int Side = Partition::CellsPerSide;

// Cells of one partition position inside the window, as local ranges, and where they land.
struct Block
{
    // The ranges are inclusive and start with right below left, so a default Block is empty and
    // has width 0.
    int32_t localLeft = 0;
    int32_t localRight = -1;
    int32_t localBottom = 0;
    int32_t localTop = -1;
    // Counted from the raster's upper left corner, so yOffset grows downwards while the local rows
    // above grow upwards.
    int xOffset = 0;
    int yOffset = 0;

    bool isEmpty() const { return localRight < localLeft || localTop < localBottom; }
    int width() const { return localRight - localLeft + 1; }
    int height() const { return localTop - localBottom + 1; }
};

// What GDAL's block cache may hold while the in-memory raster is copied to the disk.
constexpr GIntBig CopyCacheBytes = 64 * 1024 * 1024;

// The cache size is the process's: it stays bounded while any copy runs, and the size it had
// before the first is put back when the last one ends, whatever order they end in.
class BoundedBlockCache
{
public:
    BoundedBlockCache()
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        // The first copy alone saves the size. A second one starting meanwhile would otherwise
        // save the lowered value and later restore that. The min keeps a cache that is already
        // smaller as it is.
        if (state().copies++ == 0) {
            state().saved = GDALGetCacheMax64();
            GDALSetCacheMax64(std::min<GIntBig>(state().saved, CopyCacheBytes));
        }
    }
    ~BoundedBlockCache()
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        // Two overlapping copies take the count to 2; the first to end leaves 1 and changes
        // nothing, the last reaches 0 and restores.
        if (--state().copies == 0)
            GDALSetCacheMax64(state().saved);
    }
    BoundedBlockCache(const BoundedBlockCache &) = delete;
    BoundedBlockCache &operator=(const BoundedBlockCache &) = delete;

private:
    struct State
    {
        std::mutex mutex;
        int copies = 0;
        GIntBig saved = 0;
    };
    static State &state()
    {
        // A function static is created on first use, even when several threads arrive at once, and
        // gives all copies the same counter.
        static State shared;
        return shared;
    }
};

// The progress of a running save, passed to GDAL as its callback data.

struct CopyProgress
{
    // May be null, in which case the copy runs without reports and cannot be cancelled by the
    // user.
    Util::IProgress *progress;
    const GDALWrapper::StagedOutput *staging;
};

// Also stops a copy that the disk refused: it can no longer be moved in.
int CPL_STDCALL gdalProgress(double fraction, const char *, void *data)
{
    // GDAL calls this during CreateCopy and stops the copy when it gets FALSE.
    const auto *copy = static_cast<const CopyProgress *>(data);
    if (copy->staging->writeRefused()) {
        return FALSE;
    }
    if (copy->progress == nullptr) {
        return TRUE;
    }
    // setProgress returns true for a cancel, the opposite of what GDAL expects, so the result is
    // turned round. The added 0.5 rounds: a fraction of 0.296 is shown as 30.
    return copy->progress->setProgress(static_cast<int>(fraction * 100.0 + 0.5)) ? FALSE : TRUE;
}

// The bytes the raster's cells take uncompressed.
qint64 rawBytes(GDALDataset *raster)
{
    // The product is taken in 64 bits: 50000 x 50000 Float32 cells are 10,000,000,000 bytes, more
    // than an int holds. Band 1 can stand for all, as createMemDataset gives its bands one type.
    const int bands = raster->GetRasterCount();
    return bands == 0 ? 0
                      : qint64(raster->GetRasterXSize()) * raster->GetRasterYSize() * bands
            * GDALGetDataTypeSizeBytes(raster->GetRasterBand(1)->GetRasterDataType());
}

// A cell holds the no-data value at the band's own precision: a Float32 band keeps
// float(-9999.9), not the double the band was given.
bool isNoData(GDALRasterBand *band, double value)
{
    // has tells whether the band has a no-data value at all. NaN is tested on its own because it
    // equals nothing, itself included.
    int has = 0;
    const double noData = band->GetNoDataValue(&has);
    return std::isnan(value)
        || (has != 0
            && (value == noData
                || value == GDALAdjustValueToDataType(band->GetRasterDataType(), noData, nullptr, nullptr)));
}

// Whether the raster at path reads back cell for cell as source (a no-data cell as no-data, in
// the bands the format keeps, a format that keeps each band as a data set of its own, netCDF, by
// those); false with why (GDAL's message, or the first cell that differs).
bool readsBack(GDALDataset *source, const QString &path, QString *why)
{
    // The quiet handler keeps messages from being printed while the last error can still be read.
    // It must be popped again, so the function has a single exit.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
    std::vector<GDALDataset *> opened;
    std::vector<GDALRasterBand *> bands;
    if (GDALDataset *copy = GDALDataset::Open(QFile::encodeName(path).constData(), GDAL_OF_RASTER | GDAL_OF_READONLY)) {
        opened.push_back(copy);
        for (int b = 1; b <= copy->GetRasterCount(); ++b)
            bands.push_back(copy->GetRasterBand(b));
        // A container without bands of its own lists its parts as SUBDATASET_1_NAME,
        // SUBDATASET_2_NAME and so on; the loop ends at the first missing number. The list belongs
        // to copy, which stays open meanwhile.
        char **parts = copy->GetRasterCount() > 0 ? nullptr : copy->GetMetadata("SUBDATASETS");
        for (int n = 1; parts != nullptr; ++n) {
            const char *name = CSLFetchNameValue(parts, QByteArray("SUBDATASET_" + QByteArray::number(n) + "_NAME").constData());
            if (name == nullptr)
                break;
            GDALDataset *part = GDALDataset::Open(name, GDAL_OF_RASTER | GDAL_OF_READONLY);
            if (part == nullptr || part->GetRasterCount() == 0) {
                GDALClose(part);
                break;
            }
            opened.push_back(part);
            bands.push_back(part->GetRasterBand(1));
        }
    }
    const int width = source->GetRasterXSize();
    const int height = source->GetRasterYSize();
    bool whole = !bands.empty();
    std::vector<double> wanted(static_cast<size_t>(width));
    std::vector<double> got(static_cast<size_t>(width));
    // Only bands that both sides have are compared, since a format may keep fewer than the source
    // holds.
    const int count = std::min(source->GetRasterCount(), int(bands.size()));
    for (int b = 1; whole && b <= count; ++b) {
        GDALRasterBand *from = source->GetRasterBand(b);
        GDALRasterBand *back = bands[size_t(b - 1)];
        whole = back->GetXSize() == width && back->GetYSize() == height;
        for (int row = 0; whole && row < height; ++row) {
            // One row of each raster is read at a time, so the check needs two rows of memory and
            // not another full raster.
            whole = from->RasterIO(GF_Read, 0, row, width, 1, wanted.data(), width, 1, GDT_Float64, 0, 0, nullptr) == CE_None
                && back->RasterIO(GF_Read, 0, row, width, 1, got.data(), width, 1, GDT_Float64, 0, 0, nullptr) == CE_None;
            for (int column = 0; whole && column < width; ++column) {
                const double a = wanted[size_t(column)];
                const double z = got[size_t(column)];
                // Each value is tested against its own band's no-data value, because the format
                // may mark such cells with a different number.
                whole = a == z || (isNoData(from, a) && isNoData(back, z));
                if (!whole)
                    *why = QStringLiteral("band %1, row %2, column %3 reads back as %4, not %5")
                               .arg(b).arg(row).arg(column).arg(z).arg(a);
            }
        }
    }
    // GDAL can deliver values and still report an error on the way, so equal cells alone do not
    // pass.
    if (whole && CPLGetLastErrorType() >= CE_Failure)
        whole = false;
    // A differing cell has already filled why; GDAL's message or the general text serves the other
    // failures.
    if (!whole && why->isEmpty())
        *why = CPLGetLastErrorMsg()[0] != '\0' ? QString::fromUtf8(CPLGetLastErrorMsg())
                                               : QStringLiteral("what was written does not read back as the raster");
    for (GDALDataset *dataset : opened)
        GDALClose(dataset);
    CPLPopErrorHandler();
    return whole;
}

} // namespace

// The state behind one exporter. init and setViewProperties fill the settings, driver and colour
// parts, which stay for later runs; run sets the window, polygons, dataset and flags anew.
struct GridExporterGDAL::Private
{
    CellWindow window;
    Math::Rect2D extent;
    GridExportSettings settings;
    GDALDriver *memDriver = nullptr;
    ViewProperties viewProperties;
    View::ColorMapBuffer_Ptr colorTable;
    SelectionPolygons polygons;
    // Borrowed from the grid and set at the start of each run; it is not released here.
    LayerCells *reference = nullptr;
    QString errorText;
    QString suffix;
    // Whether the raster received a cell's value, and whether a run made no file only for
    // want of one (a driver that writes no raster without a valid value).
    bool anyCell = false;
    bool heldNoCells = false;
    // Owned: created by createMemDataset, released by closeDataset, null in between.
    GDALDataset *dataset = nullptr;
    // Work space for one block at a time. The write methods refill it before use, so the memory is
    // reused from block to block.
    std::vector<float> values;
    std::vector<GByte> bands[4];

    bool computeWindow(Grid &grid);
    bool createMemDataset(Grid &grid);
    Block partitionWindow(int32_t column, int32_t row) const;
    bool writeValueBlock(Grid &grid, const Partition *partition, int32_t column, int32_t row,
        const Block &block);
    bool writeColourBlock(Grid &grid, const Partition *partition, int32_t column, int32_t row,
        const Block &block);
    void renderBlockImage(Grid &grid, const Partition *partition, int32_t column, int32_t row,
        QImage &image);
    bool saveAs(Util::IProgress *progress);
    void closeDataset();
    QString stepText(int step) const;
};

GridExporterGDAL::GridExporterGDAL()
    : d(std::make_unique<Private>())
{
}

GridExporterGDAL::~GridExporterGDAL()
{
    d->closeDataset();
}

// Only the in-memory driver is looked up here. An unknown output driver is reported by saveAs.
int GridExporterGDAL::init(const GridExportSettings &settings, IPingDataProvider *)
{
    Tvl::GDALWrapper::registerGdalDrivers();
    d->settings = settings;
    d->memDriver = GetGDALDriverManager()->GetDriverByName("MEM");
    return d->memDriver != nullptr ? InitReady : InitFailed;
}

// The table is built for the attribute that is active at this moment, so activeAttribute must be
// set first. run refuses a colour export while there is no table.
void GridExporterGDAL::setViewProperties(const ViewProperties &properties, const View::ColorMap &map)
{
    d->viewProperties = properties;
    const AttributeColorMap &entry = properties.colorMaps.forAttribute(properties.activeAttribute);
    d->colorTable
        = map.createBuffer(entry.underflowColor, entry.overflowColor, entry.inverted, -1);
}

QString GridExporterGDAL::errorText() const
{
    return d->errorText;
}

bool GridExporterGDAL::heldNoCells() const
{
    return d->heldNoCells;
}

// Starts from a fixed list of wishes and returns those the driver publishes. An unknown driver, or
// one without a published list, gets no options.
QStringList GridExporterGDAL::creationOptions(const GridExportSettings &settings)
{
    QStringList options { QStringLiteral("TFW=YES"),
        QStringLiteral("DECIMAL_PRECISION=%1").arg(settings.DecimalPrecision),
        QStringLiteral("format=png") };
    if (settings.Format == QLatin1String("GTiff"))
        options << QStringLiteral("COMPRESS=PACKBITS") << QStringLiteral("BIGTIFF=IF_SAFER");
    options << QStringLiteral("STATISTICS=YES") << QStringLiteral("FORCETOPESTRING=YES");
    // A driver may know a name in a meaning of its own (netCDF's FORMAT is its file kind), so
    // each one gets only what its published list names with a value the list allows.
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName(settings.Format.toUtf8().constData());
    const char *published = driver == nullptr ? nullptr : driver->GetMetadataItem(GDAL_DMD_CREATIONOPTIONLIST);
    CPLXMLNode *list = published == nullptr ? nullptr : CPLParseXMLString(published);
    QStringList taken;
    for (const QString &option : options) {
        // The split is at the first '='; a further one would stay in the value.
        const QString name = option.section(QLatin1Char('='), 0, 0);
        const QString value = option.section(QLatin1Char('='), 1);
        for (const CPLXMLNode *entry = list == nullptr ? nullptr : list->psChild; entry != nullptr; entry = entry->psNext) {
            if (entry->eType != CXT_Element || std::strcmp(entry->pszValue, "Option") != 0
                || name.compare(QString::fromUtf8(CPLGetXMLValue(entry, "name", "")), Qt::CaseInsensitive) != 0)
                continue;
            bool listed = false;
            bool allowed = false;
            for (const CPLXMLNode *child = entry->psChild; child != nullptr; child = child->psNext) {
                if (child->eType != CXT_Element || std::strcmp(child->pszValue, "Value") != 0)
                    continue;
                listed = true;
                allowed = allowed || value.compare(QString::fromUtf8(CPLGetXMLValue(child, nullptr, "")), Qt::CaseInsensitive) == 0;
            }
            // COMPRESS=PACKBITS is taken when the driver's COMPRESS entry names no values, or has
            // PACKBITS among them. Names and values are compared without regard to case.
            if (!listed || allowed) {
                taken << option;
                break;
            }
        }
    }
    // The parsed tree belongs to this method, while the published text stays the driver's.
    CPLDestroyXMLNode(list);
    return taken;
}

// Without the project grid one earlier step is counted: steps 1 and 2 read "[Step 2/3]" and "[Step
// 3/3]", otherwise "[Step 1/2]" and "[Step 2/2]".
QString GridExporterGDAL::Private::stepText(int step) const
{
    const int count = settings.ExportProjectGrid ? 2 : 3;
    if (!settings.ExportProjectGrid) {
        ++step;
    }
    return QStringLiteral("[Step %1/%2]").arg(step).arg(count);
}

bool GridExporterGDAL::run(Grid &grid, const QList<Math::PolyLine3D> &polygons,
    const QString &suffix, Util::IProgress *progress)
{
    d->errorText.clear();
    d->anyCell = false;
    d->heldNoCells = false;
    if (d->memDriver == nullptr) {
        return false;
    }
    if (d->settings.ExportRGB && !d->colorTable) {
        d->errorText = QStringLiteral("No colour map for the colour raster");
        return false;
    }
    d->suffix = suffix;
    // Must precede createMemDataset, because the window is taken from the bounds of the polygons
    // when there are any.
    d->polygons = SelectionPolygons(polygons);
    if (!d->createMemDataset(grid)) {
        return false;
    }
    if (progress != nullptr) {
        progress->setText(QStringLiteral("Grid Export -  Collecting Cells ") + d->stepText(1));
        progress->setProgress(0);
    }
    // -1 stands for no second layer. With one, the export holds the difference from that layer
    // instead of the plain values.
    d->reference = d->settings.LayerID2 != -1 ? grid.layer(d->settings.LayerID2) : nullptr;

    bool cancelled = false;
    bool written = true;
    // The area ends at the centres of the outer cells. With origin 0, cell size 1 and columns 0 to
    // 9 the extent is 0 to 10 and the area 0.5 to 9.5; an edge at 10 would already belong to
    // column 10, perhaps in the next partition.
    const Math::Rect2D area(d->extent.left + grid.cellSize() / 2.0,
        d->extent.top - grid.cellSize() / 2.0, d->extent.right - grid.cellSize() / 2.0,
        d->extent.bottom + grid.cellSize() / 2.0);
    PartitionIteratorVirtual positions(grid, area, d->settings.LayerID);
    int lastPercent = -1;
    for (PartitionIteratorVirtual::Position p = positions.next(); !p.done; p = positions.next()) {
        const Block block = d->partitionWindow(p.column, p.row);
        if (!block.isEmpty()) {
            // A position without a partition is written too. A new in-memory raster holds zeros,
            // which would otherwise pass for values where no-data or background belongs.
            written = d->settings.ExportRGB
                ? d->writeColourBlock(grid, p.partition, p.column, p.row, block)
                : d->writeValueBlock(grid, p.partition, p.column, p.row, block);
            if (!written) {
                d->errorText = QString::fromUtf8(CPLGetLastErrorMsg());
                break;
            }
        }
        const int percent = positions.progress();
        // Progress is reported only when the percentage changes, so a cancel is noticed at the
        // next change and not at each block.
        if (progress != nullptr && percent != lastPercent) {
            lastPercent = percent;
            if (progress->setProgress(percent)) {
                cancelled = true;
                break;
            }
        }
    }

    bool result = false;
    // A cancelled or failed collection does not reach saveAs, so no output file is touched.
    if (!cancelled && written) {
        result = d->saveAs(progress);
    }
    d->closeDataset();
    return result && !cancelled;
}

// Clears the pointer after closing, so run and the destructor can both call it.
void GridExporterGDAL::Private::closeDataset()
{
    if (dataset != nullptr) {
        GDALClose(dataset);
        dataset = nullptr;
    }
}

bool GridExporterGDAL::Private::computeWindow(Grid &grid)
{
    if (!polygons.isEmpty()) {
        // The selection sets the window whether or not cells lie in it, so an area without
        // soundings still gets a raster, filled with no-data or background.
        window = CellWindow::ofBounds(grid, polygons.bounds());
        return true;
    }
    // The cells that hold soundings, so that a raster carries no border of empty partitions.
    window = CellWindow { std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() };
    const LayerCells *layer = grid.layer(settings.LayerID);
    if (layer == nullptr) {
        return false;
    }
    for (const auto &entry : layer->partitions()) {
        Partition &partition = *entry.second;
        if (!partition.hasStorage()) {
            continue;
        }
        for (int32_t position = 0; position < Partition::CellCount; ++position) {
            const std::shared_ptr<Cell> cell = partition.cell(position);
            if (!cell || cell->count() == 0) {
                continue;
            }
            // Positions run along a row first: position Side + 3 is column 3 of the second row.
            // Negative partitions work as well: column -1 with local column Side - 1 is global
            // column -1.
            const int32_t column = partition.column() * Side + position % Side;
            const int32_t row = partition.row() * Side + position / Side;
            window.firstColumn = std::min(window.firstColumn, column);
            window.lastColumn = std::max(window.lastColumn, column);
            window.firstRow = std::min(window.firstRow, row);
            window.lastRow = std::max(window.lastRow, row);
        }
    }
    // If no cell was counted, the first indices are still the largest int32 and the last the
    // smallest, which reads as an empty window.
    return !window.isEmpty();
}

bool GridExporterGDAL::Private::createMemDataset(Grid &grid)
{
    if (!grid.hasOrigin() || !computeWindow(grid)) {
        errorText = QStringLiteral("The grid layer has no cells to export");
        return false;
    }
    const double cellSize = grid.cellSize();
    const double originX = grid.cellGeometry().originX();
    const double originY = grid.cellGeometry().originY();
    // The extent runs along cell edges, not centres, hence the added 1. With origin 100, cell size
    // 2 and columns 3 to 5, left is 106 and right is 112, three cells wide.
    extent = Math::Rect2D(window.firstColumn * cellSize + originX,
        (window.lastRow + 1.0) * cellSize + originY, (window.lastColumn + 1.0) * cellSize + originX,
        window.firstRow * cellSize + originY);
    // GDAL takes sizes as int. A window from bounds can reach from -2^30 to 2^30, which is 2^31 +
    // 1 cells and just too many.
    if (window.width() > std::numeric_limits<int>::max()
        || window.height() > std::numeric_limits<int>::max()) {
        return false;
    }
    const int bandCount = settings.ExportRGB ? 4 : 1;
    // Cleared so that the error number read after a failed Create is from that call.
    CPLErrorReset();
    dataset = memDriver->Create("", static_cast<int>(window.width()),
        static_cast<int>(window.height()), bandCount, settings.ExportRGB ? GDT_Byte : GDT_Float32,
        nullptr);
    if (dataset == nullptr) {
        // The whole raster is held in memory; say so rather than let it read as a disk fault.
        if (CPLGetLastErrorNo() == CPLE_OutOfMemory) {
            // Counted in double to avoid overflow. A value raster of 20000 x 20000 cells at 4
            // bytes each is about 1525.9 MiB and is reported as 1526.
            const double mebibytes = double(window.width()) * double(window.height()) * bandCount
                * (settings.ExportRGB ? 1.0 : 4.0) / (1024.0 * 1024.0);
            errorText = QStringLiteral("Not enough memory for a raster of %1 x %2 cells (%3 MiB): export in smaller areas")
                            .arg(window.width())
                            .arg(window.height())
                            .arg(std::ceil(mebibytes), 0, 'f', 0);
        }
        return false;
    }
    // GDAL's order is left edge, cell width, rotation, top edge, rotation, cell height. The height
    // is negative because raster row 0 is the northern one.
    double transform[6] = { extent.left, cellSize, 0.0, extent.top, 0.0, -cellSize };
    dataset->SetGeoTransform(transform);
    if (!settings.ExportRGB) {
        dataset->GetRasterBand(1)->SetNoDataValue(settings.NoDataValue);
    }
    if (settings.OutputCRS.kind != Math::CRSDef::KindNone) {
        OGRSpatialReference srs;
        // Puts x, easting or longitude, first, as in the transform above, for systems too whose
        // definition names latitude first.
        srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        const QString definition = QString::fromStdWString(settings.OutputCRS.definition);
        OGRErr err = OGRERR_FAILURE;
        if (settings.OutputCRS.kind == Math::CRSDef::KindEpsg) {
            err = srs.importFromEPSG(definition.toInt());
        } else {
            err = srs.SetFromUserInput(definition.toUtf8().constData());
        }
        char *wkt = nullptr;
        // A definition that cannot be read leaves the raster without a projection, and the export
        // goes on.
        if (err == OGRERR_NONE && srs.exportToWkt(&wkt) == OGRERR_NONE) {
            dataset->SetProjection(wkt);
        }
        CPLFree(wkt);
    }
    return true;
}

// Cuts the partition's square with the window. If Side were 100 and the window held columns 150 to
// 420, partition column 1 would give local columns 50 to 99 at xOffset 0, and partition column 2
// local columns 0 to 99 at xOffset 50.
Block GridExporterGDAL::Private::partitionWindow(int32_t column, int32_t row) const
{
    Block block;
    // The products are taken in 64 bits, so a far partition cannot overflow before it is limited
    // to the window.
    const int64_t left = std::max<int64_t>(int64_t(column) * Side, window.firstColumn);
    const int64_t right = std::min<int64_t>(int64_t(column) * Side + Side - 1, window.lastColumn);
    const int64_t bottom = std::max<int64_t>(int64_t(row) * Side, window.firstRow);
    const int64_t top = std::min<int64_t>(int64_t(row) * Side + Side - 1, window.lastRow);
    if (right < left || top < bottom) {
        return block;
    }
    block.localLeft = static_cast<int32_t>(left - int64_t(column) * Side);
    block.localRight = static_cast<int32_t>(right - int64_t(column) * Side);
    block.localBottom = static_cast<int32_t>(bottom - int64_t(row) * Side);
    block.localTop = static_cast<int32_t>(top - int64_t(row) * Side);
    block.xOffset = static_cast<int>(left - window.firstColumn);
    // Measured down from the window's top row: with lastRow 420 and a block whose top row is 399,
    // the block starts at raster row 21.
    block.yOffset = static_cast<int>(window.lastRow - top);
    return block;
}

bool GridExporterGDAL::Private::writeValueBlock(
    Grid &grid, const Partition *partition, int32_t column, int32_t row, const Block &block)
{
    const float noData = static_cast<float>(settings.NoDataValue);
    // The block starts as no-data throughout; the loop overwrites just those cells that pass all
    // tests, so each continue below leaves no-data behind.
    values.assign(size_t(block.width()) * size_t(block.height()), noData);
    Partition *cells = const_cast<Partition *>(partition);
    Partition *referenceCells = reference != nullptr ? reference->findPartition(column, row) : nullptr;
    // A difference needs both layers. If the reference partition is missing or has no storage, the
    // whole block stays no-data.
    const bool haveCells = cells != nullptr && cells->hasStorage()
        && (reference == nullptr || (referenceCells != nullptr && referenceCells->hasStorage()));
    if (haveCells) {
        for (int i = 0; i < block.height(); ++i) {
            // i counts raster rows from the top and local rows count from the bottom, so the walk
            // starts at localTop and goes down.
            const int32_t localRow = block.localTop - i;
            for (int j = 0; j < block.width(); ++j) {
                const int32_t localColumn = block.localLeft + j;
                const int32_t position = localRow * Side + localColumn;
                const std::shared_ptr<Cell> cell = cells->cell(position);
                if (!cell || cell->count() == 0) {
                    continue;
                }
                const Math::Point3D centre = grid.cellCentre(
                    column * Side + localColumn, row * Side + localRow);
                // The cell's centre decides. The window is the bounding rectangle of the polygons,
                // so it can hold cells outside them.
                if (!polygons.contains(centre.x, centre.y)) {
                    continue;
                }
                double value = cellAttributeValue(*cell, settings.Attribute);
                if (referenceCells != nullptr) {
                    const std::shared_ptr<Cell> referenceCell = referenceCells->cell(position);
                    if (!referenceCell || referenceCell->count() == 0) {
                        continue;
                    }
                    // The reference gives its mean whatever attribute is exported. The multiplier
                    // comes after the subtraction: 12.5 against a mean of 12.0 with multiplier 100
                    // is stored as 50.
                    value -= referenceCell->mean();
                }
                values[size_t(i) * size_t(block.width()) + size_t(j)]
                    = static_cast<float>(value * settings.Multiplier);
                anyCell = true;
            }
        }
    }
    return dataset->GetRasterBand(1)->RasterIO(GF_Write, block.xOffset, block.yOffset,
               block.width(), block.height(), values.data(), block.width(), block.height(),
               GDT_Float32, 0, 0, nullptr)
        == CE_None;
}

// Draws the whole partition, even if the block needs a part of it; writeColourBlock picks out the
// pixels.
void GridExporterGDAL::Private::renderBlockImage(
    Grid &grid, const Partition *partition, int32_t column, int32_t row, QImage &image)
{
    if (partition == nullptr || !partition->hasStorage()) {
        image.fill(settings.BackgroundColor);
        return;
    }
    auto neighbourhood = [&](const LayerCells &layer) {
        Renderer::Neighbourhood n {};
        // Rows go from upper to lower and columns from left to right, so index 0 is the upper left
        // neighbour and index 4 the partition itself.
        const int dr[3] = { 1, 0, -1 };
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) {
                n[size_t(i * 3 + k)] = layer.findPartition(column + k - 1, row + dr[i]);
            }
        }
        return n;
    };
    Renderer renderer(grid.cellSize(), viewProperties, colorTable, settings.Multiplier);
    const LayerCells *layer = grid.layer(settings.LayerID);
    const Renderer::Neighbourhood own = neighbourhood(*layer);
    if (reference == nullptr) {
        renderer.renderPartition(own, image, settings.BackgroundColor);
        return;
    }
    const Renderer::Neighbourhood other = neighbourhood(*reference);
    // Without a reference partition at this position there is nothing to subtract, so the image is
    // plain background.
    if (other[4] == nullptr) {
        image.fill(settings.BackgroundColor);
        return;
    }
    renderer.renderDifference(own, other, image, settings.BackgroundColor);
}

bool GridExporterGDAL::Private::writeColourBlock(
    Grid &grid, const Partition *partition, int32_t column, int32_t row, const Block &block)
{
    // One pixel for each cell of the partition.
    QImage image(Side, Side, QImage::Format_ARGB32);
    renderBlockImage(grid, partition, column, row, image);
    const bool haveCells = partition != nullptr && partition->hasStorage();
    const size_t size = size_t(block.width()) * size_t(block.height());
    for (auto &band : bands) {
        band.assign(size, 0);
    }
    const QRgb background = settings.BackgroundColor.rgba();
    for (int i = 0; i < block.height(); ++i) {
        const int32_t localRow = block.localTop - i;
        for (int j = 0; j < block.width(); ++j) {
            const int32_t localColumn = block.localLeft + j;
            // Cells outside the polygons and positions without storage keep the background colour.
            QRgb pixel = background;
            if (haveCells) {
                const Math::Point3D centre
                    = grid.cellCentre(column * Side + localColumn, row * Side + localRow);
                if (polygons.contains(centre.x, centre.y)) {
                    pixel = image.pixel(localColumn, Side - 1 - localRow);
                    const std::shared_ptr<Cell> cell
                        = const_cast<Partition *>(partition)->cell(localRow * Side + localColumn);
                    // This only notes that a sounding was met; a cell without one still takes the
                    // pixel the renderer drew.
                    anyCell = anyCell || (cell && cell->count() > 0);
                }
            }
            const size_t at = size_t(i) * size_t(block.width()) + size_t(j);
            bands[0][at] = GByte(qRed(pixel));
            bands[1][at] = GByte(qGreen(pixel));
            bands[2][at] = GByte(qBlue(pixel));
            bands[3][at] = GByte(qAlpha(pixel));
        }
    }
    for (int b = 0; b < 4; ++b) {
        // GDAL counts bands from 1, so red, green, blue and alpha become bands 1 to 4.
        if (dataset->GetRasterBand(b + 1)->RasterIO(GF_Write, block.xOffset, block.yOffset,
                block.width(), block.height(), bands[b].data(), block.width(), block.height(),
                GDT_Byte, 0, 0, nullptr)
            != CE_None) {
            return false;
        }
    }
    return true;
}

// Works in stages: copy into the staging place, check the copy, add the KML overlay, move
// everything in. A failure at one stage skips those after it and sets errorText.
bool GridExporterGDAL::Private::saveAs(Util::IProgress *progress)
{
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName(settings.Format.toUtf8().constData());
    if (driver == nullptr) {
        errorText = QStringLiteral("Unknown Driver Name:") + settings.Format;
        return false;
    }
    char **options = nullptr;
    // CSLAddString may move the list, so its result has to be kept. The list is freed at the end,
    // after both copy attempts.
    for (const QString &option : GridExporterGDAL::creationOptions(settings))
        options = CSLAddString(options, option.toUtf8().constData());

    const QString output = settings.outputFileName(suffix);
    const QFileInfo info(output);
    if (progress != nullptr) {
        progress->setText(QStringLiteral("Grid Export ") + info.fileName()
            + QStringLiteral(" - Writing to Disk ") + stepText(2));
        progress->setProgress(0);
    }
    // The copy and the side files GDAL writes beside it are moved in only when complete, so a
    // failed or cancelled save leaves the files of an earlier export as they were.
    GDALWrapper::StagedOutput staging(output);
    // The copy passes through GDAL's block cache (a share of the machine's memory), which would
    // hold a large raster whole a second time; bounded while it runs, the in-memory dataset
    // stays the only full-size copy.
    const BoundedBlockCache boundedCache;
    bool made = false;
    if (!staging.isValid()) {
        errorText = staging.errorString();
    } else {
        CPLErrorReset();
        CopyProgress copyProgress { progress, &staging };
        // FALSE allows the driver to adapt what its format cannot hold exactly instead of refusing
        // the raster.
        GDALDataset *copy = driver->CreateCopy(staging.path().toUtf8().constData(), dataset, FALSE,
            options, gdalProgress, &copyProgress);
        bool ownFiles = false;
        // The second attempt gives the driver the staging folder as its target. It is made only if
        // the first left nothing behind and was not cancelled, and the reset lets the errors read
        // later be its own.
        if (copy == nullptr && staging.madeNothing() && CPLGetLastErrorNo() != CPLE_UserInterrupt) {
            ownFiles = true;
            CPLErrorReset();
            copy = driver->CreateCopy(staging.folderPath().toUtf8().constData(), dataset, FALSE,
                options, gdalProgress, &copyProgress);
        }
        if (copy != nullptr) {
            // Closing writes out what is still cached, so it must come before the error state is
            // read and before anything is moved.
            GDALClose(copy);
            // Drivers may report a failed write only at close.
            made = CPLGetLastErrorType() < CE_Failure;
        }
        // A library writing its files itself drops a write the disk refused without a word:
        // what it wrote must read back as the raster before it replaces an earlier export.
        QString shortFile;
        bool readBackRefused = false;
        // Read back only after the second attempt. The staging folder is opened as the data set,
        // because it was the name given to the driver.
        if (made && ownFiles && !staging.writeRefused() && !readsBack(dataset, staging.folderPath(), &shortFile)) {
            made = false;
            readBackRefused = true;
            // Raised as a GDAL error so that the failure branch below finds its text like that of
            // a failed copy.
            CPLError(CE_Failure, CPLE_FileIO, "%s", shortFile.toUtf8().constData());
        }
        if (staging.writeRefused()) {
            // The disk's reason, not the stop it caused.
            made = staging.moveIn(&errorText);
        } else if (!made) {
            errorText = QString::fromUtf8(CPLGetLastErrorMsg());
            // Nor may it say that the disk was full: a failure of its files on a disk without
            // room for the raster, or one that left files on a disk with no page left, is
            // told with the disk's reason (not one of a format the driver cannot write).
            const bool ofFiles = CPLGetLastErrorNo() == CPLE_FileIO || CPLGetLastErrorNo() == CPLE_OpenFailed;
            // A file that does not read back is still there: the disk was full only where
            // it still is, whatever room the raster would take.
            const QString reason = !ownFiles ? QString()
                : readBackRefused            ? staging.noRoomReason()
                : ofFiles                    ? staging.noRoomReason(rawBytes(dataset))
                : !staging.madeNothing()     ? staging.noRoomReason()
                                             : QString();
            // The reason leads and GDAL's text follows in brackets; a reason that text already
            // contains is not repeated.
            if (!reason.isEmpty() && !errorText.contains(reason))
                errorText = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(output), reason)
                    + (errorText.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(errorText));
            // A driver that writes no raster without a valid value (statistics, packing) refused
            // no file where the area holds no cell.
            heldNoCells = !anyCell && reason.isEmpty() && !readBackRefused && !ofFiles
                && CPLGetLastErrorNo() != CPLE_UserInterrupt;
        } else {
            // The overlay is moved in with the raster, so that the folder holds the earlier
            // export's set or this one's whole: a refused overlay fails the export.
            const GridKmlOverlay overlay(settings);
            QString refused;
            // A false result with an empty refused text does not count as a failure, and the
            // raster is moved in without an overlay.
            if (settings.ExportKML && !overlay.writeBeside(staging.folderPath(), suffix, extent, &refused)
                && !refused.isEmpty()) {
                made = false;
                errorText = QStringLiteral("The KML file %1 could not be written: %2")
                                .arg(QDir::toNativeSeparators(overlay.overlayPath(suffix)), refused);
            } else {
                // Until this call the new raster lies in the staging place alone. Moving in can
                // fail too, and then gives its own text.
                made = staging.moveIn(&errorText);
            }
        }
    }
    CSLDestroy(options);
    return made;
}

} // namespace Tvl::Grid::Export
