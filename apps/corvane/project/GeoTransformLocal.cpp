#include "project/GeoTransformLocal.h"

#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"

namespace {

// Math::CRSDef kind of a PROJ text.
constexpr int projText = 3;

} // namespace

GeoTransformLocal::GeoTransformLocal(double latitude, double longitude, double falseEasting,
    double falseNorthing, double semiMajorAxis, double inverseFlattening)
    : m_latitude(latitude)
    , m_longitude(longitude)
    , m_falseEasting(falseEasting)
    , m_falseNorthing(falseNorthing)
{
    const double flattening = inverseFlattening != 0.0 ? 1.0 / inverseFlattening : 0.0;
    // Numbers in the C locale whatever the user's.
    m_definition = QString::asprintf("+a=%.10f +f=%.10f +lat_0=%.10f +lon_0=%.10f +x_0=%.3f "
                                     "+y_0=%.3f +proj=ortho +units=m +toWgs84=0,0,0 +no_defs",
        semiMajorAxis, flattening, latitude, longitude, falseEasting, falseNorthing);
    m_projection = Tvl::GDALWrapper::GeoTransform::fromDefinitions(
        QStringLiteral("+proj=longlat +datum=WGS84 +no_defs"), projText, m_definition, projText);
}

GeoTransformLocal::GeoTransformLocal(const GeoTransformLocal &other)
    : m_definition(other.m_definition)
    , m_latitude(other.m_latitude)
    , m_longitude(other.m_longitude)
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

Tvl::Math::Point3D GeoTransformLocal::originLocal() const
{
    return { m_falseEasting, m_falseNorthing, m_heightOffset };
}

Tvl::Math::Point3D GeoTransformLocal::originRadians() const
{
    constexpr double toRadians = 3.14159265358979323846 / 180.0;
    return { m_longitude * toRadians, m_latitude * toRadians, 0.0 };
}
