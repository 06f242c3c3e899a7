#pragma once

#include <cstdint>

namespace Tvl::MbeCalc {

// Attitude or heading of one instant: degrees, heading 0..360; heave in the
// projection's units.
struct AttitudeRecord
{
    // Bits of state.
    // Set once the record may be used; a vehicle whose attitude is completed
    // from a linked vehicle gets it when that is done.
    static constexpr std::uint8_t Usable = 0x01;
    // The lever-arm induced heave has been taken out of heave.
    static constexpr std::uint8_t HeaveCorrected = 0x02;

    double time = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0;
    double heave = 0.0;
    float pitchError = 0.0f;
    float rollError = 0.0f;
    float headingError = 0.0f;
    float heaveError = 0.0f;
    std::uint8_t state = 0;

    bool isUsable() const { return (state & Usable) != 0; }
};

} // namespace Tvl::MbeCalc
