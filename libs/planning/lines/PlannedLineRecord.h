#pragma once

#include "planning/lines/PlannedLine.h"

#include <QString>

namespace Tvl::Planning {

// One record of the planned-lines file, ended by CR LF. Separators and line
// breaks in name and note are left out, so that a record stays one line.
QString formatPlannedLine(const PlannedLine &line);
// The default line (id 0) for a text that is not a record; a record whose field
// count does not match its vertex count keeps id, name, note and enabled only.
// whole, when given, tells whether the line holds all the record said (an id and
// every vertex), so that writing it back gives the record again.
PlannedLine parsePlannedLine(const QString &text, bool *whole = nullptr);

} // namespace Tvl::Planning
