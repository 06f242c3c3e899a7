#include "geodesy/Proj4UnitCollection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl {
namespace GDALWrapper {

namespace {

struct BuiltInUnit
{
    const char *proj4Id;
    const char *name;
    double toMetre;
};

// The U.S. survey values are PROJ's 15-digit decimals, not the exact ratios.
const BuiltInUnit builtInUnits[] = {
    { "ch", "International Chain", 20.1168 },
    { "cm", "Centimeter", 0.01 },
    { "dm", "Decimeter", 0.1 },
    { "fath", "International Fathom", 1.8288 },
    { "ft", "International Foot", 0.3048 },
    { "in", "International Inch", 0.0254 },
    { "ind-ch", "Indian Chain", 20.11669506 },
    { "ind-ft", "Indian Foot", 0.3047996 },
    { "ind-yd", "Indian Yard", 0.9143988 },
    { "km", "Kilometer", 1000 },
    { "kmi", "International Nautical Mile", 1852 },
    { "link", "International Link", 0.201168 },
    { "m", "Meter", 1 },
    { "mi", "International Statute Mile", 1609.344 },
    { "mm", "Millimeter", 0.001 },
    { "us-ch", "U.S.Surveyor's Chain", 20.1168402336805 },
    { "us-ft", "U.S.Surveyor's Foot", 0.304800609601219 },
    { "us-in", "U.S.Surveyor's Inch", 0.0254000508001016 },
    { "us-mi", "U.S.Surveyor's Statute Mile", 1609.34721869444 },
    { "us-yd", "U.S.Surveyor's Yard", 0.914401828803658 },
    { "yd", "International Yard", 0.9144 },
};

} // namespace

Proj4UnitCollection::Proj4UnitCollection()
{
    loadBuiltIn();
}

Proj4UnitCollection::~Proj4UnitCollection() = default;

void Proj4UnitCollection::loadBuiltIn()
{
    clear();
    for (const BuiltInUnit &row : builtInUnits)
        push_back({ QString::fromLatin1(row.proj4Id), QString::fromLatin1(row.name), row.toMetre });
    sortByName();
}

int Proj4UnitCollection::indexOfNearest(double metres) const
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < size(); ++i) {
        const double distance = std::abs(at(i).toMetre - metres);
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int Proj4UnitCollection::indexOfId(const QString &proj4Id) const
{
    for (size_t i = 0; i < size(); ++i) {
        if (at(i).proj4Id == proj4Id)
            return static_cast<int>(i);
    }
    return -1;
}

void Proj4UnitCollection::sortByName()
{
    std::sort(begin(), end(), [](const sProj4Unit &a, const sProj4Unit &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

} // namespace GDALWrapper
} // namespace Tvl
