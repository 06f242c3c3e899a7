#pragma once

#include <cstdint>

namespace Tvl::VTKWidgets {

// What a colour mapper needs of one point.
struct sPointAttributes
{
    double z = 0.0;
    float horizontalDistance = 0.0f;
    float intensity = 0.0f;
    float quality = 0.0f;
    uint16_t fileId = 0;
    uint16_t systemId = 0;
    uint8_t classId = 0;
    // 0 accepted; else bit 0 rejected, 1 in the recorded data, 2 manually, 3 automatically.
    uint8_t flag = 0;
    uint32_t rgb = 0; // 0xAARRGGBB, 0 = none
};

} // namespace Tvl::VTKWidgets
