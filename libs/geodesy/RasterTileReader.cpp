#include "geodesy/RasterTileReader.h"

#include "geodesy/GdalDatasetPtr.h"
#include "geodesy/GeodesyLog.h"
#include "geodesy/GeodeticReader.h"
#include "geodesy/RasterBandRead.h"

#include <gdal_priv.h>

#include <QRgb>

#include <algorithm>

namespace Tvl {
namespace GDALWrapper {

namespace {

// Tiles along one side: all full but the last.
int tileCount(int pixels, int tileSize)
{
    return (pixels + tileSize - 1) / tileSize;
}

int tileExtent(int index, int count, int pixels, int tileSize)
{
    return index + 1 < count ? tileSize : pixels - (count - 1) * tileSize;
}

void copyBlueIntoGreenAndRed(QImage &image)
{
    for (int row = 0; row < image.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col) {
            const int grey = qBlue(line[col]);
            line[col] = qRgba(grey, grey, grey, qAlpha(line[col]));
        }
    }
}

// A value the table does not hold becomes transparent black.
void expandPalette(QImage &image, const GDALColorTable &table)
{
    const int entries = table.GetColorEntryCount();
    for (int row = 0; row < image.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int col = 0; col < image.width(); ++col) {
            const int value = qBlue(line[col]);
            const GDALColorEntry *entry = value < entries ? table.GetColorEntry(value) : nullptr;
            line[col] = entry == nullptr ? qRgba(0, 0, 0, 0)
                                         : qRgba(entry->c1, entry->c2, entry->c3, entry->c4);
        }
    }
}

} // namespace

RasterTileReader::RasterTileReader(const QString &path)
    : m_path(path)
{ }

Util::TileCollection RasterTileReader::load(int tileSize)
{
    m_tileSize = tileSize;
    m_projection.clear();
    Util::TileCollection collection;
    if (tileSize < 1) {
        qCDebug(lcGeodesy) << "Tile size below one pixel:" << tileSize;
        return collection;
    }

    QString error;
    const GdalDatasetPtr dataset = openGdalReadOnly(m_path, &error);
    if (!dataset) {
        qCDebug(lcGeodesy).noquote() << error;
        return collection;
    }

    const GeodeticReader reader(dataset.get());
    if (!reader.isOk()) {
        qCDebug(lcGeodesy, "File contains no geotags");
        return collection;
    }
    m_projection = reader.projection();
    createTiles(collection, dataset.get(), reader);
    return collection;
}

int RasterTileReader::createTiles(
    Util::TileCollection &collection, GDALDataset *dataset, const GeodeticReader &reader)
{
    const int width = dataset->GetRasterXSize();
    const int height = dataset->GetRasterYSize();
    const int columns = tileCount(width, m_tileSize);
    const int rows = tileCount(height, m_tileSize);
    int failed = 0;
    for (int row = 0; row < rows; ++row) {
        const int tileHeight = tileExtent(row, rows, height, m_tileSize);
        for (int col = 0; col < columns; ++col) {
            const int tileWidth = tileExtent(col, columns, width, m_tileSize);
            auto tile = std::make_shared<Util::Tile>(col, row, 0, Math::Rect2D());
            tile->viewPort.setOrientedArea(reader.blockFootprint(
                col * double(m_tileSize), row * double(m_tileSize), tileWidth, tileHeight));
            tile->createImage(tileWidth, tileHeight);
            tile->image.fill(0xFFFFFFFFu);
            if (readTilePixels(*tile, dataset))
                collection.putTile(tile);
            else
                ++failed;
        }
    }
    return failed;
}

bool RasterTileReader::readTilePixels(Util::Tile &tile, GDALDataset *dataset) const
{
    const QRect window(
        tile.x * m_tileSize, tile.y * m_tileSize, tile.image.width(), tile.image.height());
    const int bands = std::min(dataset->GetRasterCount(), 4);
    int failures = 0;
    bool grey = false;
    const GDALColorTable *palette = nullptr;
    for (int index = 1; index <= bands; ++index) {
        GDALRasterBand *band = dataset->GetRasterBand(index);
        ImageChannel channel = ImageChannel::Blue;
        const GDALColorInterp interpretation = band->GetColorInterpretation();
        if (interpretation == GCI_GrayIndex) {
            grey = true;
        } else if (interpretation == GCI_PaletteIndex) {
            if (band->GetColorTable() == nullptr)
                continue;
            palette = band->GetColorTable();
        } else if (!colourChannelOf(band, channel)) {
            continue;
        }
        QString error;
        if (!readBandIntoImage(band, window, tile.image, channel, error)) {
            qCDebug(lcGeodesy).noquote() << error;
            ++failures;
        }
    }
    if (grey)
        copyBlueIntoGreenAndRed(tile.image);
    if (palette != nullptr)
        expandPalette(tile.image, *palette);
    return failures == 0;
}

} // namespace GDALWrapper
} // namespace Tvl
