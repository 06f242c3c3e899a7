#pragma once

#include "data/results/FixResult.h"
#include "displaybase/GuiMessage.h"
#include "displays/echosounder/sESSettings.h"
#include "geodesy/Tile.h"
#include "sbe/TraceRecord.h"

#include <cfloat>
#include <vector>

namespace Display {

// What the echosounder display asks its worker on every refresh tick.
class ESContentRequest : public Tvl::OrvixShared::IGuiMessageContent
{
public:
    int contentKind() const override { return 107; }

    bool clear = false;
    sESSettings settings;
};

// One sounding as the display draws it.
struct ESSounding
{
    int systemId = 0;
    double time = 0.0;
    double pingReferenceHeight = 0.0;
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    bool rejected = false;
    // DBL_MAX: none.
    double gridReferenceHeight = DBL_MAX;
};

// The worker's answer: new tiles, new soundings, the fixes and the newest trace per channel.
class ESContentReply : public Tvl::OrvixShared::IGuiMessageContent
{
public:
    int contentKind() const override { return 107; }

    std::vector<Tvl::Util::Tile_Ptr> tiles;
    std::vector<ESSounding> soundings;
    std::vector<Tvl::Data::FixResult> fixes;
    Tvl::Sbe::TraceRecord latestTrace1;
    Tvl::Sbe::TraceRecord latestTrace2;
};

} // namespace Display
