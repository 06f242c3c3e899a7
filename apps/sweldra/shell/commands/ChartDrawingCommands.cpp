#include "shell/commands/ChartDrawingCommands.h"

#include "math/PolyLine3D.h"
#include "shell/commands/RejectCommands.h"
#include "shell/commands/SelectionCommands.h"
#include "shell/commands/SliceAreaCommands.h"

ChartDrawingCommands::ChartDrawingCommands(SliceAreaCommands &inspection,
    SelectionCommands &selection, RejectCommands &reject, Window window)
    : m_inspection(inspection)
    , m_selection(selection)
    , m_reject(reject)
    , m_window(std::move(window))
{ }

void ChartDrawingCommands::drawn(const Tvl::Math::PolyLine3D &shape, bool rightButton)
{
    // A right-button drawing has ended: the slice controls come back.
    if (rightButton)
        m_inspection.repositioning(true);
    const int mode = m_window.mouseMode();
    if (shape.count() < 3 && mode != 5)
        return;
    if (mode == 2 && !rightButton) {
        m_window.setMouseMode(0);
        m_selection.addDrawnArea(shape);
    } else if (mode == 0 && rightButton) {
        m_inspection.rectangleDrawn(shape);
    } else if (mode == 4 && !rightButton) {
        m_reject.rejectInside(shape);
    } else if (mode == 5 && !rightButton) {
        m_window.addGeoLocator(shape);
    }
}
