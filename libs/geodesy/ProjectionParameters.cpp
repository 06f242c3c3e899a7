#include "geodesy/ProjectionParameters.h"

#include "geodesy/ProjectionCollection.h"

namespace Tvl {
namespace GDALWrapper {

namespace {

struct ParameterColumn
{
    uint16_t bit;
    const char *key;
    double ProjectionParameters::*field;
    int decimals;
};

// In writing order. Each key is written from the field that reading stores it in, so that a
// definition survives being read and written again; "lat_ts" (no field of its own) is written
// from latitudeOfTrueScale.
const ParameterColumn parameterColumns[] = {
    { sProjectionInfo::FalseEasting, "x_0", &ProjectionParameters::falseEasting, 4 },
    { sProjectionInfo::FalseNorthing, "y_0", &ProjectionParameters::falseNorthing, 4 },
    { sProjectionInfo::LatitudeOfOrigin, "lat_0", &ProjectionParameters::latitudeOfOrigin, 12 },
    { sProjectionInfo::LatitudeOfTrueScale, "lat_ts", nullptr, 12 },
    { sProjectionInfo::CentralMeridian, "lon_0", &ProjectionParameters::centralMeridian, 12 },
    { sProjectionInfo::CentreLongitude, "lonc", &ProjectionParameters::centralMeridian, 12 },
    { sProjectionInfo::StandardParallel1, "lat_1", &ProjectionParameters::standardParallel1, 12 },
    { sProjectionInfo::StandardParallel2, "lat_2", &ProjectionParameters::standardParallel2, 12 },
    { sProjectionInfo::Alpha, "alpha", &ProjectionParameters::alpha, 12 },
    { sProjectionInfo::Gamma, "gamma", &ProjectionParameters::gamma, 10 },
    { sProjectionInfo::ScaleFactor, "k_0", &ProjectionParameters::scaleFactor, 10 },
};

// In reading order: a later key of the same field wins ("lonc" over "lon_0", "k_0" over "k").
const std::pair<const char *, double ProjectionParameters::*> readColumns[] = {
    { "x_0", &ProjectionParameters::falseEasting },
    { "y_0", &ProjectionParameters::falseNorthing },
    { "lat_0", &ProjectionParameters::latitudeOfOrigin },
    { "lon_0", &ProjectionParameters::centralMeridian },
    { "lonc", &ProjectionParameters::centralMeridian },
    { "lat_1", &ProjectionParameters::standardParallel1 },
    { "lat_2", &ProjectionParameters::standardParallel2 },
    { "lat_ts", &ProjectionParameters::standardParallel1 },
    { "k", &ProjectionParameters::scaleFactor },
    { "k_0", &ProjectionParameters::scaleFactor },
    { "alpha", &ProjectionParameters::alpha },
    { "gamma", &ProjectionParameters::gamma },
};

const QString utmId = QStringLiteral("utm");
const QString lcc1Id = QStringLiteral("lccsp1");

} // namespace

void ProjectionParameters::reset()
{
    *this = ProjectionParameters();
}

void ProjectionParameters::assign(const ProjectionParameters &other)
{
    *this = other;
}

void ProjectionParameters::setProjection(const QString &id)
{
    projection = id;
}

bool ProjectionParameters::isUtm() const
{
    return projection == utmId;
}

double ProjectionParameters::centralMeridianForZone(uint32_t zone)
{
    return 6.0 * zone - 183.0;
}

double ProjectionParameters::setUtm(uint32_t utmZone, bool southern)
{
    reset();
    projection = utmId;
    south = southern;
    scaleFactor = 0.9996;
    falseEasting = 500000.0;
    zone = utmZone;
    // The "south" parameter of PROJ.4 takes care of the false northing.
    falseNorthing = 0.0;
    centralMeridian = centralMeridianForZone(utmZone);
    return centralMeridian;
}

QString ProjectionParameters::toProj4() const
{
    const ProjectionCollection projections;
    const sProjectionInfo *info = projections.find(projection);
    if (info == nullptr)
        return QString();

    Proj4ParameterMap map;
    map[QStringLiteral("proj")] = projection;
    for (const ParameterColumn &column : parameterColumns) {
        if ((info->parameterFlags & column.bit) == 0)
            continue;
        const double value = column.field == nullptr ? latitudeOfTrueScale() : this->*column.field;
        // A scale factor of 0 means none was given; PROJ refuses k_0=0 and defaults to 1.
        if (column.bit == sProjectionInfo::ScaleFactor && value == 0.0)
            continue;
        map[QString::fromLatin1(column.key)] = QString::number(value, 'f', column.decimals);
    }
    if ((info->parameterFlags & sProjectionInfo::Zone) != 0)
        map[QStringLiteral("zone")] = QString::number(zone);
    if (south)
        map[QStringLiteral("south")] = QString();
    if (projection == lcc1Id) {
        map[QStringLiteral("proj")] = QStringLiteral("lcc");
        map[QStringLiteral("lat_1")] = map.value(QStringLiteral("lat_0"));
    }

    QString text;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        text += QStringLiteral(" +") + it.key();
        if (!it.value().isEmpty())
            text += QLatin1Char('=') + it.value();
    }
    return text;
}

void ProjectionParameters::fromProj4(const Proj4ParameterMap &parameters)
{
    const auto proj = parameters.constFind(QStringLiteral("proj"));
    if (proj == parameters.cend())
        return;
    projection = proj.value();

    if (projection == utmId) {
        const auto zoneValue = parameters.constFind(QStringLiteral("zone"));
        if (zoneValue != parameters.cend())
            setUtm(zoneValue.value().toUInt(), parameters.contains(QStringLiteral("south")));
        return;
    }

    for (const auto &column : readColumns) {
        const auto value = parameters.constFind(QString::fromLatin1(column.first));
        if (value != parameters.cend())
            this->*column.second = value.value().toDouble();
    }
    if (parameters.contains(QStringLiteral("lat_ts")))
        trueScaleGiven = true;
    if (projection == QLatin1String("lcc") && !parameters.contains(QStringLiteral("lat_2")))
        projection = lcc1Id;
}

double ProjectionParameters::latitudeOfTrueScale() const
{
    // Writing the origin in its place keeps the scale factor of a polar system given by one:
    // PROJ takes "k_0" only where "lat_ts" equals "lat_0" or is missing.
    return trueScaleGiven ? standardParallel1 : latitudeOfOrigin;
}

void ProjectionParameters::setLatitudeOfTrueScale(double degrees)
{
    standardParallel1 = degrees;
    trueScaleGiven = true;
}

} // namespace GDALWrapper
} // namespace Tvl
