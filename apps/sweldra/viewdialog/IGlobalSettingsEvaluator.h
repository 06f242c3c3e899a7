#pragma once

// What the view properties dialog asks its host about the open project.
class IGlobalSettingsEvaluator
{
public:
    virtual ~IGlobalSettingsEvaluator() = default;
    // Whether the project grid holds layer 1 (reference), 2 (corrected confidence) or 3
    // (intensity).
    virtual bool gridHoldsLayer(int layer) const = 0;
};
