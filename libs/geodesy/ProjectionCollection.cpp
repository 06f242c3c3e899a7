#include "geodesy/ProjectionCollection.h"

#include <algorithm>

namespace Tvl {
namespace GDALWrapper {

namespace {

struct BuiltInProjection
{
    const char *id;
    const char *name;
    uint16_t flags;
};

// "lccsp1" is the suite's own id for the Lambert conformal conic with one standard parallel;
// it is written to PROJ.4 as "lcc". The blank in front of the lon-lat name lists it first.
const BuiltInProjection builtInProjections[] = {
    { "longlat", " <No Projection Used (Lon-Lat)>", 0 },
    { "aitoff", "Aitoff", 11 },
    { "aea", "Albers Equal Area", 63 },
    { "aeqd", "Azimuthal Equidistant", 15 },
    { "bonne", "Bonne (Werner lat_1=90)", 47 },
    { "cass", "Cassini", 271 },
    { "cea", "Cylindrical Equal Area", 1035 },
    { "comill", "Compact Miller", 11 },
    { "crast", "Craster Parabolic (Putnins P4)", 11 },
    { "eck1", "Eckert I", 11 },
    { "eck2", "Eckert II", 11 },
    { "eck3", "Eckert III", 11 },
    { "eck4", "Eckert IV", 11 },
    { "eck5", "Eckert V", 11 },
    { "eck6", "Eckert VI", 11 },
    { "eqc", "Equidistant Cylindrical (Plate Caree)", 1035 },
    { "eqdc", "Equidistant Conic", 63 },
    { "gall", "Gall Stereographic", 11 },
    { "gnom", "Gnomonic", 15 },
    { "krovak", "Krovak", 271 },
    { "laea", "Lambert Azimuthal Equal Area", 15 },
    { "lccsp1", "Lambert Conformal Conic 1P", 271 },
    { "lcc", "Lambert Conformal Conic 2P", 63 },
    { "merc", "Mercator", 267 },
    { "mill", "Miller Cylindrical", 15 },
    { "moll", "Mollweide", 11 },
    { "nzmg", "New Zealand Map Grid", 15 },
    { "omerc", "Oblique Mercator", 2503 },
    { "ortho", "Orthographic", 15 },
    { "poly", "Polyconic", 1 },
    { "robin", "Robinson", 11 },
    { "sinu", "Sinusoidal", 11 },
    { "somerc", "Swiss. Obl. Mercator", 271 },
    { "stere", "Polar Stereographic", 1295 },
    { "sterea", "Oblique Stereographic", 271 },
    { "tmerc", "Transverse Mercator", 271 },
    { "utm", "Universal Transverse Mercator (UTM)", 512 },
    { "vandg", "Van der Grinten (I)", 11 },
    { "vandg2", "Van der Grinten II", 11 },
    { "vandg3", "Van der Grinten III", 11 },
    { "vandg4", "Van der Grinten IV", 11 },
    { "wag4", "Wagner IV", 15 },
    { "wag5", "Wagner V", 11 },
    { "wag7", "Wagner VII", 15 },
};

} // namespace

ProjectionCollection::ProjectionCollection()
{
    loadBuiltIn();
}

ProjectionCollection::~ProjectionCollection() = default;

void ProjectionCollection::loadBuiltIn()
{
    clear();
    for (const BuiltInProjection &row : builtInProjections)
        (*this)[QString::fromLatin1(row.id)]
            = sProjectionInfo { QString::fromLatin1(row.name), row.flags };
}

const sProjectionInfo *ProjectionCollection::find(const QString &id) const
{
    auto it = std::map<QString, sProjectionInfo>::find(id);
    if (it == end() && id == QLatin1String("lonlat"))
        it = std::map<QString, sProjectionInfo>::find(QStringLiteral("longlat"));
    return it == end() ? nullptr : &it->second;
}

std::vector<std::pair<QString, QString>> ProjectionCollection::sortedList() const
{
    std::vector<std::pair<QString, QString>> list;
    list.reserve(size());
    for (const auto &entry : *this)
        list.emplace_back(entry.first, entry.second.name);
    std::sort(
        list.begin(), list.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    return list;
}

} // namespace GDALWrapper
} // namespace Tvl
