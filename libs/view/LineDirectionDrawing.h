#pragma once

#include <QColor>
#include <QList>

class QCPCurve;
class QCustomPlot;

namespace Tvl::Math {
class StationedLine;
}
namespace Tvl::Util {
class ViewPortInfo;
}

namespace Tvl::View {

// Filled arrowheads along a line with chainage, a fixed screen size and spacing apart, so that
// the line's direction shows at every zoom.
class LineDirectionDrawing
{
public:
    // Neither is owned; both must outlive draw.
    LineDirectionDrawing(QCustomPlot *plot, const Util::ViewPortInfo *viewPort);
    virtual ~LineDirectionDrawing() = default;

    // Arrows on the plot; the caller removes them. Spacing in centimetres of screen.
    QList<QCPCurve *> draw(Math::StationedLine &line, bool reversed, const QColor &colour,
        int penWidth, int spacing);

    // Keeps arrows off segment ends and moves them forward along their segment.
    bool m_bEndOffset = false;

private:
    QCustomPlot *m_plot = nullptr;
    const Util::ViewPortInfo *m_viewPort = nullptr;
};

} // namespace Tvl::View
