#pragma once

#include "areas/GridFeatureMarker.h"

#include <QPointF>

class GridFeatureDef;
class ICommandContext;
class IValidationViews;
class ValidationRectangle;

// The quality menu's validation commands: the rules, the validation tiles (made, cleared,
// shown, stepped through, picked and accepted) and the grid feature markers.
class ValidationCommands
{
public:
    // definition, features: the window's marker definition (kept with its settings) and the
    // markers last found.
    ValidationCommands(ICommandContext &context, GridFeatureDef &definition,
        GridFeatureResult &features, IValidationViews &views);
    ~ValidationCommands();

    void editRules();
    void setUpRectangles();
    // markersShown: the markers' entry before the click toggled it.
    void showProblemAreas(bool markersShown);
    void refreshProblemAreas();
    // 1 up, 2 down, 3 right, 4 left; others move nothing.
    void moveRectangle(int direction);
    void clearRectangles();
    void showRectangles(bool shown);
    // The tile at the position.
    void selectRectangleAt(const QPointF &at);
    void acceptRectangleAt(const QPointF &at);

    // The inspection area onto the tile, keeping the slice direction of a neighbour.
    void showRectangle(const ValidationRectangle *rectangle);

private:
    ICommandContext &m_context;
    GridFeatureDef &m_definition;
    GridFeatureResult &m_features;
    IValidationViews &m_views;
};
