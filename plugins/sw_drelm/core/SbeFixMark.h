#pragma once

#include <map>

namespace Tvl::Drelm {

// One fix of the line, positioned at the sounding nearest in time.
struct SbeFixMark
{
    double time = 0.0;
    int fixNumber = 0;
    int flags = 0; // of the fix result; 0 for fixes from auxiliary data
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    double chainage = 0.0; // transducer chainage of that sounding
};

// Fixes by time; a later fix of the same time takes the place of the earlier.
using SbeFixMap = std::map<double, SbeFixMark>;

} // namespace Tvl::Drelm
