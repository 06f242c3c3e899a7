#pragma once

#include <QString>

#include <cstdint>

// One drawn piece of the trajectory: a run of positions of one source file.
struct SectionInfo
{
    int32_t fileBlock = 0;
    int32_t numberInBlock = 0;
    uint64_t first = 0;
    uint64_t last = 0;
    QString name;
    bool visible = false;
};
