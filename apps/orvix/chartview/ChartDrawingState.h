/*
 * Plain records that tie a configured vehicle, sounding system or anchor to the overlay items
 * showing it, together with the last data received for it. The identifying fields and the overlay
 * pointers are filled in separate steps, so a pointer can still be null and has to be tested
 * before use.
 */
#pragma once

#include "chartview/TimedOverlay.h"
#include "data/results/VehiclePosResult.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "surveyconfig/vehicle/VehicleShape.h"
#include "view/overlays/OverlayPoly.h"
#include "view/overlays/OverlayText.h"

#include <QString>

#include <memory>
#include <vector>

// What the chart keeps per configured vehicle; the overlays belong to the plot.
struct ChartVehicleState
{
    std::shared_ptr<TimedOverlay> goodTrack;
    std::shared_ptr<TimedOverlay> badTrack;
    std::shared_ptr<Tvl::View::OverlayPoly> cogArrow;
    std::shared_ptr<Tvl::View::OverlayPoly> digPointOverlay;
    std::shared_ptr<Tvl::View::OverlayPoly> bladeOverlay;
    // One overlay per line of outline, in the same order; drawing pairs the two by index.
    std::vector<std::shared_ptr<Tvl::View::OverlayPoly>> shapes;
    int type = 0;
    bool tracked = true;
    int vehicleId = 0;
    int referenceLocationId = 0;
    int trackedLocationId = 0;
    Tvl::Data::VehiclePosResult lastPosition;
    double length = 6.0;
    double width = 18.0;
    Tvl::Math::PolyLine3D toolOutline;
    Tvl::Math::PolyLine3D bladeLine;
    Tvl::Math::Point3D digPoint;
    Tvl::SurveyConfig::VehicleShape outline;
    Tvl::SurveyConfig::VehicleShape simpleOutline;
    QString dredgeGroup;
};

// One enabled sounding system's coverage edges and swath line.
struct CoverageTrack
{
    int systemId = 0;
    int vehicleId = 0;
    int offsetLocationId = 0;
    // Both vectors run from the ping's td position to an outer beam, so the swath can be redrawn
    // at a newer vehicle position.
    Tvl::Math::Point3D portVector;
    Tvl::Math::Point3D starboardVector;
    double latestTime = 0.0;
    std::shared_ptr<TimedOverlay> portEdge;
    std::shared_ptr<TimedOverlay> starboardEdge;
    std::shared_ptr<Tvl::View::OverlayPoly> swathLine;
};

struct AnchorOverlay
{
    // Index into the configuration's list of anchors.
    int anchorIndex = 0;
    std::shared_ptr<Tvl::View::OverlayPoly> line;
    std::shared_ptr<Tvl::View::OverlayPoly> point;
    std::shared_ptr<Tvl::View::OverlayText> label;
};
