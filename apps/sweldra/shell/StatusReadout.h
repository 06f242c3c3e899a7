#pragma once

#include <QPointF>
#include <QString>

class ICommandContext;
class StatusBar;
class Widget3DPanel;
class WidgetSliceView;

namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::Math {
struct Point3D;
}

// What the status bar reads out under the mouse: the chart's position against the active
// planned line with the grid's cells there, or the slice's footprint with its file; the other
// views follow the cursor.
class StatusReadout
{
public:
    // The slice view and the 3-D panel may be null: then only the status bar follows.
    StatusReadout(ICommandContext &context, StatusBar &bar, WidgetSliceView *sliceView,
        Widget3DPanel *panel);

    // The position's chainage along and offset across the active planned line (right of
    // travel positive); false without a line with geometry.
    bool activeLineAt(const Tvl::Math::Point3D &position, double &chainage, double &offset,
        QString *name) const;

    void chartMoved(QPointF position);
    // The footprint under the slice's cursor, null for none.
    void sliceMoved(const Tvl::Data::PingBeam *footprint, double cursorX);

private:
    ICommandContext &m_context;
    StatusBar &m_bar;
    WidgetSliceView *m_sliceView;
    Widget3DPanel *m_panel;
};
