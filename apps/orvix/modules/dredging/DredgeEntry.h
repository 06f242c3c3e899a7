#pragma once

#include "math/PolyLine3D.h"
#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/settings/DredgeSettings.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tvl::Dredge {

// One dredge tool: its settings, its model and its state of the latest update.
class DredgeEntry : public SurveyConfig::DredgeSettings
{
public:
    enum Status : int32_t
    {
        StatusDredging = 2,
        StatusDumping = 4,
        StatusRainbowing = 6,
        StatusSidecastRainbowing = 7
    };

    DredgeEntry() = default;
    explicit DredgeEntry(const SurveyConfig::DredgeSettings &settings);

    bool isBayDumping() const;
    bool isRainbowing() const;
    // Dredging, dumping or rainbowing by the mode.
    int32_t defaultStatus() const;

    // "???" while the index names no group.
    QString activeShapeGroupName() const;
    // The first of the lowest world points, or with several the one nearest their mean;
    // -1 without world points.
    int deepestWorldPointIndex() const;
    // The deepest model point nearest the centre of the rectangle around the deepest ones;
    // -1 without model points.
    int fixedDigPointIndex() const;

    SurveyConfig::Vehicle vehicle;
    SurveyConfig::ObservationDef statusObservation;
    SurveyConfig::ObservationDef backfillObservation;
    SurveyConfig::ObservationDef shapeSelectObservation;
    SurveyConfig::ObservationDef dumpSpeedObservation;
    SurveyConfig::ObservationDef dumpSwitchObservation;
    SurveyConfig::ObservationDef dumpVolumeObservation;
    QStringList shapeGroupNames;
    // Forward, starboard, down in projected units.
    Math::PolyLine3D modelPoints;
    // Easting, northing, height of the latest update.
    Math::PolyLine3D worldPoints;
    Math::PolyLine3D bladePoints;
    int32_t status = StatusDredging;
    bool backfillActive = false;
    bool dumpSwitchOpen = false;
    double dumpSpeed = 0.0;
    double bayVolume = 0.0;
    double dumpStartTime = 0.0;
    double remainingVolume = 0.0;
    int32_t activeShapeGroup = -1;
    int32_t fixedDigIndex = -1;
    double lastUpdateTime = 0.0;
    double minUpdateInterval = 0.1;
};

} // namespace Tvl::Dredge
