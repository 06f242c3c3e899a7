#pragma once

#include <cstdint>

// How a trajectory is cut into sections. Sections always end at file changes and at the
// vertex count; the two split switches are only kept for the settings file.
struct SectionSettings
{
    bool splitOnFileId = true;
    bool splitOnVertexCount = true;
    bool splitOnTimeGap = false;
    uint64_t maxVertexCount = 50000;
    double maxTimeGap = 5.0;
};
