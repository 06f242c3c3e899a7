#pragma once

#include "surveyconfig/OffsetLocation.h"

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::MbeCalc {

class NavManager;
struct PositionRecord;

// Where a vehicle's positions come from: which items and offset positions
// its navigation manager takes, and how each position record is completed
// before it becomes a vehicle position. The manager owns its source.
class PosSource
{
public:
    // Answers of matchesLocation.
    enum LocationMatch : int
    {
        NoMatch = 0,
        StoreAsOwnPosition = 1,
        KnownNotStored = 2
    };

    virtual ~PosSource();

    // Takes copies of what the source needs; may be called again.
    virtual void init(NavManager *navManager, int systemId, int vehicleId,
        const SurveyConfig::SurveyConfiguration &configuration)
        = 0;
    // The position is worked out from another vehicle's navigation.
    virtual bool isDerived() const;
    virtual int matchesLocation(int offsetId) const;
    virtual int systemId() const = 0;
    virtual int secondSystemId() const;
    // The location on this vehicle whose position the records give.
    virtual SurveyConfig::OffsetLocation sourceLocation() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isGridCoordinates() const = 0;
    // Seconds.
    virtual double latency() const = 0;
    // Completes the record in place; false when it cannot be used.
    virtual bool completePosition(PositionRecord &record) = 0;
    virtual int linkedVehicleId() const;
    // The location on the linked vehicle that the position is taken from.
    virtual SurveyConfig::OffsetLocation targetLocation() const;

protected:
    PosSource() = default;
    PosSource(const PosSource &) = delete;
    PosSource &operator=(const PosSource &) = delete;

    // Combines the record's errors (or the manager's defaults when sensor
    // errors are not used or the record has none) with further errors.
    void combineErrors(PositionRecord &record, double errorH, double errorV) const;

    NavManager *m_manager = nullptr;
};

} // namespace Tvl::MbeCalc
