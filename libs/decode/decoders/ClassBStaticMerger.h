#pragma once

#include "data/raw/TargetReports.h"

#include <map>

namespace Tvl::Decode {

// A class B vessel sends its static data in two parts: the name (part A) and the ship type,
// call sign and dimensions (part B). Keeps both per MMSI, so that either part gives the whole
// record; without this the dimensions never reach a target, as only named records do.
class ClassBStaticMerger
{
public:
    // Vessels kept at most; the oldest state is dropped wholesale beyond it.
    static constexpr std::size_t maxVessels = 4096;

    // The part merged with what is known of its vessel.
    Data::TargetStatic merge(const Data::TargetStatic &part);

private:
    std::map<qint32, Data::TargetStatic> m_vessels;
};

} // namespace Tvl::Decode
