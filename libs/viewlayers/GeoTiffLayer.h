#pragma once

#include "geodesy/TileCollection.h"
#include "geodesy/TileLevelSet.h"
#include "viewlayers/TileLayer.h"

#include <QColor>
#include <QFutureWatcher>
#include <QString>

namespace Tvl::ViewLayers {

// One georeferenced raster file as a map background. The file is read and cut into tiles on
// the thread pool; a mask colour can be made transparent, an opacity applied, and the
// tiles' footprints are reprojected into the view's coordinate system unless told not to.
class GeoTiffLayer : public TileLayer
{
    Q_OBJECT

public:
    static constexpr int TileSize = 2000;

    explicit GeoTiffLayer(QObject *parent = nullptr);
    ~GeoTiffLayer() override;

    // Starts a background read unless nothing changed and tiles are there; true when started.
    bool load(const QString &fileName, const QColor &maskColor, bool useMaskColor,
        bool ignoreFileCrs, int opacity, bool force);

    void setCrs(const Math::CRSDef &crs) override;
    // Waits for a running read; false when the progress reporter cancelled.
    bool render(const Util::ViewPortInfo &viewPort, QPainter *painter,
        Util::IProgress *progress) override;
    void refresh() override;
    void clear() override { }
    int32_t paintPass() const override { return 1; }
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    bool isLoading() const { return m_loading; }
    const Util::TileLevelSet &tileLevels() const { return m_tileLevels; }

    // The worker's part: the file's tiles with mask and opacity applied, in the file's CRS.
    static Util::TileCollection readTiles(
        const QString &fileName, QColor maskColor, bool useMaskColor, int opacity);

private:
    void onReadFinished();
    void takeTiles(QFutureWatcher<Util::TileCollection> *watcher);

    Util::TileLevelSet m_tileLevels;
    int m_opacity = 100;
    bool m_useMaskColor = true;
    QColor m_maskColor = Qt::white;
    bool m_ignoreFileCrs = false;
    QString m_fileName;
    double m_fileTime = 0.0;
    bool m_loading = false;
    // The newest read; a render that finds it done takes it without waiting for its signal.
    QFutureWatcher<Util::TileCollection> *m_pendingRead = nullptr;
};

} // namespace Tvl::ViewLayers
