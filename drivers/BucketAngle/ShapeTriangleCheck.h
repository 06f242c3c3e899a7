#pragma once

#include "ShapeParameters.h"

#include <QString>

// The grab's cylinder triangle E-D-G must close at both cylinder lengths. Returns the first
// requirement a shape fails ("EG + DE > DG Max", ...), empty when it closes.
QString failedTriangleRequirement(const ShapeParameters &shape);
