#pragma once

#include "areas/GridFeatureCondition.h"

#include <QList>

class QSettings;

// The user's list of grid feature conditions and how their markers are kept and drawn.
class GridFeatureDef
{
public:
    static constexpr int MinShownCount = 10;

    virtual ~GridFeatureDef();

    void save(QSettings &settings) const;
    void load(QSettings &settings);
    // Few hits and a failed survey accuracy.
    void loadDefaults();

    int disabledCount() const;
    int enabledCount() const;
    // -1 when none is on.
    int firstEnabled() const;
    void removeDisabled();
    // A range given backwards is turned round.
    void normaliseRanges();

    QList<GridFeatureCondition> conditions;
    int32_t maxShownCount = 1000;
    bool combineAdjacent = false;
    bool combinedCriteria = false;
};
