/*
 * Moves WGS 84 positions, taken as ITRF2014, to ETRS89 with one fixed seven-parameter shift per
 * trajectory. acceptTimeSpan picks the date in the middle of the span, has the parameters carried
 * to that date and written as a PROJ definition, and builds the transform that transformPoint then
 * applies. Until acceptTimeSpan has run, transformPoint returns false; acceptArea needs no such
 * order, as it just compares rectangles.
 */
#include "traject/ITRFtoETRS89Transform.h"

#include "geodesy/GeoTransform.h"
#include "math/CRSDef.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"
#include "util/TimeConversion.h"

#include <QDateTime>

namespace Tvl::Traject {

namespace {

// One ITRF realisation: parameters to ETRS89 at epoch 2010.0 and their yearly rates.
struct Realisation
{
    int year;
    const char *name;
    // t is in metres, r in arc-seconds and d a plain ratio, which itrfHelmertAt turns into ppm.
    double t1, t2, t3, d, r1, r2, r3;
    double dt1, dt2, dt3, dd, dr1, dr2, dr3;
};

const Realisation itrfRealisations[] = {
    { 1989, "ITRF89", 0.0243, 0.0167, 0.0567, -6.07e-09, 0.001701, 0.01029, -0.016892, 0.0, 0.0006,
        0.0014, -1e-11, 8.1e-05, 0.00049, -0.000812 },
    { 1990, "ITRF90", 0.0293, 0.0407, 0.0187, -2.67e-09, 0.001701, 0.01029, -0.016892, 0.0, 0.0006,
        0.0014, -1e-11, 8.1e-05, 0.00049, -0.000812 },
    { 1991, "ITRF91", 0.0273, 0.0367, 0.0027, -2.37e-09, 0.001701, 0.01029, -0.016892, 0.0, 0.0006,
        0.0014, -1e-11, 8.1e-05, 0.00049, -0.000812 },
    { 1992, "ITRF92", 0.0393, 0.0507, -0.0033, -9.7e-10, 0.001701, 0.01029, -0.016892, 0.0, 0.0006,
        0.0014, -1e-11, 8.1e-05, 0.00049, -0.000812 },
    { 1993, "ITRF93", 0.1051, 0.0489, -0.0139, -2.17e-09, 0.004511, 0.01367, -0.017032, 0.0029,
        0.0002, 0.0006, -1e-11, 0.000191, 0.00068, -0.000862 },
    { 1994, "ITRF94", 0.0473, 0.0527, -0.0113, -1.68e-09, 0.001701, 0.01029, -0.016892, 0.0, 0.0006,
        0.0014, -1e-11, 8.1e-05, 0.00049, -0.000812 },
    { 1996, "ITRF96", 0.0473, 0.0527, -0.0113, -1.68e-09, 0.001701, 0.01029, -0.016892, 0.0, 0.0006,
        0.0014, -1e-11, 8.1e-05, 0.00049, -0.000812 },
    { 1997, "ITRF97", 0.0473, 0.0527, -0.0113, -1.68e-09, 0.001701, 0.01029, -0.016892, 0.0, 0.0006,
        0.0014, -1e-11, 8.1e-05, 0.00049, -0.000812 },
    { 2000, "ITRF2000", 0.054, 0.051, -0.048, 0.0, 0.001701, 0.01029, -0.016632, 0.0, 0.0, 0.0, 0.0,
        8.1e-05, 0.00049, -0.000792 },
    { 2005, "ITRF2005", 0.0521, 0.0512, -0.0718, 1.2e-09, 0.001701, 0.01029, -0.016632, -0.0002,
        0.0001, -0.0018, 8e-11, 8.1e-05, 0.00049, -0.000792 },
    { 2008, "ITRF2008", 0.0531, 0.0503, -0.0765, 2.14e-09, 0.001701, 0.01029, -0.016632, 0.0001,
        0.0001, -0.0018, 8e-11, 8.1e-05, 0.00049, -0.000792 },
    { 2014, "ITRF2014", 0.0547, 0.0522, -0.0741, 2.12e-09, 0.001701, 0.01029, -0.016632, 0.0001,
        0.0001, -0.0019, 1.1e-10, 8.1e-05, 0.00049, -0.000792 },
};

// The year must match exactly: 2014 finds an entry, 2013 gives null.
const Realisation *realisationOf(int year)
{
    for (const Realisation &r : itrfRealisations)
        if (r.year == year)
            return &r;
    return nullptr;
}

// Where ETRS89 is the frame in use.
const Math::Rect2D europe(-16.1, 84.17, 40.18, 32.88);

} // namespace

HelmertParameters itrfHelmertAt(int year, const QDate &date)
{
    const Realisation *r = realisationOf(year);
    if (!r)
        return HelmertParameters {};
    // Years since 2010.0, with 1 January as day zero: 2020-01-01 gives 10.0.
    const double dt
        = double(date.year() - 2010) + double(date.dayOfYear() - 1) / double(date.daysInYear());
    // The table leads to ETRS89, but +towgs84 describes the way from the defined system to WGS 84,
    // hence the minus signs. For ITRF2014 at 2020-01-01, Tx is -(0.0547 + 10 * 0.0001) = -0.0557 m
    // and the scale is -1000000 * (2.12e-09 + 10 * 1.1e-10) = -0.00322 ppm.
    return HelmertParameters { -(r->t1 + dt * r->dt1), -(r->t2 + dt * r->dt2),
        -(r->t3 + dt * r->dt3), -1000000.0 * (r->d + dt * r->dd), -(r->r1 + dt * r->dr1),
        -(r->r2 + dt * r->dr2), -(r->r3 + dt * r->dr3) };
}

QString itrfTowgs84Definition(const HelmertParameters &p)
{
    // PROJ expects the scale after the rotations, so p[3] comes last.
    return QString::asprintf(
        "+ellps=GRS80 +nodefs +proj=longlat +towgs84=%.4f,%.4f,%.4f,%.7f,%.7f,%.7f,%.7f", p[0],
        p[1], p[2], p[4], p[5], p[6], p[3]);
}

QString itrfDefinitionAt(int year, const QDate &date)
{
    return itrfTowgs84Definition(itrfHelmertAt(year, date));
}

ITRFtoETRS89Transform::ITRFtoETRS89Transform() = default;

ITRFtoETRS89Transform::~ITRFtoETRS89Transform() = default;

bool ITRFtoETRS89Transform::acceptTimeSpan(double startTime, double endTime, int /*option*/)
{
    // The date is taken in UTC, so the epoch does not depend on the computer's time zone.
    const QDate epoch = Util::qDateTimeFromSeconds((startTime + endTime) * 0.5).toUTC().date();
    m_transform = std::make_shared<GDALWrapper::GeoTransform>(
        Math::CRSDef(4326), Math::CRSDef::fromProj4(itrfDefinitionAt(2014, epoch)), 1);
    return true;
}

bool ITRFtoETRS89Transform::acceptArea(const Math::Rect2D &area)
{
    // A partial overlap is enough, so an accepted trajectory may also have points outside the
    // rectangle.
    return area.intersects(europe);
}

bool ITRFtoETRS89Transform::transformPoint(Math::Point3D &point)
{
    return m_transform && m_transform->transform(point);
}

} // namespace Tvl::Traject
