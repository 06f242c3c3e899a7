#pragma once

#include "geodesy/sProj4Unit.h"

#include <vector>

namespace Tvl {
namespace GDALWrapper {

// The linear units of PROJ.4 definitions, sorted by name; complete from construction on.
class Proj4UnitCollection : public std::vector<sProj4Unit>
{
public:
    Proj4UnitCollection();
    virtual ~Proj4UnitCollection();

    void loadBuiltIn();

    // The unit closest to a length in metres (the first of equals); -1 only when empty.
    int indexOfNearest(double metres) const;
    // Exact, case-sensitive match of the PROJ.4 id; -1 when none.
    int indexOfId(const QString &proj4Id) const;

    void sortByName();
};

} // namespace GDALWrapper
} // namespace Tvl
