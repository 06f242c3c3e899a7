#pragma once

class ICommandContext;
class ISliceAreaViews;
class QPointF;

namespace Tvl::Math {
class PolyLine3D;
struct Point3D;
} // namespace Tvl::Math
namespace Tvl::Util {
class InspectionArea;
class IProgress;
} // namespace Tvl::Util

// The one inspection area: placed, moved, recentred, fitted round the selected track or drawn
// on the chart, and its slice moved within it. Every new place is first offered to the settings,
// which refuse an area holding more points than allowed.
class SliceAreaCommands
{
public:
    SliceAreaCommands(ICommandContext &context, ISliceAreaViews &views);

    // The area kept, loaded into the project (the filter preview run again over its points
    // while it is on) and the slice, under a progress that can be cancelled; a cancel keeps
    // the area there was.
    void apply(const Tvl::Util::InspectionArea &area);
    // The area applied when the settings take it; false when refused.
    bool submit(const Tvl::Util::InspectionArea &area);
    // The slice moved to pass through the point.
    void moveSliceTo(const QPointF &at);
    // The area moved to be centred on the point.
    void recentreAt(const QPointF &centre);
    // One whole area along its axis nearest to the compass direction: 0 north, 1 south, 2 west,
    // 3 east.
    void move(int direction);
    // The area round the selected enabled file's track, its length along the track; false when
    // refused.
    bool aroundSelectedTrack();
    // A right-button drawing starts turned to the track there (auto-azimuth) or to the area.
    void drawingStarted(const Tvl::Math::Point3D &point, bool rightButton);
    // The rectangle drawn with the right button becomes the area.
    void rectangleDrawn(const Tvl::Math::PolyLine3D &selection);
    // The slice controls wait while the chart moves the area.
    void repositioning(bool finished);
    // Whether the area holds fewer soundings than it allows, counted in the grid cells whose
    // centres it holds (accepted and rejected); true without a project.
    bool holdsAllowedCount(const Tvl::Util::InspectionArea &area, unsigned *count) const;

private:
    // False when cancelled.
    bool load(const Tvl::Util::InspectionArea &area, Tvl::Util::IProgress *progress);

    ICommandContext &m_context;
    ISliceAreaViews &m_views;
};
