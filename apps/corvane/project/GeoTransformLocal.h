#pragma once

#include "math/IGeoTransform.h"

#include <QString>

#include <memory>

// The local frame of a survey area: an orthographic projection at the origin with false
// easting and northing, heights shifted by a fixed offset. Longitude and latitude (WGS 84) in
// degrees as x and y. The transform goes through its own definition text, so the text stored as
// the project's reference system gives the same coordinates.
class GeoTransformLocal : public Tvl::Math::IGeoTransform
{
public:
    GeoTransformLocal(double latitude, double longitude, double falseEasting, double falseNorthing,
        double semiMajorAxis, double inverseFlattening);
    ~GeoTransformLocal() override;

    std::unique_ptr<Tvl::Math::IGeoTransform> clone() const override;
    double gridConvergence(const Tvl::Math::Point3D *point, bool pointIsProjected) override;
    void scaleFactors(double &scaleX, double &scaleY, const Tvl::Math::Point3D *point) override;
    double scaleFactor(const Tvl::Math::Point3D *point) override;
    double linearUnits() const override;
    bool transform(Tvl::Math::Point3D &point) override;
    bool inverseTransform(Tvl::Math::Point3D &point) override;

    void setHeightOffset(double offset) { m_heightOffset = offset; }
    double heightOffset() const { return m_heightOffset; }
    // The origin in local coordinates: (false easting, false northing, height offset).
    Tvl::Math::Point3D originLocal() const;
    // (longitude, latitude, 0) of the origin in radians.
    Tvl::Math::Point3D originRadians() const;
    QString proj4Text() const { return m_definition; }

private:
    GeoTransformLocal(const GeoTransformLocal &other);

    QString m_definition;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_falseEasting = 0.0;
    double m_falseNorthing = 0.0;
    double m_heightOffset = 0.0;
    std::unique_ptr<Tvl::Math::IGeoTransform> m_projection;
};
