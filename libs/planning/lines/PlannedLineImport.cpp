/*
 * Turns polylines, CAD drawings and geo-locators into planned lines at the end of a list. Drawings
 * are flattened into polylines with a name for each and go through appendPolylines, which names
 * the nameless and opens closed shapes. Geo-locators skip that step and keep their shape as given.
 * Each line starts at chainage 0 and gets its id from the list.
 */
#include "planning/lines/PlannedLineImport.h"

#include "planning/geolocators/GeoLocCollection.h"
#include "planning/lines/PlannedLine.h"
#include "planning/lines/PlannedLineList.h"

#include "geodesy/cad/CadFileReader.h"
#include "math/PolyLine3D.h"
#include "util/areas/CadObjectCollection.h"

#include <QCoreApplication>

namespace Tvl::Planning {

namespace {

void appendLine(PlannedLineList &list, const QString &name, const Math::PolyLine3D &vertices)
{
    PlannedLine line;
    line.setName(name);
    line.setVerticesOrPoint(vertices, 0.0);
    list.addLine(line, true);
}

bool isClosed(const Math::PolyLine3D &line)
{
    // A single vertex is not closed; otherwise its only vertex would be removed.
    if (line.count() < 2)
        return false;
    const Math::Point3D &a = line.at(0);
    const Math::Point3D &b = line.at(line.count() - 1);
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

int PlannedLineImport::appendPolylines(
    PlannedLineList &list, const std::vector<Math::PolyLine3D> &polylines, const QStringList &names)
{
    int added = 0;
    for (size_t i = 0; i < polylines.size(); ++i) {
        Math::PolyLine3D vertices = polylines[i];
        if (vertices.isEmpty())
            continue;
        // Names are matched by position in the input, so a skipped empty polyline does not shift
        // the names after it.
        QString name = int(i) < names.size() ? names.at(int(i)) : QString();
        if (name.isEmpty())
            name = QCoreApplication::translate("PlannedLineImport", "Line") + QLatin1Char(' ')
                + QString::number(list.count() + 1);
        // Two equal vertices count as closed as well; the one left over becomes a 1 mm line in
        // appendLine.
        if (isClosed(vertices))
            vertices.removeLast();
        appendLine(list, name, vertices);
        ++added;
    }
    return added;
}

bool PlannedLineImport::appendCadFile(PlannedLineList &list, const QString &path, QString *error)
{
    Util::CadObjectCollection drawing;
    GDALWrapper::CadFileReader reader(path, &drawing, 1, true);
    if (!reader.read()) {
        if (error)
            *error = QCoreApplication::translate("PlannedLineImport", "Cannot read the drawing %1.")
                         .arg(path);
        return false;
    }
    std::vector<Math::PolyLine3D> polylines;
    QStringList names;
    for (const Util::CadObject &object : drawing.objects) {
        for (const Math::PolyLine3D &line : object.lines) {
            polylines.push_back(line);
            // One name is added per line, not per object, to keep both lists in step; an object
            // with three lines gives three lines of the same name.
            names.append(object.name);
        }
    }
    appendPolylines(list, polylines, names);
    return true;
}

int PlannedLineImport::appendGeoLocators(
    PlannedLineList &list, const GL::GeoLocCollection &collection, bool onlySelected, bool onlyLast)
{
    PlannedLineList taken;
    const std::vector<GL::GeoLocator> &items = collection.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const GL::GeoLocator &locator = items[i];
        // With both switches set, the last locator is taken only if it is selected.
        if ((onlyLast && i + 1 != items.size()) || (onlySelected && !locator.isSelected()))
            continue;
        appendLine(taken, locator.description(), locator.shape());
    }
    // The ids given in the temporary list do not last: appendLines numbers the lines anew after
    // those already there.
    list.appendLines(taken);
    return taken.count();
}

} // namespace Tvl::Planning
