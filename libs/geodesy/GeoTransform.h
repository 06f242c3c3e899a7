#pragma once

#include "math/CRSDef.h"
#include "math/IGeoTransform.h"

#include <QString>

#include <memory>
#include <string>

namespace Tvl {
namespace GDALWrapper {

// The suite's coordinate transformation between two reference systems over GDAL/OGR, with the
// suite's own additions to a definition on either side: a local construction grid, a vertical
// shift and a geoid applied against WGS 84 heights.
//
// transform and inverseTransform serialise on the object's own mutex, so one object may be
// shared between threads. A side that does not import leaves the object without the
// transformations that need it: every transformation then fails and the other questions get
// their neutral answers.
class GeoTransform : public Math::IGeoTransform
{
public:
    // mode 0 passes heights through unchanged; any other value transforms them.
    GeoTransform(const Math::CRSDef &source, const Math::CRSDef &target, int mode = 1);
    ~GeoTransform() override;

    GeoTransform(const GeoTransform &) = delete;
    GeoTransform &operator=(const GeoTransform &) = delete;

    // Kinds as in Math::CRSDef: 2 an EPSG code, 3 a PROJ.4 text; any other kind gives the side
    // no reference system.
    static std::unique_ptr<GeoTransform> fromDefinitions(
        const QString &sourceText, int sourceKind, const QString &targetText, int targetKind);
    // Codes 0, 0 give an object without transformations.
    static std::unique_ptr<GeoTransform> fromEpsg(int sourceCode, int targetCode);
    static std::unique_ptr<GeoTransform> fromStdStrings(
        const std::string &sourceWkt, const std::string &targetWkt);
    static std::unique_ptr<GeoTransform> fromStrings(
        const QString &sourceWkt, const QString &targetWkt);

    // GDAL's message after the last failed transformation; empty after a successful one.
    QString lastErrorText() const;

    std::unique_ptr<Math::IGeoTransform> clone() const override;
    // A point in source coordinates, or in target coordinates when projected. A transform from
    // a projection to geographic coordinates answers for its source projection: the point is
    // then in source coordinates when projected, in target ones when not.
    double gridConvergence(const Math::Point3D *point, bool pointIsProjected) override;
    // Both multiplied by linearUnits, so callers divide by it.
    void scaleFactors(double &scaleX, double &scaleY, const Math::Point3D *point) override;
    double scaleFactor(const Math::Point3D *point) override;
    double linearUnits() const override;
    // A failure returns false and sets the point to (0, 0, 0), z kept in mode 0.
    bool transform(Math::Point3D &point) override;
    bool inverseTransform(Math::Point3D &point) override;
    // Metres on the source ellipsoid; 0 on failure.
    double geodeticDistance(
        const Math::Point3D &first, const Math::Point3D &second, bool pointsAreProjected) override;

private:
    struct Private;

    explicit GeoTransform(std::unique_ptr<Private> data);

    std::unique_ptr<Private> d;
};

std::shared_ptr<GeoTransform> sharedGeoTransform(
    const Math::CRSDef &source, const Math::CRSDef &target, int mode = 1);
// From WGS 84 geographic (EPSG 4326) to the target.
std::shared_ptr<GeoTransform> geoTransformVariantFor(const Math::CRSDef &target, bool mode = true);

} // namespace GDALWrapper
} // namespace Tvl
