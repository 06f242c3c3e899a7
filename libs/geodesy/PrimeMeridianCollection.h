#pragma once

#include "geodesy/sPrimeMeridian.h"

#include <vector>

namespace Tvl {
namespace GDALWrapper {

// The prime meridians of the GDAL data folder, sorted by name.
class PrimeMeridianCollection : public std::vector<sPrimeMeridian>
{
public:
    PrimeMeridianCollection() = default;
    virtual ~PrimeMeridianCollection();

    // Refills from "prime_meridian.csv"; true when anything was read.
    bool load();

    // Within 1e-10 degrees; -1 when none.
    int indexOfLongitude(double longitude) const;
    const sPrimeMeridian *findByLongitude(double longitude) const;
    int indexOfCode(int code) const;
    // By the code codeForName gives, Greenwich when it gives none; -1 when not present.
    int indexOfName(const QString &text) const;

    // EPSG code of a prime meridian named anywhere in the text; 0 when none.
    static int codeForName(const QString &text);
    // Lower-case name for one of the thirteen known codes; empty otherwise.
    static QString nameForCode(int code);

    void sortByName();
};

} // namespace GDALWrapper
} // namespace Tvl
