/*
 * Converts points between two coordinate reference systems with OGR, and derives grid convergence,
 * scale factors and distances from those conversions. Each side is read from its definition into a
 * CrsSide, from which the forward and inverse transformations and the two to WGS 84 are made. A
 * point passes through the construction grid, geoid correction and OGR transformation, and the
 * inverse undoes the steps in reverse order. One mutex guards the OGR objects and the error text;
 * plain numbers copied at construction serve the derived queries without it. A system that could
 * not be read leaves the transformations null, and queries then return neutral values.
 */
#include "geodesy/GeoTransform.h"

#include "geodesy/GdalErrorScope.h"
#include "geodesy/Proj4Srs.h"
#include "geodesy/Proj4Text.h"
#include "geodesy/sConstructionGridDef.h"
#include "math/Bearings.h"
#include "math/Ellipsoid.h"
#include "math/LocalConstructionGrid.h"
#include "math/Point3D.h"
#include "math/ScalarMath.h"

#include <cpl_error.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <mutex>

namespace Tvl {
namespace GDALWrapper {

namespace {

using Math::Point3D;

struct TransformationDeleter
{
    void operator()(OGRCoordinateTransformation *transformation) const
    {
        OGRCoordinateTransformation::DestroyCT(transformation);
    }
};

using Transformation = std::unique_ptr<OGRCoordinateTransformation, TransformationDeleter>;

const char *const failedText = "Coordinate transformation failed";

// Makes x the longitude or easting and y the latitude or northing, whatever order the authority
// defines; EPSG:4326 itself puts latitude first. The rest of the code relies on this, for example
// when it passes y before x to the ellipsoid functions.
void useGisAxisOrder(OGRSpatialReference &srs)
{
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
}

// GDAL 3 passes z unchanged between two 2-D systems, so a datum change would leave heights
// alone; a 3-D system carries its ellipsoidal height through the transformation.
void promoteTo3D(OGRSpatialReference &srs)
{
    if (!srs.IsEmpty() && srs.GetAxesCount() < 3)
        srs.PromoteTo3D(nullptr);
    useGisAxisOrder(srs);
}

void importEpsg(OGRSpatialReference &srs, int code)
{
    useGisAxisOrder(srs);
    // A failed import leaves an empty reference, which createTransformation answers with null, so
    // the failure shows up later as a transform that returns false.
    if (srs.importFromEPSG(code) != OGRERR_NONE)
        srs.Clear();
    useGisAxisOrder(srs);
}

void importWkt(OGRSpatialReference &srs, const char *wkt)
{
    useGisAxisOrder(srs);
    if (srs.importFromWkt(wkt) != OGRERR_NONE)
        srs.Clear();
    useGisAxisOrder(srs);
}

OGRSpatialReference wgs84Reference(bool threeD)
{
    OGRSpatialReference srs;
    importEpsg(srs, 4326);
    if (threeD)
        promoteTo3D(srs);
    return srs;
}

Transformation createTransformation(const OGRSpatialReference &from, const OGRSpatialReference &to)
{
    if (from.IsEmpty() || to.IsEmpty())
        return nullptr;
    return Transformation(OGRCreateCoordinateTransformation(&from, &to));
}

// Builds a separate object from the same two systems, since one OGR transformation must not be
// used by two threads at once.
Transformation recreate(const Transformation &transformation)
{
    if (!transformation)
        return nullptr;
    return Transformation(OGRCreateCoordinateTransformation(
        transformation->GetSourceCS(), transformation->GetTargetCS()));
}

// GDAL 3 reports a failed point with infinite coordinates; the point is written only on success.
bool runTransformation(OGRCoordinateTransformation &transformation, Point3D &point)
{
    double x = point.x;
    double y = point.y;
    double z = point.z;
    int success = FALSE;
    if (!transformation.Transform(1, &x, &y, &z, &success) || !success || !std::isfinite(x)
        || !std::isfinite(y) || !std::isfinite(z))
        return false;
    point = Point3D(x, y, z);
    return true;
}

// One side of a transformation as its definition gave it.
struct CrsSide
{
    OGRSpatialReference spatialReference;
    double verticalShift = 0.0;
    Math::LocalConstructionGrid grid;
    // From WGS 84 geographic with the side's geoid grid to WGS 84 geographic.
    Transformation geoidTransformation;

    void fill(const QString &text, int kind);
    void copyFrom(const CrsSide &other);

private:
    void makeGeoidTransformation(const QString &geoidParameter);
    void applyConstructionGrid(const QString &text);
};

// Resets the side before reading, so nothing of an earlier definition survives. An EPSG side gets
// no vertical shift, construction grid or geoid; a kind that is neither EPSG nor PROJ.4 leaves the
// reference empty, and no transformation can be made from it.
void CrsSide::fill(const QString &text, int kind)
{
    spatialReference.Clear();
    useGisAxisOrder(spatialReference);
    verticalShift = 0.0;
    grid.reset();
    geoidTransformation.reset();

    if (kind == Math::CRSDef::KindEpsg) {
        importEpsg(spatialReference, text.toInt());
        return;
    }
    if (kind != Math::CRSDef::KindProj4)
        return;

    QString resolved = text;
    resolveGridPaths(resolved);
    // Separates the suite's own parameters from the text, so that importProj4 receives only what
    // remains.
    const SuiteParameters suite = extractSuiteParameters(resolved);
    if (importProj4(spatialReference, suite.remainingText) != OGRERR_NONE)
        spatialReference.Clear();
    useGisAxisOrder(spatialReference);
    verticalShift = suite.verticalShift;
    if (suite.geoidRelativeToWgs84)
        makeGeoidTransformation(suite.geoidParameter);
    // Reads the definition as it was given, not the text left over after the extraction.
    applyConstructionGrid(text);
}

// When the import fails, the transformation stays null and correctGeoid leaves the heights on this
// side alone.
void CrsSide::makeGeoidTransformation(const QString &geoidParameter)
{
    QString text = crsProj4Text(Math::CRSDef::wgs84()) + QLatin1Char(' ') + geoidParameter;
    resolveGridPaths(text);
    OGRSpatialReference geoid;
    if (importProj4(geoid, text) != OGRERR_NONE)
        return;
    useGisAxisOrder(geoid);
    // The geoid undulation comes out as an ellipsoidal height only against a 3-D WGS 84.
    geoidTransformation = createTransformation(geoid, wgs84Reference(true));
}

// With neither kind of definition the grid stays undefined as fill left it, and both directions
// skip it.
void CrsSide::applyConstructionGrid(const QString &text)
{
    const sConstructionGridDef def
        = sConstructionGridDef::fromText(proj4ParameterByText(QStringLiteral("tvlcongrid"), text));
    if (def.kind == sConstructionGridDef::Parameters)
        grid.setParameters(def.p1, def.p2, def.angle1, def.angle2, def.scaleX, def.scaleY);
    else if (def.kind == sConstructionGridDef::PointPairs)
        grid.setFromPointPairs(def.p1, def.p2, def.p3, def.p4);
}

void CrsSide::copyFrom(const CrsSide &other)
{
    spatialReference = other.spatialReference;
    useGisAxisOrder(spatialReference);
    verticalShift = other.verticalShift;
    grid = other.grid;
    geoidTransformation = recreate(other.geoidTransformation);
}

// The "Before" steps turn a height above the geoid into an ellipsoidal one on the side the point
// leaves; the "After" steps turn it back on the side where it arrives.
enum class GeoidStep
{
    SourceAfterInverse = 0,
    SourceBeforeForward = 1,
    TargetAfterForward = 2,
    TargetBeforeInverse = 3
};

} // namespace

struct GeoTransform::Private
{
    Transformation forward;
    Transformation inverse;
    Transformation sourceToWgs84;
    Transformation targetToWgs84;
    // The target's vertical shift minus the source's, added going forward and subtracted going
    // back: shifts of 2 on the source and 5 on the target give 3.
    double heightOffset = 0.0;
    // With 0 the incoming height is handed back unchanged; another value lets heights be
    // transformed.
    quint8 mode = 1;
    QString lastError;
    CrsSide source;
    CrsSide target;
    // Not recursive: transform and inverseTransform lock it themselves, so a method that holds it
    // must not call them.
    mutable std::mutex mutex;

    // Read once, so that the questions asked without the lock never touch OGR objects.
    double sourceSemiMajor = 0.0;
    double sourceInverseFlattening = 0.0;
    double targetSemiMajor = 0.0;
    double targetLinearUnits = 1.0;
    // From a projection to geographic coordinates: the grid is the source side.
    bool gridOnSource = false;

    void fillFromDefinitions(const QString &sourceText, int sourceKind, const QString &targetText,
        int targetKind, bool heightsChange);
    void makeTransformations(bool heightsChange);
    void readEllipsoids();
    bool correctGeoid(Point3D &point, GeoidStep step) const;
    void finish(Point3D &point, bool success, double incomingZ);
};

void GeoTransform::Private::fillFromDefinitions(const QString &sourceText, int sourceKind,
    const QString &targetText, int targetKind, bool heightsChange)
{
    GdalErrorScope quiet;
    source.fill(sourceText, sourceKind);
    target.fill(targetText, targetKind);
    heightOffset = target.verticalShift - source.verticalShift;
    makeTransformations(heightsChange);
}

void GeoTransform::Private::makeTransformations(bool heightsChange)
{
    GdalErrorScope quiet;
    // Must precede the creation of the transformations, which take the systems as they are at that
    // moment. WGS 84 below gets the same treatment, so that it matches the sides.
    if (heightsChange) {
        promoteTo3D(source.spatialReference);
        promoteTo3D(target.spatialReference);
    }
    forward = createTransformation(source.spatialReference, target.spatialReference);
    inverse = createTransformation(target.spatialReference, source.spatialReference);
    const OGRSpatialReference wgs84 = wgs84Reference(heightsChange);
    sourceToWgs84 = createTransformation(source.spatialReference, wgs84);
    targetToWgs84 = createTransformation(target.spatialReference, wgs84);
    readEllipsoids();
}

// Without a forward transformation the defaults stay in place: zero axes and a linear unit of 1.
void GeoTransform::Private::readEllipsoids()
{
    if (!forward)
        return;
    GdalErrorScope quiet;
    const OGRSpatialReference *from = forward->GetSourceCS();
    const OGRSpatialReference *to = forward->GetTargetCS();
    sourceSemiMajor = from->GetSemiMajor();
    sourceInverseFlattening = from->GetInvFlattening();
    targetSemiMajor = target.spatialReference.GetSemiMajor();
    targetLinearUnits = to->GetLinearUnits();
    gridOnSource = from->IsProjected() && to->IsGeographic();
}

// Moves the height of one side between the geoid and the ellipsoid, against WGS 84 heights.
bool GeoTransform::Private::correctGeoid(Point3D &point, GeoidStep step) const
{
    const bool onSource
        = step == GeoidStep::SourceAfterInverse || step == GeoidStep::SourceBeforeForward;
    const CrsSide &side = onSource ? source : target;
    OGRCoordinateTransformation *toWgs84 = onSource ? sourceToWgs84.get() : targetToWgs84.get();
    if (!side.geoidTransformation || toWgs84 == nullptr)
        return true;

    // Example with a side on WGS 84 and a geoid 45 m above the ellipsoid. Before the forward step
    // a height of 100 gives a change of 100 - 45 - 100 = -45, and subtracting it gives the
    // ellipsoidal height 145. After a transformation 145 gives 145 - 45 - 145 = -45 again, and
    // adding it returns 100. On another datum the change also contains the difference between the
    // two ellipsoidal heights.
    Point3D wgs84 = point;
    if (!runTransformation(*toWgs84, wgs84))
        return false;
    Point3D geoid(wgs84.x, wgs84.y, 0.0);
    // A point for which the geoid gives no result keeps its height and still counts as a success,
    // unlike a failed conversion to WGS 84 above.
    if (!runTransformation(*side.geoidTransformation, geoid))
        return true;

    const double change = wgs84.z - geoid.z - point.z;
    if (step == GeoidStep::SourceBeforeForward || step == GeoidStep::TargetBeforeInverse)
        point.z -= change;
    else
        point.z += change;
    return true;
}

// Expects the mutex to be held and CPLErrorReset to have been called before the work, otherwise
// the message of an earlier failure could be reported. A failed point is replaced by a default
// one, but in mode 0 it still gets its incoming height back.
void GeoTransform::Private::finish(Point3D &point, bool success, double incomingZ)
{
    if (success) {
        lastError.clear();
    } else {
        lastError = QString::fromLatin1(CPLGetLastErrorMsg());
        if (lastError.isEmpty())
            lastError = QString::fromLatin1(failedText);
        point = Point3D();
    }
    if (mode == 0)
        point.z = incomingZ;
}

GeoTransform::GeoTransform(std::unique_ptr<Private> data)
    : d(std::move(data))
{ }

GeoTransform::GeoTransform(const Math::CRSDef &source, const Math::CRSDef &target, int mode)
    : d(std::make_unique<Private>())
{
    // Only the low eight bits of the mode are kept, and the heights decision on the next line uses
    // that reduced value.
    d->mode = static_cast<quint8>(mode & 0xff);
    d->fillFromDefinitions(QString::fromStdWString(source.definition), source.kind,
        QString::fromStdWString(target.definition), target.kind, d->mode != 0);
}

GeoTransform::~GeoTransform() = default;

std::unique_ptr<GeoTransform> GeoTransform::fromDefinitions(
    const QString &sourceText, int sourceKind, const QString &targetText, int targetKind)
{
    auto d = std::make_unique<Private>();
    d->fillFromDefinitions(sourceText, sourceKind, targetText, targetKind, true);
    return std::unique_ptr<GeoTransform>(new GeoTransform(std::move(d)));
}

std::unique_ptr<GeoTransform> GeoTransform::fromEpsg(int sourceCode, int targetCode)
{
    auto d = std::make_unique<Private>();
    // Two zero codes skip the import and leave an object without transformations, whose transform
    // returns false. A single zero reaches importEpsg.
    if (sourceCode != 0 || targetCode != 0) {
        GdalErrorScope quiet;
        importEpsg(d->target.spatialReference, targetCode);
        importEpsg(d->source.spatialReference, sourceCode);
        d->makeTransformations(true);
    }
    return std::unique_ptr<GeoTransform>(new GeoTransform(std::move(d)));
}

std::unique_ptr<GeoTransform> GeoTransform::fromStdStrings(
    const std::string &sourceWkt, const std::string &targetWkt)
{
    auto d = std::make_unique<Private>();
    GdalErrorScope quiet;
    importWkt(d->source.spatialReference, sourceWkt.c_str());
    importWkt(d->target.spatialReference, targetWkt.c_str());
    d->makeTransformations(true);
    return std::unique_ptr<GeoTransform>(new GeoTransform(std::move(d)));
}

std::unique_ptr<GeoTransform> GeoTransform::fromStrings(
    const QString &sourceWkt, const QString &targetWkt)
{
    return fromStdStrings(sourceWkt.toUtf8().toStdString(), targetWkt.toUtf8().toStdString());
}

QString GeoTransform::lastErrorText() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->lastError;
}

std::unique_ptr<Math::IGeoTransform> GeoTransform::clone() const
{
    // The copy has its own mutex and OGR objects, so both can work in different threads at the
    // same time. The last error text is not taken over.
    auto copy = std::make_unique<Private>();
    {
        // Creating a transformation reads the OGR objects a transformation in another thread
        // may be using.
        std::lock_guard<std::mutex> lock(d->mutex);
        GdalErrorScope quiet;
        copy->forward = recreate(d->forward);
        copy->inverse = recreate(d->inverse);
        copy->sourceToWgs84 = recreate(d->sourceToWgs84);
        copy->targetToWgs84 = recreate(d->targetToWgs84);
        copy->source.copyFrom(d->source);
        copy->target.copyFrom(d->target);
    }
    // These are not changed after construction, so they can be read without the lock.
    copy->heightOffset = d->heightOffset;
    copy->mode = d->mode;
    copy->sourceSemiMajor = d->sourceSemiMajor;
    copy->sourceInverseFlattening = d->sourceInverseFlattening;
    copy->targetSemiMajor = d->targetSemiMajor;
    copy->targetLinearUnits = d->targetLinearUnits;
    copy->gridOnSource = d->gridOnSource;
    return std::unique_ptr<Math::IGeoTransform>(new GeoTransform(std::move(copy)));
}

// Transforms the point and another about 100 m to its true north into the grid, and takes the
// negated grid bearing between them. A construction grid on that side counts in the result,
// because the conversions go through transform and inverseTransform. A failure returns 0, which
// callers cannot tell from a convergence that really is zero.
double GeoTransform::gridConvergence(const Math::Point3D *point, bool pointIsProjected)
{
    if (!d->forward || point == nullptr)
        return 0.0;

    // Asked of a transform from a projection to geographic coordinates, the convergence is the
    // source projection's: the two directions swap.
    const bool gridOnSource = d->gridOnSource;
    const auto toGrid = [this, gridOnSource](Point3D &p) {
        return gridOnSource ? inverseTransform(p) : transform(p);
    };
    const auto toGeographic = [this, gridOnSource](Point3D &p) {
        return gridOnSource ? transform(p) : inverseTransform(p);
    };

    Point3D geographic = *point;
    if (pointIsProjected && !toGeographic(geographic))
        return 0.0;

    // 100 m to the north, as degrees of arc on a sphere of the grid's semi-major axis.
    const double semiMajor = gridOnSource ? d->sourceSemiMajor : d->targetSemiMajor;
    // With a semi-major axis of 6378137 m the circumference is about 40075017 m, so the step is
    // 360 / 40075017 * 100, or about 0.0009 degrees.
    const double step = 360.0 / (semiMajor * Math::TwoPi) * 100.0;
    Point3D north(geographic.x, geographic.y + step, geographic.z);
    if (!toGrid(north))
        return 0.0;

    // A projected point is already in the grid and is used as given; a geographic one has to be
    // converted first.
    Point3D here(point->x, point->y, 0.0);
    if (!pointIsProjected) {
        here = *point;
        if (!toGrid(here))
            return 0.0;
    }
    return Math::normalizeAngle180(-Math::bearingDeg(here.x, here.y, north.x, north.y, 0.0, true));
}

// Measures 100 units east and 100 units north of a projected point separately. The source side is
// taken to be geographic, since the results of inverseTransform are used as degrees on its
// ellipsoid.
void GeoTransform::scaleFactors(double &scaleX, double &scaleY, const Math::Point3D *point)
{
    scaleX = 1.0;
    scaleY = 1.0;
    if (!d->forward || point == nullptr)
        return;

    // A failed inverse would measure against (0, 0): the factors stay unknown instead.
    const auto factorAlong = [this, point](const Point3D &step, double &factor) {
        Point3D origin = *point;
        const Point3D stepped = *point + step;
        Point3D steppedGeographic = stepped;
        if (!inverseTransform(origin) || !inverseTransform(steppedGeographic))
            return false;
        double convergence = 0.0;
        Math::gridScaleFactor(origin.y, origin.x, point->x, point->y, steppedGeographic.y,
            steppedGeographic.x, stepped.x, stepped.y, factor, convergence, d->sourceSemiMajor,
            d->sourceInverseFlattening);
        return true;
    };
    double x = 1.0;
    double y = 1.0;
    // Both directions must succeed before anything is written, so a failure leaves both factors at
    // 1 and never just one of them.
    if (!factorAlong(Point3D(100.0, 0.0, 0.0), x) || !factorAlong(Point3D(0.0, 100.0, 0.0), y))
        return;

    const double units = linearUnits();
    if (units != 0.0) {
        x *= units;
        y *= units;
    }
    scaleX = x;
    scaleY = y;
}

double GeoTransform::scaleFactor(const Math::Point3D *point)
{
    if (!d->forward || point == nullptr)
        return 1.0;

    // Centred on the point: the scale changes along the step (about 3e-9 per metre 130 km
    // off a transverse Mercator's central meridian), a step from the point would measure the
    // scale half-way along it.
    Point3D origin = *point - Point3D(50.0, 50.0, 0.0);
    if (!inverseTransform(origin))
        return 1.0;
    Point3D diagonal = *point + Point3D(50.0, 50.0, 0.0);
    if (!inverseTransform(diagonal))
        return 1.0;

    // The geodesic: a plane approximation of the ellipsoidal length is off by about 5e-6.
    const double ellipsoidLength = Math::ellipsoidDistance(origin.y, origin.x, diagonal.y,
        diagonal.x, d->sourceSemiMajor, d->sourceInverseFlattening);
    if (ellipsoidLength == 0.0)
        return 1.0;

    // Grid length over ellipsoid length: 141.42 / 141.48 gives about 0.9996. The ellipsoid length
    // is in metres, so a grid in feet of 0.3048 m first gives about 3.28, and multiplying by the
    // unit brings that back to about 1.
    double factor = std::hypot(100.0, 100.0) / ellipsoidLength;
    const double units = linearUnits();
    if (units != 0.0)
        factor *= units;
    return factor;
}

double GeoTransform::linearUnits() const
{
    return d->forward ? d->targetLinearUnits : 1.0;
}

// Returns false with the point untouched when no transformation exists. Once work has begun, a
// failure overwrites the point, so callers that need the original must keep a copy.
bool GeoTransform::transform(Math::Point3D &point)
{
    if (!d->forward)
        return false;
    // This exit comes before the lock and finish, so the last error text stays as it was and the
    // height is reset even in mode 0.
    if (std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z)) {
        point = Point3D();
        return false;
    }

    std::lock_guard<std::mutex> lock(d->mutex);
    GdalErrorScope quiet;
    CPLErrorReset();
    const double incomingZ = point.z;

    // The OGR transformation knows nothing of the construction grid, so the point must first
    // return to the plain projected system.
    if (d->source.grid.isDefined())
        d->source.grid.inverseTransform(point);
    const bool success = d->correctGeoid(point, GeoidStep::SourceBeforeForward)
        && runTransformation(*d->forward, point)
        && d->correctGeoid(point, GeoidStep::TargetAfterForward);
    if (success) {
        // The target's construction grid comes last, after the height offset; inverseTransform
        // relies on this order when it undoes the steps.
        point.z = d->heightOffset + point.z;
        if (d->target.grid.isDefined())
            d->target.grid.transform(point);
    }
    d->finish(point, success, incomingZ);
    return success;
}

bool GeoTransform::inverseTransform(Math::Point3D &point)
{
    if (!d->inverse)
        return false;

    std::lock_guard<std::mutex> lock(d->mutex);
    GdalErrorScope quiet;
    CPLErrorReset();
    // Saved before the grid and the offset touch the point, because finish puts exactly this value
    // back in mode 0.
    const double incomingZ = point.z;

    if (d->target.grid.isDefined())
        d->target.grid.inverseTransform(point);
    point.z = point.z - d->heightOffset;
    const bool success = d->correctGeoid(point, GeoidStep::TargetBeforeInverse)
        && runTransformation(*d->inverse, point)
        && d->correctGeoid(point, GeoidStep::SourceAfterInverse);
    if (success && d->source.grid.isDefined())
        d->source.grid.transform(point);
    d->finish(point, success, incomingZ);
    return success;
}

// Works on copies, so the arguments stay as they are. Points not marked as projected must already
// be geographic on the source side, x being the longitude; a failed conversion gives 0.
double GeoTransform::geodeticDistance(
    const Math::Point3D &first, const Math::Point3D &second, bool pointsAreProjected)
{
    if (!d->forward)
        return 0.0;
    Point3D a = first;
    Point3D b = second;
    if (pointsAreProjected && (!inverseTransform(a) || !inverseTransform(b)))
        return 0.0;
    return Math::ellipsoidDistance(
        a.y, a.x, b.y, b.x, d->sourceSemiMajor, d->sourceInverseFlattening);
}

std::shared_ptr<GeoTransform> sharedGeoTransform(
    const Math::CRSDef &source, const Math::CRSDef &target, int mode)
{
    return std::make_shared<GeoTransform>(source, target, mode);
}

// The source is WGS 84; true lets heights be transformed, while false keeps the incoming height of
// each point.
std::shared_ptr<GeoTransform> geoTransformVariantFor(const Math::CRSDef &target, bool mode)
{
    return std::make_shared<GeoTransform>(Math::CRSDef::wgs84(), target, mode ? 1 : 0);
}

} // namespace GDALWrapper
} // namespace Tvl
