#pragma once

#include <QtGlobal>

#include <array>

namespace Tvl::Decode {

// Latest data of each frame type of a WitMotion inertial sensor. A frame is 11 bytes:
// 0x55, the type (0x50 to 0x59), four little-endian int16 values and a checksum that the
// driver has already checked.
class WitMotionParser
{
public:
    static constexpr int firstType = 0x50;
    static constexpr int accelerationFrame = 0x51;
    static constexpr int angularRateFrame = 0x52;
    static constexpr int angleFrame = 0x53;
    static constexpr int rawValuesFrame = 0x54;
    static constexpr int quaternionFrame = 0x59;

    struct Vector
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    struct Acceleration
    {
        Vector axes; // m/s²
        double fourth = 0.0;
    };
    struct Angles
    {
        double roll = 0.0; // degrees
        double pitch = 0.0;
        double yaw = 0.0;
    };
    struct RawValues
    {
        qint16 i1 = 0;
        qint16 i2 = 0;
        qint16 i3 = 0;
    };
    struct Quaternion
    {
        double q0 = 0.0;
        double q1 = 0.0;
        double q2 = 0.0;
        double q3 = 0.0;
    };

    WitMotionParser();

    // Stores the frame; its type, or 0 when it is short, does not start with 0x55 or has an
    // unknown type.
    int parseFrame(const char *bytes, qint32 length);

    Acceleration acceleration() const;
    // Degrees per second.
    Vector angularRate() const;
    Angles angles() const;
    RawValues rawValues() const;
    Quaternion quaternion() const;

private:
    static constexpr int typeCount = 10;
    using Slot = std::array<qint16, 4>;

    const Slot &slot(int type) const;

    std::array<Slot, typeCount> m_slots {};
    double m_gravity = 9.82;
};

} // namespace Tvl::Decode
