#pragma once

#include "mbecalc/nav/PosSource.h"

namespace Tvl::MbeCalc {

// A body towed on a cable: the record holds the tow point's position, the
// cable length comes from a range observation, and the body is put astern
// of the tow point along the tow vehicle's course (3-D: the depth shortens
// the horizontal layback; 2-D: the cable length is the layback).
class PosSourceLayback : public PosSource
{
public:
    static constexpr double DefaultCmgBufferLength = 5.0;

    PosSourceLayback() = default;

    void init(NavManager *navManager, int systemId, int vehicleId,
        const SurveyConfig::SurveyConfiguration &configuration) override;
    bool isDerived() const override { return true; }
    int matchesLocation(int offsetId) const override;
    int systemId() const override { return m_systemId; }
    SurveyConfig::OffsetLocation sourceLocation() const override { return m_towedLocation; }
    bool isValid() const override;
    bool isGridCoordinates() const override { return true; }
    double latency() const override { return 0.0; }
    bool completePosition(PositionRecord &record) override;
    int linkedVehicleId() const override { return m_towPoint.getVehicleId(); }
    SurveyConfig::OffsetLocation targetLocation() const override { return m_towPoint; }

    double cmgBufferLength() const { return m_cmgBufferLength; }
    // The towed vehicle's position type: 3 layback 3-D, 4 layback 2-D.
    int positionType() const { return m_positionType; }

private:
    int m_systemId = 0;
    SurveyConfig::OffsetLocation m_towPoint;
    SurveyConfig::OffsetLocation m_towedLocation;
    double m_cmgBufferLength = DefaultCmgBufferLength;
    int m_positionType = 0;
};

} // namespace Tvl::MbeCalc
