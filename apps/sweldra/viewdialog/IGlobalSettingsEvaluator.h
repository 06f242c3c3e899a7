#pragma once

#include "util/InspectionArea.h"

// Judges what the display settings cannot: whether an inspection area holds few enough points
// and which extra grid layers the project has. The main window is the one evaluator.
class IGlobalSettingsEvaluator
{
public:
    virtual ~IGlobalSettingsEvaluator() = default;
    // True when the area may be loaded; count (when given) receives the points counted.
    virtual bool evaluateInspectionArea(const Tvl::Util::InspectionArea &area, unsigned *count) = 0;
    virtual bool hasReferenceData() const = 0;
    virtual bool hasCorrectedConfidenceData() const = 0;
    virtual bool hasIntensityData() const = 0;
};
