/*
 * Translates between drawable objects and area file entries, with a TvlGeometryCollection as the
 * step between. The two are not exact inverses: an entry holds one line, a name and a colour, so
 * other attributes do not survive a round trip.
 */
#include "util/areas/CadObjectCollection.h"

#include "util/areas/AreaFile.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QFileInfo>

namespace Tvl::Util {

void CadObjectCollection::clear()
{
    objects.clear();
    fileTime = QDateTime();
}

bool readCadObjectsFromAreaFile(
    const QString &path, CadObjectCollection &target, IProgress *progress)
{
    TvlGeometryCollection areas;
    if (!readAreaFile(path, areas, progress) || areas.isEmpty())
        return false;
    // Cleared only after a full read, so a failed one leaves the target as it was.
    target.clear();
    for (const GeometryEntry &entry : areas.entries()) {
        // Entries without points give no object, so the target can be empty although the answer is
        // true.
        if (entry.line.isEmpty())
            continue;
        CadObject object;
        object.lines.push_back(entry.line);
        object.name = entry.name;
        object.style.penColor = entry.color;
        object.style.labelColor = entry.color;
        target.objects.push_back(std::move(object));
    }
    target.fileTime = QFileInfo(path).lastModified();
    return true;
}

bool writeCadObjectsToAreaFile(
    const QString &path, const CadObjectCollection &source, IProgress *progress)
{
    TvlGeometryCollection areas;
    areas.reserve(source.objects.size());
    for (const CadObject &object : source.objects) {
        QColor opaque = object.style.penColor;
        opaque.setAlpha(255);
        // An object of three lines becomes three entries of the same name, which read back as
        // three objects.
        for (const Math::PolyLine3D &line : object.lines) {
            GeometryEntry entry;
            entry.line = line;
            entry.color = opaque;
            entry.name = object.name;
            areas.append(entry);
        }
    }
    return writeAreaFile(path, areas, progress);
}

} // namespace Tvl::Util
