#pragma once

#include "geodesy/Tile.h"
#include "math/IGeoTransform.h"
#include "util/ViewPortInfo.h"
#include "viewlayers/enc/EncDisplaySettings.h"
#include "viewlayers/enc/LookupTables.h"
#include "viewlayers/enc/S57Cell.h"

#include <QObject>
#include <QTimer>

#include <map>
#include <vector>

Q_DECLARE_METATYPE(std::vector<Tvl::Util::Tile_Ptr>)

namespace Tvl::Enc {

class S57CellManager;

// Turns a view of the map into chart tiles: one background render job per cell in the
// (enlarged) view, started on a 200 ms timer so that quick requests collapse, each tile
// handed back in the GUI thread.
class RenderManager : public QObject
{
    Q_OBJECT

public:
    struct sInput
    {
        EncDisplaySettings settings;
        Util::ViewPortInfo viewPort;
        double displayScale = 0.0;
        S57Cell_Ptr cell;
        Math::IGeoTransform_Ptr geoTransform;
        LookupTables_Ptr tables;
        // Taken in the GUI thread, so the worker does not read the cell's cache.
        Math::Rect2D viewBounds;
    };

    // cells: the process-wide manager when none is given.
    RenderManager(const QString &presentationFolder, double dotsPerMetre, QObject *parent = nullptr,
        S57CellManager *cells = nullptr);
    ~RenderManager() override;

    // The indexes of the cells in the view; empty without a transform or a screen.
    std::vector<int> requestTiles(const EncDisplaySettings &settings, const Util::ViewPortInfo &viewPort, double displayScale);
    Math::Rect2D catalogBounds() const;

    S57CellManager *cellManager() const { return m_cells; }
    const LookupTables_Ptr &lookupTables() const { return m_tables; }
    int pendingJobs() const { return static_cast<int>(m_jobs.size()); }

    // WGS 84 longitude/latitude to the view's system.
    Math::IGeoTransform_Ptr geoTransform;
    int areaFactor = 2;

signals:
    void tilesReady(std::vector<Tvl::Util::Tile_Ptr> tiles);

private slots:
    void onTimer();
    void onTileRendered();
    void onCellLoaded(const QString &fileName, int index, const Tvl::Math::Rect2D &bounds);

private:
    struct Job
    {
        sInput input;
        int refreshCount = 0;
        bool started = false;
    };

    void renderCell(const S57Cell_Ptr &cell, const EncDisplaySettings &settings,
        const Util::ViewPortInfo &viewPort, double displayScale);
    void queueJob(const sInput &input);
    void jobFinished(int index);
    static Util::Tile_Ptr renderJob(sInput input);
    Math::Rect2D viewRectToGeo(const Math::Rect2D &rect) const;
    Math::Rect2D geoRectToView(const Math::Rect2D &rect) const;

    S57CellManager *m_cells = nullptr;
    LookupTables_Ptr m_tables;
    EncDisplaySettings m_lastSettings;
    double m_lastScale = 0.0;
    Util::ViewPortInfo m_lastViewPort;
    Util::ViewPortInfo m_enlargedViewPort;
    std::map<int, Job> m_jobs;
    QTimer m_timer;
};

} // namespace Tvl::Enc
