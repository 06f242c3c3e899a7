#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace Tvl::Sp {

// A ping record as the spatial index of a point file stores it with its box.
struct PingQueryRecord
{
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    char spare[8] = {}; // stored with the box, not used here
    qint64 recordPosition = 0; // byte position of the ping record in the file
    qint32 recordLength = 0;
    // The footprint as an oriented rectangle: first axis (f1, f2), half sizes f4 (first
    // axis) and f3 (second axis); g1 and g2 negate f2 and f1 in the second axis.
    float f1 = 0.0f;
    float f2 = 0.0f;
    float f3 = 0.0f;
    float f4 = 0.0f;
    bool g1 = false;
    bool g2 = false;
};

// The selected records of one point file.
struct PingQueryFile
{
    std::wstring path;
    qint32 fileId = 0;
    std::vector<PingQueryRecord> records;
};

// What a spatial query of a project's point files selected.
using PingQuery = std::vector<PingQueryFile>;

} // namespace Tvl::Sp
