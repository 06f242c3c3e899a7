/*
 * Base of the other reducers, which share its line and replace only the steps in which they
 * differ.
 */
#pragma once

#include "export/ITrackExportReducer.h"

// Every ping's position.
class TrackExportReducerDummy : public ITrackExportReducer
{
public:
    void begin(const Tvl::Math::PolyLine3D *chartTrack, int32_t fileId) override;
    void addPing(const Tvl::Data::PingResult &ping) override;
    Tvl::Math::PolyLine3D result(Tvl::Util::IProgress *progress) override;

protected:
    // Filled between begin and result.
    Tvl::Math::PolyLine3D m_line;
};
