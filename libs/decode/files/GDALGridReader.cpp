/*
 * Reads a raster grid through GDAL and hands it out as pings, each built from one stretch of one
 * row of the first band. Opening loads the size, the georeference and the bands, and splits the
 * row width once into chunks used for every row. Each successful read then turns the current
 * chunk's valid cells into beams at world positions and steps to the next chunk, moving to the
 * next row after the last one. The row and chunk position is shared with the progress figure and
 * starts over on open.
 */
#include "decode/files/GDALGridReader.h"

#include "data/results/PingResult.h"
#include "geodesy/GdalErrorScope.h"
#include "geodesy/GdalRegistration.h"

#include <gdal.h>

#include <QDebug>
#include <QFile>

#include <array>
#include <cmath>

namespace Tvl::Decode {

namespace {

constexpr int maxChunkWidth = 256;
constexpr int smallestLastChunk = 64;

void closeDataset(GDALDatasetH dataset)
{
    if (dataset)
        GDALClose(dataset);
}

} // namespace

struct GDALGridReader::Dataset
{
    std::unique_ptr<void, decltype(&closeDataset)> handle { nullptr, &closeDataset };
    std::vector<GDALRasterBandH> bands;
    // Until a georeference is read, world positions equal cell positions: x is the column, y the
    // row.
    std::array<double, 6> geoTransform { 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 };

    // World position of a cell position (column, row) through the affine georeference.
    void world(double column, double row, double &x, double &y) const
    {
        const auto &g = geoTransform;
        x = g[0] + column * g[1] + row * g[2];
        y = g[3] + column * g[4] + row * g[5];
    }
};

GDALGridReader::GDALGridReader() = default;

GDALGridReader::GDALGridReader(const Math::CRSDef &crs)
    : m_crs(crs)
{ }

GDALGridReader::~GDALGridReader()
{
    close();
}

// Divides the width by growing whole numbers until a piece fits the maximum, then lays such pieces
// side by side. A small rest joins the last piece, which may then exceed the maximum: 513 gives
// 256 and 257. A width of 0 gives no chunks.
std::vector<int> GDALGridReader::chunkWidths(int width)
{
    std::vector<int> widths;
    int a = width;
    int k = 1;
    while (a > maxChunkWidth) {
        ++k;
        a = width / k;
    }
    int b = width;
    while (b > 0 && a > 0) {
        if (b >= a)
            widths.push_back(a);
        else if (b <= smallestLastChunk && !widths.empty())
            widths.back() += b;
        else
            widths.push_back(b);
        b = std::max(b - a, 0);
    }
    return widths;
}

bool GDALGridReader::open(const QString &path)
{
    // Closing first means a failed open leaves no earlier grid readable.
    close();
    m_row = 0;
    m_chunk = 0;
    m_pingCounter = 0;
    m_chunkWidths.clear();

    Tvl::GDALWrapper::registerGdalDrivers();
    GDALWrapper::GdalErrorScope quiet;
    GDALDatasetH handle = GDALOpenEx(
        path.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!handle)
        return false;
    auto dataset = std::make_unique<Dataset>();
    dataset->handle.reset(handle);
    m_width = GDALGetRasterXSize(handle);
    m_height = GDALGetRasterYSize(handle);
    if (GDALGetGeoTransform(handle, dataset->geoTransform.data()) != CE_None)
        dataset->geoTransform = { 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 };
    const int count = GDALGetRasterCount(handle);
    // GDAL counts bands from 1.
    for (int i = 1; i <= count; ++i)
        dataset->bands.push_back(GDALGetRasterBand(handle, i));
    m_chunkWidths = chunkWidths(m_width);
    m_dataset = std::move(dataset);
    return !m_dataset->bands.empty();
}

void GDALGridReader::close()
{
    m_dataset.reset();
}

int GDALGridReader::formatNumber() const
{
    return 1;
}

bool GDALGridReader::isOpen() const
{
    return m_dataset != nullptr;
}

bool GDALGridReader::readNextPing(Data::PingResult &ping)
{
    // Rows running out is the normal end of the grid.
    if (!m_dataset || m_row >= m_height || m_dataset->bands.empty() || m_chunkWidths.empty())
        return false;
    const int cells = m_chunkWidths[size_t(m_chunk)];
    int column = 0;
    for (int i = 0; i < m_chunk; ++i)
        column += m_chunkWidths[size_t(i)];

    GDALRasterBandH band = m_dataset->bands.front();
    m_rowBuffer.resize(size_t(cells));
    GDALWrapper::GdalErrorScope errors;
    // Complex bands arrive as their real part.
    if (GDALRasterIO(
            band, GF_Read, column, m_row, cells, 1, m_rowBuffer.data(), cells, 1, GDT_Float64, 0, 0)
        != CE_None) {
        qDebug() << "Grid row could not be read:" << errors.lastError();
        return false;
    }

    // GDAL returns a number even when the band defines no no-data value, so the flag decides
    // whether it counts.
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    ping.clear();
    ping.pingNumber = qint32(++m_pingCounter);
    // The column advances for skipped cells too, so later beams keep their true place, while beam
    // numbers count only kept cells.
    for (int i = 0; i < cells; ++i, ++column) {
        const double value = m_rowBuffer[size_t(i)];
        // A NaN never equals the no-data value, and is no sounding either.
        if (std::isnan(value) || (hasNoData && value == noData))
            continue;
        Data::PingBeam beam;
        beam.beamNumber = qint32(ping.beams.size() + 1);
        // Half a cell is added to reach the cell's centre, as whole positions are its corner.
        m_dataset->world(column + 0.5, m_row + 0.5, beam.easting, beam.northing);
        beam.height = value;
        ping.beams.push_back(beam);
    }
    // The middle is taken among the kept beams: of 5, the one at index 2. A chunk without valid
    // cells still returns true, with no beams, so reading goes on past holes.
    if (!ping.beams.empty()) {
        const Data::PingBeam &middle = ping.beams[ping.beams.size() / 2];
        ping.tdEasting = middle.easting;
        ping.tdNorthing = middle.northing;
        ping.tdHeight = 0.0;
        ping.updateBeamsFromHeader();
        ping.computeBeamAngles(false);
    }

    if (++m_chunk >= int(m_chunkWidths.size())) {
        ++m_row;
        m_chunk = 0;
    }
    return true;
}

int GDALGridReader::progressPercent() const
{
    if (!m_dataset || m_height <= 0 || m_chunkWidths.empty())
        return 0;
    // The chunks done count as a fraction of the row: row 50 of 200 with 2 of 4 chunks read is
    // 50.5, giving 25 percent.
    const double done = double(m_chunk) / double(m_chunkWidths.size()) + m_row;
    return int(done * 100.0 / m_height);
}

} // namespace Tvl::Decode
