/*
 * Turns one symbol's command strings into a drawable. A vector symbol is replayed command by
 * command: pen moves and points collect in members, and flush() turns them into one drawing call
 * when the colour changes, the pen lifts or a polygon is filled or edged. A raster symbol is
 * copied row by row into an image of the symbol's own size. Both look colours up through the
 * symbol's reference table. Because the interpreter's state sits in members, one object must not
 * render two vector symbols at the same time.
 */
#include "viewlayers/enc/SymbolPainter.h"

#include <QImage>
#include <QPicture>

namespace Tvl::Enc {

SymbolPainter::SymbolPainter(std::shared_ptr<const S52ColorTable> colours, double pixelsPerMetre)
    : m_colours(std::move(colours))
    , m_pixelsPerMillimetre(pixelsPerMetre / 1000.0)
{ }

QColor SymbolPainter::colour(const QString &token) const
{
    return m_colours ? m_colours->colour(token) : QColor(Qt::white);
}

QColor SymbolPainter::referencedColour(const S52Symbol &symbol, const QString &reference) const
{
    // A reference the symbol does not define gives black, while a defined one whose token has no
    // colour gives white through colour().
    const auto it = symbol.colourReferences.find(reference);
    return it == symbol.colourReferences.end() ? QColor(Qt::black) : colour(it->second);
}

std::shared_ptr<QPaintDevice> SymbolPainter::render(const S52Symbol &symbol)
{
    return symbol.kind == 1 ? renderVector(symbol) : renderRaster(symbol);
}

std::shared_ptr<QPaintDevice> SymbolPainter::renderVector(const S52Symbol &symbol)
{
    // Members still hold what the previous symbol left, so everything is reset before the first
    // command.
    m_x = 0;
    m_y = 0;
    m_polygonMode = false;
    m_points.clear();
    m_bufferPolygon = false;
    m_circle = QRectF();
    m_circlePending = false;
    m_fill = QColor(0, 0, 0, 255);
    m_alpha = 255;

    auto picture = std::make_shared<QPicture>();
    QPainter painter(picture.get());
    for (const QString &command : symbol.commands()) {
        const QString keyword = command.left(2);
        const QStringList parameters = command.mid(2).split(',', Qt::SkipEmptyParts);
        const int n = parameters.isEmpty() ? 0 : parameters.front().trimmed().toInt();
        if (keyword == QLatin1String("SP")) {
            // Points gathered so far belong to the old colour and must be drawn before the pen
            // changes.
            flush(painter, symbol, false);
            const QColor c = parameters.isEmpty() ? QColor(Qt::black)
                                                  : referencedColour(symbol, parameters.front());
            QPen pen = painter.pen();
            pen.setColor(c);
            // A cosmetic pen keeps its width in device pixels however the picture is scaled on
            // playback.
            pen.setCosmetic(true);
            painter.setPen(pen);
            m_fill = c;
            m_fill.setAlpha(m_alpha);
        } else if (keyword == QLatin1String("ST")) {
            // ST1 gives alpha 191 and ST3 gives 63. The value is kept, so colours chosen by later
            // SP commands are translucent too.
            m_alpha = 255 - 64 * n;
            m_fill.setAlpha(qBound(0, m_alpha, 255));
        } else if (keyword == QLatin1String("SW")) {
            // At 4000 pixels per metre, SW2 is 2 * 0.3 * 4 = 2.4 pixels.
            const double width = n * 0.3 * m_pixelsPerMillimetre;
            if (painter.pen().widthF() != width) {
                QPen pen = painter.pen();
                pen.setWidthF(width);
                painter.setPen(pen);
            }
        } else if (keyword == QLatin1String("PU")) {
            if (parameters.size() == 2) {
                m_x = parameters[0].trimmed().toInt();
                m_y = parameters[1].trimmed().toInt();
            }
            flush(painter, symbol, false);
        } else if (keyword == QLatin1String("PD")) {
            if (m_points.isEmpty()) {
                // The line starts at the pen position. Polygon mode is noted here, so leaving it
                // before FP or EP still draws a closed shape.
                m_points.append(QPointF(m_x, m_y));
                m_bufferPolygon = m_polygonMode;
            }
            for (int i = 0; i + 1 < parameters.size(); i += 2)
                m_points.append(QPointF(parameters[i].trimmed().toInt(), parameters[i + 1].trimmed().toInt()));
        } else if (keyword == QLatin1String("CI")) {
            m_circle = QRectF(QPointF(m_x - n, m_y - n), QPointF(m_x + n, m_y + n));
            m_circlePending = true;
            // Inside a polygon the circle waits, since only FP or EP decides whether it is filled.
            if (!m_polygonMode)
                flush(painter, symbol, false);
        } else if (keyword == QLatin1String("PM")) {
            m_polygonMode = !parameters.isEmpty() && parameters.front() == QLatin1String("0");
        } else if (keyword == QLatin1String("FP")) {
            // Draws fill and outline together and empties the buffers, so an EP directly after it
            // adds nothing.
            flush(painter, symbol, true);
        } else if (keyword == QLatin1String("EP")) {
            flush(painter, symbol, false);
        }
    }
    flush(painter, symbol, false);
    painter.end();
    return picture;
}

void SymbolPainter::flush(QPainter &painter, const S52Symbol &symbol, bool fill)
{
    if (m_points.isEmpty() && !m_circlePending)
        return;
    painter.setBrush(fill ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    const QPointF shift(-symbol.offsetX, -symbol.offsetY);
    if (!m_points.isEmpty()) {
        const QPolygonF moved = m_points.translated(shift);
        if (m_bufferPolygon)
            painter.drawPolygon(moved, Qt::OddEvenFill);
        else
            painter.drawPolyline(moved);
        m_points.clear();
    }
    if (m_circlePending) {
        painter.drawEllipse(m_circle.translated(shift));
        m_circlePending = false;
    }
}

std::shared_ptr<QPaintDevice> SymbolPainter::renderRaster(const S52Symbol &symbol)
{
    // An undefined size of -1 becomes 0, which gives a null image and skips the loops below.
    const int width = std::max(symbol.width, 0);
    const int height = std::max(symbol.height, 0);
    auto image = std::make_shared<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    const QStringList rows = symbol.commands();
    for (int r = 0; r < rows.size() && r < height; ++r) {
        const QString &row = rows[r];
        for (int c = 0; c < row.size() && c < width; ++c) {
            const QString ch = row.mid(c, 1);
            // This character leaves the pixel transparent.
            if (ch == QLatin1String("@"))
                continue;
            image->setPixelColor(c, r, referencedColour(symbol, ch));
        }
    }
    return image;
}

} // namespace Tvl::Enc
