/*
 * Passes drawing objects to a VectorExporter, named single-vertex ones whole and others line by
 * line, and gathers the results into one.
 */
#include "geodesy/export/CadDrawingWriter.h"

#include "geodesy/export/VectorExporter.h"
#include "util/areas/CadObjectCollection.h"

namespace Tvl {
namespace GDALWrapper {

bool writeCadDrawing(const QString &path, const QString &driverName, const Math::CRSDef &crs,
    const Util::CadObjectCollection &objects)
{
    VectorExporter exporter(crs);
    if (!exporter.create(path, driverName))
        return false;
    bool ok = true;
    for (const Util::CadObject &object : objects.objects) {
        if (object.vertexCount() == 1 && !object.name.isEmpty()) {
            // The exporter call stands before "&& ok", so one refused feature does not keep later
            // ones from being written.
            ok = exporter.addCadObject(object) && ok;
            continue;
        }
        for (const Math::PolyLine3D &line : object.lines)
            ok = exporter.addLine(line, object.name, object.style.penColor) && ok;
    }
    return exporter.close() && ok;
}

} // namespace GDALWrapper
} // namespace Tvl
