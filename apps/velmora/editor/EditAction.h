#pragma once

#include "data/traject/Position.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

// One undo entry: the position records an operation changed, as they were before.
struct EditAction
{
    int32_t kind = 0; // 1 plan edit, 2 height edit, 3 validation, 5 reset all, 6 auto fix, 7 heave
    QDateTime time;
    QString description;
    std::vector<Tvl::Traject::Position> oldRecords;
    std::vector<int64_t> indices;
    // Position count the indices belong to; an entry of another count is never written back.
    uint64_t positionCount = 0;
};
