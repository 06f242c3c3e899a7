#pragma once

#include "math/IGeoTransform.h"
#include "math/Rect2D.h"
#include "viewlayers/enc/EncDisplaySettings.h"
#include "viewlayers/enc/LookupTables.h"
#include "viewlayers/enc/S52TextStyle.h"
#include "viewlayers/enc/S57Cell.h"

#include <QPainter>
#include <QStringList>

namespace Tvl::Util {
class Tile;
}

namespace Tvl::Enc {

// Draws one loaded cell into one tile with a fixed selection of the S-52 rules: depth areas,
// land, coast and other line classes in fixed styles, soundings, point symbols and lights.
// One per rendering, on the rendering's thread.
class S57Portrayal
{
public:
    S57Portrayal(Math::IGeoTransform_Ptr transform, LookupTables_Ptr tables,
        const EncDisplaySettings &settings, double displayScale, double pixelsPerMetre);

    // rotation: 360 minus the view's heading, in degrees.
    void renderCell(Util::Tile &tile, const S57Cell &cell, double rotation);

    Math::Rect2D geographicBounds(const Math::Rect2D &viewRect) const;
    void drawSymbol(const S52Symbol &symbol, const QPointF &position, QPainter &painter, double angle) const;

    // The S-52 sounding procedure's symbol names for a depth in metres.
    static QStringList soundingSymbols(const S57Feature &sounding, double safetyDepth);
    // The colour token of a depth area by its DRVAL1.
    static QString depthAreaToken(const S57Feature &area, const EncDisplaySettings &settings);
    // The flare symbol of a light; empty for a sector light and for a major light (a ring).
    static QString lightSymbol(const S57Feature &light, bool &ring);
    static QString lightColourToken(const S57Feature &light);

    void drawNoData(const S57Cell &cell, QPainter &painter);
    void drawDepthAreas(const S57Cell &cell, QPainter &painter);
    void drawLandAreas(const S57Cell &cell, QPainter &painter);
    void drawCoastlines(const S57Cell &cell, QPainter &painter);
    void drawShorelineConstructions(const S57Cell &cell, QPainter &painter);
    void drawBerths(const S57Cell &cell, QPainter &painter);
    void drawRestrictedAreas(const S57Cell &cell, QPainter &painter);
    void drawFairways(const S57Cell &cell, QPainter &painter);
    void drawSoundings(const S57Cell &cell, QPainter &painter);
    void drawPointSymbols(const S57Cell &cell, QPainter &painter);
    void drawLights(const S57Cell &cell, QPainter &painter);

private:
    const std::vector<S57Feature> *features(const S57Cell &cell, const char *acronym) const;
    bool passesScale(const S57Feature &f) const;
    bool isVisible(const S57Feature &f) const;
    bool firstPointInside(const S57Feature &f) const;
    QColor colour(const QString &token) const;
    void drawAreaClass(const S57Cell &cell, QPainter &painter, const char *acronym);
    void drawAreaLabel(const AreaLabel &label, QPainter &painter);
    void drawFixedStyle(const S57Cell &cell, QPainter &painter, const char *acronym, const QPen &pen, bool closed);

    Math::IGeoTransform_Ptr m_transform;
    LookupTables_Ptr m_tables;
    EncDisplaySettings m_settings;
    // The colour table current when the rendering starts, kept for the whole tile.
    std::shared_ptr<const S52ColorTable> m_colours;
    Math::Rect2D m_drawRect;
    double m_rotation = 0.0;
    double m_displayScale = 0.0;
    double m_pixelsPerMetre = 0.0;
};

} // namespace Tvl::Enc
