#pragma once

#include "displaybase/GuiMessage.h"

// The chart display's request to its worker.
class ChartViewContentRequest : public Tvl::OrvixShared::IGuiMessageContent
{
public:
    explicit ChartViewContentRequest(bool wantOutlines = false)
        : outlineWanted(wantOutlines)
    { }
    int contentKind() const override { return 1; }

    bool outlineWanted;
};
