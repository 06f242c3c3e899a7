#include "math/ShadingLight.h"

#include "math/ScalarMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Tvl::Math {

ShadingLight::ShadingLight(double x, double y, double z)
{
    setDirection(x, y, z);
}

ShadingLight::ShadingLight(double azimuth, double elevation, bool radians)
{
    directionFromAngles(azimuth, elevation, radians);
}

void ShadingLight::directionFromAngles(double azimuth, double elevation, bool radians)
{
    if (!radians) {
        azimuth = azimuth * Pi / 180.0;
        elevation = elevation * Pi / 180.0;
    }
    setDirection(std::sin(azimuth) * std::cos(elevation), std::cos(azimuth) * std::cos(elevation),
        std::sin(elevation));
}

void ShadingLight::setDirection(double x, double y, double z)
{
    m_directionX = x;
    m_directionY = y;
    m_directionZ = z;
    normalize();
}

void ShadingLight::setZFactor(double factor)
{
    m_zFactor = std::fabs(factor);
}

void ShadingLight::normalize()
{
    const double inverse = 1.0
        / newtonSqrt(m_directionX * m_directionX + m_directionY * m_directionY
            + m_directionZ * m_directionZ);
    m_directionX *= inverse;
    m_directionY *= inverse;
    m_directionZ *= inverse;
}

double ShadingLight::shade(double north, double east, double south, double west)
{
    m_normalX = (west - east) * m_zFactor;
    m_normalY = (north - south) * m_zFactor;
    m_normalZ = 2.0 * m_spacing;
    const float squaredLength
        = static_cast<float>(m_normalX * m_normalX + m_normalY * m_normalY + m_normalZ * m_normalZ);
    m_inverseLength = fastInverseSqrt(squaredLength);
    m_normalX *= m_inverseLength;
    m_normalY *= m_inverseLength;
    m_normalZ *= m_inverseLength;
    const double lambert
        = m_normalX * m_directionX + m_normalY * m_directionY + m_normalZ * m_directionZ;
    m_shade = lambert < 0.0 ? 0.0 : lambert > 1.0 ? 1.0 : lambert;
    return m_shade;
}

double ShadingLight::newtonSqrt(double x)
{
    double b = x < 10.0   ? 1.0
        : x < 100.0       ? 10.0
        : x < 10000.0     ? 100.0
        : x < 1000000.0   ? 1000.0
        : x < 100000000.0 ? 10000.0
                          : 100000.0;
    for (int step = 0; step < 5; ++step)
        b = (x / b + b) * 0.5;
    return b;
}

float ShadingLight::fastInverseSqrt(float x)
{
    int32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    bits = 0x5F375A86 - (bits >> 1);
    float estimate = 0.0f;
    std::memcpy(&estimate, &bits, sizeof estimate);
    return (1.5f - 0.5f * x * estimate * estimate) * estimate;
}

} // namespace Tvl::Math
