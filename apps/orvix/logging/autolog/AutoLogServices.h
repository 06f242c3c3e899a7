#pragma once

#include "logging/autolog/AutoLogFactory.h"
#include "logging/autolog/IActiveLineSource.h"
#include "logging/autolog/IAreaSource.h"

#include <memory>

class GeoLocatorHandling;
class LinePlanningHandling;

// The program's line planning and geo-locators as the rules read them, and the one place where
// a rule is made to follow their change signals.
class AutoLogServices : public IActiveLineSource, public IAreaSource
{
public:
    // Either service may be null: no line, no areas. Both must outlive the rules.
    AutoLogServices(const LinePlanningHandling *planning, GeoLocatorHandling *geoLocators);

    Tvl::Decode::PlannedLine activeLine() const override;
    std::vector<Area> areas() const override;

    AutoLogSources sources() const { return { this, this }; }
    // The planned-line rule takes the new active line, the area rule the new outlines.
    void follow(const std::shared_ptr<AutoLogBase> &rule) const;

    const LinePlanningHandling *planning() const { return m_planning; }

private:
    const LinePlanningHandling *m_planning;
    GeoLocatorHandling *m_geoLocators;
};
