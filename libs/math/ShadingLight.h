#pragma once

namespace Tvl::Math {

// The light of hill-shaded grids: a unit direction (x east, y north, z up), a vertical
// exaggeration and the grid spacing. shade turns a cell's four neighbour heights into a unit
// normal and returns the Lambert shade clamped to [0, 1]; the last normal and shade are kept.
class ShadingLight
{
public:
    ShadingLight(double x, double y, double z);
    // Azimuth clockwise from north, elevation above the horizon; degrees unless radians.
    ShadingLight(double azimuth, double elevation, bool radians);

    void directionFromAngles(double azimuth, double elevation, bool radians);
    void setDirection(double x, double y, double z);
    // Stored as its magnitude.
    void setZFactor(double factor);
    void setSpacing(double spacing) { m_spacing = spacing; }
    void normalize();

    double shade(double north, double east, double south, double west);

    double directionX() const { return m_directionX; }
    double directionY() const { return m_directionY; }
    double directionZ() const { return m_directionZ; }
    double zFactor() const { return m_zFactor; }
    double spacing() const { return m_spacing; }
    double normalX() const { return m_normalX; }
    double normalY() const { return m_normalY; }
    double normalZ() const { return m_normalZ; }
    double lastShade() const { return m_shade; }
    double inverseLength() const { return m_inverseLength; }

    // Five Newton steps from a start value chosen by magnitude; 0.03125 for 0, and short of
    // the root for very large arguments.
    static double newtonSqrt(double x);
    // One Newton step from the bit-pattern estimate, in single precision.
    static float fastInverseSqrt(float x);

private:
    double m_directionX = 0.0;
    double m_directionY = 0.0;
    double m_directionZ = 0.0;
    double m_zFactor = 1.0;
    double m_spacing = 1.0;
    double m_normalX = 0.0;
    double m_normalY = 0.0;
    double m_normalZ = 0.0;
    double m_shade = 0.0;
    double m_inverseLength = 0.0;
};

} // namespace Tvl::Math
