#include "project/GeoTransformLocal.h"

#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"

namespace {

// Math::CRSDef kind of a PROJ text.
constexpr int projText = 3;

} // namespace

GeoTransformLocal::GeoTransformLocal(double latitude, double longitude, double falseEasting,
    double falseNorthing, double semiMajorAxis, double inverseFlattening)
    : m_falseEasting(falseEasting)
    , m_falseNorthing(falseNorthing)
{
    const QString ellipsoid = QStringLiteral(" +a=%1 +rf=%2")
                                  .arg(semiMajorAxis, 0, 'f', 3)
                                  .arg(inverseFlattening, 0, 'f', 9);
    m_definition = QStringLiteral("+proj=ortho +lat_0=%1 +lon_0=%2 +x_0=%3 +y_0=%4")
                       .arg(latitude, 0, 'f', 10)
                       .arg(longitude, 0, 'f', 10)
                       .arg(falseEasting, 0, 'f', 3)
                       .arg(falseNorthing, 0, 'f', 3)
        + ellipsoid + QStringLiteral(" +units=m +no_defs");
    m_projection = Tvl::GDALWrapper::GeoTransform::fromDefinitions(
        QStringLiteral("+proj=longlat") + ellipsoid + QStringLiteral(" +no_defs"), projText,
        m_definition, projText);
}

GeoTransformLocal::GeoTransformLocal(const GeoTransformLocal &other)
    : m_definition(other.m_definition)
    , m_falseEasting(other.m_falseEasting)
    , m_falseNorthing(other.m_falseNorthing)
    , m_heightOffset(other.m_heightOffset)
    , m_projection(other.m_projection ? other.m_projection->clone() : nullptr)
{
}

GeoTransformLocal::~GeoTransformLocal() = default;

std::unique_ptr<Tvl::Math::IGeoTransform> GeoTransformLocal::clone() const
{
    return std::unique_ptr<Tvl::Math::IGeoTransform>(new GeoTransformLocal(*this));
}

double GeoTransformLocal::gridConvergence(const Tvl::Math::Point3D *, bool)
{
    return 0.0;
}

void GeoTransformLocal::scaleFactors(double &scaleX, double &scaleY, const Tvl::Math::Point3D *)
{
    scaleX = 1.0;
    scaleY = 1.0;
}

double GeoTransformLocal::scaleFactor(const Tvl::Math::Point3D *)
{
    return 1.0;
}

double GeoTransformLocal::linearUnits() const
{
    return 1.0;
}

bool GeoTransformLocal::transform(Tvl::Math::Point3D &point)
{
    if (!m_projection)
        return false;
    const double z = point.z;
    if (!m_projection->transform(point))
        return false;
    point.z = z + m_heightOffset;
    return true;
}

bool GeoTransformLocal::inverseTransform(Tvl::Math::Point3D &point)
{
    if (!m_projection)
        return false;
    const double z = point.z;
    if (!m_projection->inverseTransform(point))
        return false;
    point.z = z - m_heightOffset;
    return true;
}

Tvl::Math::Point3D GeoTransformLocal::origin() const
{
    return { m_falseEasting, m_falseNorthing, m_heightOffset };
}
