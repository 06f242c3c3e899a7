#pragma once

#include "util/areas/GeometryEntry.h"

// One selected area of the project: outline, name, time, colour, id and favourite flag (the
// collection entry's selected flag).
using sSelectedArea = Tvl::Util::GeometryEntry;
