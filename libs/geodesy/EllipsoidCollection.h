#pragma once

#include "geodesy/sEllipsoid.h"

#include <vector>

namespace Tvl {
namespace GDALWrapper {

// The ellipsoids a user can compose a definition from, sorted by name.
class EllipsoidCollection : public std::vector<sEllipsoid>
{
public:
    EllipsoidCollection() = default;
    virtual ~EllipsoidCollection();

    // The ellipsoids PROJ knows by id.
    bool loadBuiltIn();
    // The EPSG ellipsoid file of the GDAL data folder; true when anything was read.
    bool loadFromGdalCsv();

    // By code when given and present, else the closest match of both numbers within 1e-10;
    // -1 when nothing matches.
    int indexOf(double semiMajor, double inverseFlattening, int code) const;
    int indexOf(const sEllipsoid &ellipsoid) const;
    const sEllipsoid *find(double semiMajor, double inverseFlattening) const;
    const sEllipsoid *find(const sEllipsoid &ellipsoid) const;
    // First element whose PROJ.4 id equals the text ignoring case; -1 when none.
    int indexOfName(const QString &proj4Id) const;

    void sortByName();
};

} // namespace GDALWrapper
} // namespace Tvl
