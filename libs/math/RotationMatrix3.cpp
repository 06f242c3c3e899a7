#include "math/RotationMatrix3.h"

#include <Eigen/Geometry>

namespace Tvl::Math {

namespace {

constexpr double degToRad = 0.017453292519943295;

Eigen::Quaterniond aboutX(double rad)
{
    return Eigen::Quaterniond(Eigen::AngleAxisd(rad, Eigen::Vector3d::UnitX()));
}

Eigen::Quaterniond aboutY(double rad)
{
    return Eigen::Quaterniond(Eigen::AngleAxisd(rad, Eigen::Vector3d::UnitY()));
}

Eigen::Quaterniond aboutZ(double rad)
{
    return Eigen::Quaterniond(Eigen::AngleAxisd(rad, Eigen::Vector3d::UnitZ()));
}

} // namespace

RotationMatrix3::RotationMatrix3()
    : m_elements { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }
{ }

RotationMatrix3::RotationMatrix3(double firstDeg, double secondDeg, double thirdDeg, int order)
    : RotationMatrix3()
{
    setAngles(firstDeg, secondDeg, thirdDeg, order);
}

void RotationMatrix3::setAngles(double firstDeg, double secondDeg, double thirdDeg, int order)
{
    const double a = firstDeg * degToRad;
    const double b = secondDeg * degToRad;
    const double c = thirdDeg * degToRad;

    Eigen::Quaterniond q;
    switch (order) {
    case 0:
        q = aboutZ(c) * aboutY(a) * aboutX(b);
        break;
    case 1:
        q = aboutZ(c) * aboutX(b) * aboutY(a);
        break;
    case 2:
        q = aboutZ(b) * aboutX(a) * aboutY(c);
        break;
    case 3:
        q = aboutZ(a) * aboutX(b) * aboutY(c);
        break;
    default:
        return;
    }

    // Eigen stores column after column, as m_elements does.
    const Eigen::Matrix3d m = q.toRotationMatrix();
    for (int i = 0; i < 9; ++i)
        m_elements[static_cast<std::size_t>(i)] = m.data()[i];
}

void RotationMatrix3::rotate(double &x, double &y, double &z) const
{
    const auto &m = m_elements;
    const double nx = m[0] * x + m[3] * y + m[6] * z;
    const double ny = m[1] * x + m[4] * y + m[7] * z;
    const double nz = m[2] * x + m[5] * y + m[8] * z;
    x = nx;
    y = ny;
    z = nz;
}

void RotationMatrix3::rotateInverse(double &x, double &y, double &z) const
{
    const auto &m = m_elements;
    const double nx = m[0] * x + m[1] * y + m[2] * z;
    const double ny = m[3] * x + m[4] * y + m[5] * z;
    const double nz = m[6] * x + m[7] * y + m[8] * z;
    x = nx;
    y = ny;
    z = nz;
}

void RotationMatrix3::rotateToEnu(double &x, double &y, double &z) const
{
    rotate(x, y, z);
    const double north = x;
    x = y;
    y = north;
    z = -z;
}

void RotationMatrix3::rotateFromEnu(double &x, double &y, double &z) const
{
    const double east = x;
    x = y;
    y = east;
    z = -z;
    rotateInverse(x, y, z);
}

void RotationMatrix3::assign(const RotationMatrix3 &other)
{
    m_elements = other.m_elements;
}

} // namespace Tvl::Math
