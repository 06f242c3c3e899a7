#pragma once

#include "mbecalc/nav/PosSource.h"

namespace Tvl::MbeCalc {

// A beacon tracked by a USBL transceiver on another vehicle: the fix
// (forward, starboard, down from the transceiver) is rotated by the
// transceiver vehicle's attitude and added to the transceiver's position.
// When a related vehicle is positioned by vehicle linking, the transceiver
// positions arrive as own positions and the fixes as secondary ones.
class PosSourceUsbl : public PosSource
{
public:
    PosSourceUsbl() = default;

    void init(NavManager *navManager, int systemId, int vehicleId,
        const SurveyConfig::SurveyConfiguration &configuration) override;
    bool isDerived() const override { return true; }
    int matchesLocation(int offsetId) const override;
    int systemId() const override { return m_linkedUsbl ? 0 : m_usblId; }
    int secondSystemId() const override { return m_linkedUsbl ? m_usblId : 0; }
    SurveyConfig::OffsetLocation sourceLocation() const override { return m_target; }
    bool isValid() const override;
    bool isGridCoordinates() const override { return true; }
    double latency() const override { return m_latency; }
    bool completePosition(PositionRecord &record) override;
    int linkedVehicleId() const override { return m_transceiver.getVehicleId(); }
    SurveyConfig::OffsetLocation targetLocation() const override { return m_transceiver; }

    bool isLinkedUsbl() const { return m_linkedUsbl; }

private:
    int m_usblId = 0;
    double m_latency = 0.0;
    int m_headingReference = 0;
    int m_stabilization = 0;
    bool m_headingOffsetUsed = false;
    double m_headingOffset = 0.0;
    SurveyConfig::OffsetLocation m_transceiver;
    SurveyConfig::OffsetLocation m_target;
    bool m_linkedUsbl = false;
};

} // namespace Tvl::MbeCalc
