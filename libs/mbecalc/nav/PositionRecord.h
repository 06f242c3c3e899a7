#pragma once

#include <cstdint>

namespace Tvl::MbeCalc {

// One position in a navigation buffer: an antenna fix, a vehicle position or
// a point of an offset track. Grid coordinates in the projection's units; a
// USBL fix holds forward, starboard, down in metres instead.
struct PositionRecord
{
    // Bits of qualityFlags.
    static constexpr std::uint16_t HorizontalErrorTooLarge = 0x0001;
    static constexpr std::uint16_t VerticalErrorTooLarge = 0x0002;
    static constexpr std::uint16_t QualityIndicatorRejected = 0x0004;
    // Bit of processed: the record has been turned into a vehicle position.
    static constexpr std::uint16_t Processed = 0x0001;

    double time = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double height2 = 0.0;
    // Position mode (quality indicator); the status for a USBL fix.
    std::int32_t mode = 0;
    std::uint16_t qualityFlags = 0;
    std::uint16_t processed = 0;
    // The reference bearing of a USBL fix, degrees.
    double extra = 0.0;
    float errorH = 0.0f;
    float errorV = 0.0f;

    bool isProcessed() const { return (processed & Processed) != 0; }
};

} // namespace Tvl::MbeCalc
