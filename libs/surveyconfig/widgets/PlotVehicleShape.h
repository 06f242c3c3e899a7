#pragma once

#include <QString>

namespace Tvl::SurveyConfig {
class Vehicle;
}

namespace Tvl::View {
class View2D;
}

namespace Tvl::SurveyConfigWidgets {

// Draws the vehicle's outline lines of a view (1 top, 2 aft, 4 starboard, 8 all lines laid
// into the plan) and its offset locations into the plan view; an empty group draws every
// group. selectedIndex counts within the group's lines.
void plotVehicleShape(const SurveyConfig::Vehicle &vehicle, int view, const QString &group,
    View::View2D *plot, bool zoomAll, bool showVertices, bool onlySelected, int selectedIndex);

} // namespace Tvl::SurveyConfigWidgets
