#pragma once

#include "mbecalc/nav/PosSource.h"

namespace Tvl::MbeCalc {

// The vehicle's own positioning system.
class PosSourceSystem : public PosSource
{
public:
    PosSourceSystem() = default;

    void init(NavManager *navManager, int systemId, int vehicleId,
        const SurveyConfig::SurveyConfiguration &configuration) override;
    int systemId() const override { return m_systemId; }
    SurveyConfig::OffsetLocation sourceLocation() const override { return m_location; }
    bool isValid() const override { return m_systemId != 0; }
    bool isGridCoordinates() const override { return m_isGrid; }
    double latency() const override { return m_latency; }
    // Gives the record the default errors unless it carries sensor errors
    // that are to be used.
    bool completePosition(PositionRecord &record) override;

private:
    int m_systemId = 0;
    bool m_isGrid = true;
    double m_latency = 0.0;
    SurveyConfig::OffsetLocation m_location;
};

} // namespace Tvl::MbeCalc
