/*
 * Finds a colour by exact, case-sensitive token, with a fallback instead of an error.
 */
#include "viewlayers/enc/S52ColorTable.h"

namespace Tvl::Enc {

QColor S52ColorTable::colour(const QString &token) const
{
    const auto it = colours.find(token);
    return it == colours.end() ? QColor(Qt::white) : it->second;
}

} // namespace Tvl::Enc
