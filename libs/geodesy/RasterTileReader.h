#pragma once

#include "geodesy/TileCollection.h"

#include <QString>

class GDALDataset;

namespace Tvl {
namespace GDALWrapper {

class GeodeticReader;

// Cuts a georeferenced raster into square 32-bit ARGB tiles, each with the ground it covers,
// for the background-image layer. One reader per file; no shared state, so a worker may run
// it.
class RasterTileReader
{
public:
    explicit RasterTileReader(const QString &path);

    // Empty when the file cannot be opened, has no georeference or the size is below 1.
    Util::TileCollection load(int tileSize);
    // The projection text (WKT) of the last load; empty when it failed.
    QString projection() const { return m_projection; }

private:
    // The number of tiles that could not be read.
    int createTiles(
        Util::TileCollection &collection, GDALDataset *dataset, const GeodeticReader &reader);
    bool readTilePixels(Util::Tile &tile, GDALDataset *dataset) const;

    int m_tileSize = 0;
    QString m_path;
    QString m_projection;
};

} // namespace GDALWrapper
} // namespace Tvl
