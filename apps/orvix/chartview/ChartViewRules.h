#pragma once

#include <QPen>

// The chart display's small rules of thumb, kept apart so that they can be checked alone.
namespace ChartViewRules {

// Seconds between track points: none up to 120 s of history, 1 s up to an hour, else 2 s.
double trackMinimumStep(int trackLength);
// Anchor lines: dashed width 3 while the anchor is being handled (90) or dropped (100),
// solid width 4 otherwise.
QPen anchorPen(int stateCode);
// Pixels of the smallest vessel drawn to scale: 4 mm on screen.
double minimumShapePixels(double dotsPerMetre);
// Whether a vehicle of that type and screen size is drawn as the enlarged simple outline.
bool useSimpleOutline(int vehicleType, double sizePixels, double dotsPerMetre);
// Whether a chart at current degrees turns to wanted.
bool orientationTurns(double wanted, double current, double tolerance);
// Percent each edge of the view moves in for the re-centring box.
int trackingShrinkPercent(int trackingTolerance);

} // namespace ChartViewRules
