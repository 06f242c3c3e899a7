#pragma once

#include "acquisition/bus/OrvixMessage.h"
#include "displaybase/GuiMessage.h"
#include "math/PolyLine3D.h"

#include <map>
#include <vector>

// The chart worker's reply: dredge tool outlines in their tools' frames by vehicle id, and
// the bus messages queued since the previous reply, oldest first.
class ChartViewMessageContent : public Tvl::OrvixShared::IGuiMessageContent
{
public:
    int contentKind() const override { return 2; }

    std::map<int, Tvl::Math::PolyLine3D> outlines;
    std::vector<Tvl::OrvixShared::OrvixMessage> messages;
};
