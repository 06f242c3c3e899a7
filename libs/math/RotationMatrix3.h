#pragma once

#include <array>

namespace Tvl::Math {

// Rotation from the body frame (x forward, y starboard, z down) into the
// local-level frame (x north, y east, z down), built from three attitude
// angles in degrees. Build once, then rotate many triples in place.
//
// Rotation orders (A, B, C = first, second, third angle):
//   0: Rz(C)·Ry(A)·Rx(B)  pitch, roll, heading
//   1: Rz(C)·Rx(B)·Ry(A)  pitch, roll, heading
//   2: Rz(B)·Rx(A)·Ry(C)
//   3: Rz(A)·Rx(B)·Ry(C)
class RotationMatrix3
{
public:
    // The identity until angles are set or another matrix is assigned.
    RotationMatrix3();
    // An order outside 0 to 3 leaves the identity.
    RotationMatrix3(double firstDeg, double secondDeg, double thirdDeg, int order);

    // An order outside 0 to 3 keeps the current matrix.
    void setAngles(double firstDeg, double secondDeg, double thirdDeg, int order);

    // (x, y, z) becomes M·(x, y, z).
    void rotate(double &x, double &y, double &z) const;
    // (x, y, z) becomes Mᵀ·(x, y, z), the inverse rotation.
    void rotateInverse(double &x, double &y, double &z) const;
    // rotate, then north-east-down becomes east-north-up.
    void rotateToEnu(double &x, double &y, double &z) const;
    // East-north-up becomes north-east-down, then rotateInverse.
    void rotateFromEnu(double &x, double &y, double &z) const;

    void assign(const RotationMatrix3 &other);

private:
    // Column after column: element (row r, column c) at r + 3c.
    std::array<double, 9> m_elements;
};

} // namespace Tvl::Math
