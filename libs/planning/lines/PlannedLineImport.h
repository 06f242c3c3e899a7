#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::Math {
class PolyLine3D;
}
namespace Tvl::GL {
class GeoLocCollection;
}

namespace Tvl::Planning {

class PlannedLineList;

// New lines from drawings and geo-locators, appended with new ids; the
// active line and the lines already there stay as they are.
class PlannedLineImport
{
public:
    // Every polyline with a vertex, named by the name at its position or
    // "Line" and the list's count plus one; a closed one loses its repeated vertex.
    static int appendPolylines(PlannedLineList &list,
        const std::vector<Math::PolyLine3D> &polylines, const QStringList &names);
    // Each line of each drawing object under the object's name. False, nothing
    // added, when the drawing does not read.
    static bool appendCadFile(PlannedLineList &list, const QString &path, QString *error = nullptr);
    // One line per geo-locator taken, named by its description.
    static int appendGeoLocators(PlannedLineList &list, const GL::GeoLocCollection &collection,
        bool onlySelected, bool onlyLast);
};

} // namespace Tvl::Planning
