#pragma once

#include "viewlayers/enc/S52ColorTable.h"
#include "viewlayers/enc/S52Symbol.h"

#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <memory>

namespace Tvl::Enc {

// Turns S-52 symbols into drawable form once: vector commands into a recorded picture in
// symbol units (pen widths already in device pixels), raster rows into an image.
class SymbolPainter
{
public:
    SymbolPainter(std::shared_ptr<const S52ColorTable> colours, double pixelsPerMetre);

    std::shared_ptr<QPaintDevice> render(const S52Symbol &symbol);
    std::shared_ptr<QPaintDevice> renderVector(const S52Symbol &symbol);
    std::shared_ptr<QPaintDevice> renderRaster(const S52Symbol &symbol);
    // White when the token is missing or there is no table.
    QColor colour(const QString &token) const;

private:
    QColor referencedColour(const S52Symbol &symbol, const QString &reference) const;
    void flush(QPainter &painter, const S52Symbol &symbol, bool fill);

    std::shared_ptr<const S52ColorTable> m_colours;
    double m_pixelsPerMillimetre = 0.0;

    // State of the vector symbol being interpreted.
    int m_x = 0;
    int m_y = 0;
    bool m_polygonMode = false;
    QPolygonF m_points;
    bool m_bufferPolygon = false;
    QRectF m_circle;
    bool m_circlePending = false;
    QColor m_fill;
    int m_alpha = 255;
};

} // namespace Tvl::Enc
