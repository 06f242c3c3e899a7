#pragma once

#include "editing/operations/EditStateRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Which saved ping record is of which ping of a file, in the project it was saved in or in
// another one that holds the same file, after the file was imported again or not.
namespace EditStateRecords {

// What a ping of the project's file shows of itself.
struct PingEvidence
{
    int32_t systemId = 0;
    int32_t footprintCount = 0;
    double time = 0.0;
    uint64_t number = 0;
    uint64_t places = 0;
    PingShape shape;
};

PingEvidence evidenceOf(const Tvl::Data::PingResult &ping);

constexpr size_t NoRecord = size_t(-1);

// For each ping of the file, in file order, the record that is of it, or NoRecord. A record is
// of a ping only where what neither another CRS, corrected navigation, a numbering by the order
// in the file nor a time moved by whole ping intervals can give another ping names that ping
// alone; every other record is of none.
std::vector<size_t> matchRecords(
    const std::vector<PingEdit> &records, const std::vector<PingEvidence> &pings, const FileEntry &saved);

} // namespace EditStateRecords
