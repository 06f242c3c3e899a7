#pragma once

#include "mbecalc/nav/PosSource.h"

namespace Tvl::MbeCalc {

// A vehicle fixed to a point of another vehicle: its "From" location sits
// at the other vehicle's "To" location.
class PosSourceLinking : public PosSource
{
public:
    PosSourceLinking() = default;

    void init(NavManager *navManager, int systemId, int vehicleId,
        const SurveyConfig::SurveyConfiguration &configuration) override;
    bool isDerived() const override { return true; }
    int matchesLocation(int offsetId) const override;
    // Linked vehicles have no position system of their own.
    int systemId() const override { return 0; }
    SurveyConfig::OffsetLocation sourceLocation() const override { return m_from; }
    bool isValid() const override { return m_to.getId() != 0 && m_from.getId() != 0; }
    bool isGridCoordinates() const override { return true; }
    double latency() const override { return 0.0; }
    bool completePosition(PositionRecord &record) override;
    int linkedVehicleId() const override { return m_to.getVehicleId(); }
    SurveyConfig::OffsetLocation targetLocation() const override { return m_to; }

private:
    SurveyConfig::OffsetLocation m_to;
    SurveyConfig::OffsetLocation m_from;
};

} // namespace Tvl::MbeCalc
