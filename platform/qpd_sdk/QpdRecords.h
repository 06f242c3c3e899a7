#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace Tvl::Platform {

// One sounding of a QPD ping, as the kit gives it.
struct QpdFootprint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    float intensity = 0.0f;
    quint32 flags = 0;
};

// One system of a QPD file collection: the kit's id, narrow name and system type.
struct QpdSystem
{
    int id = 0;
    std::string name;
    int type = 0;
};

// One ping as the kit's ping iterator fills it.
struct QpdPing
{
    int systemId = 0;
    double seconds = 0.0; // the kit's time: seconds since 1858-11-17 or since 1970
    qint32 id = 0;
    double xyzValidated[3] = { 0.0, 0.0, 0.0 };
    std::vector<QpdFootprint> footprints;

    int footprintCount() const { return static_cast<int>(footprints.size()); }
    // False for an index outside 0..footprintCount()-1; out is left alone then.
    bool getFootprint(int index, QpdFootprint &out) const;
};

} // namespace Tvl::Platform
