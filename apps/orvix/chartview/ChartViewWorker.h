#pragma once

#include "displaybase/OrvixWidgetWorker.h"

#include <map>

namespace Tvl::Data {
class DredgeResult;
}
namespace Tvl::Math {
class PolyLine3D;
}

// The chart display's worker: collects like the default worker and, when asked, turns the
// newest dredge result of each tool into an outline in the tool's own frame.
class ChartViewWorker : public Display::OrvixWidgetWorker
{
    Q_OBJECT

public:
    explicit ChartViewWorker(int queueLimit);

    void onRequest(const Tvl::OrvixShared::GuiMessage &request) override;

    // The convex hull of the tool polyline, moved and turned into the tool's frame and closed.
    static Tvl::Math::PolyLine3D toolFrameOutline(const Tvl::Data::DredgeResult &result);
};
