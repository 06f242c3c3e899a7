#pragma once

#include "export/TrackExportReducerDummy.h"

// The track line as the chart view draws it; the pings are not used.
class TrackExportReducerVisibleTrack : public TrackExportReducerDummy
{
public:
    void begin(const Tvl::Math::PolyLine3D *chartTrack, int32_t fileId) override;
    void addPing(const Tvl::Data::PingResult &ping) override;
};
