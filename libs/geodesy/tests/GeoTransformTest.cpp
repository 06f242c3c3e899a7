/*
 * Checks GeoTransform against reference figures for projections, datum changes, heights,
 * construction grids, distances, convergence and scale. A typical test builds a transform from
 * EPSG codes or PROJ.4 text, moves a point in place, compares it and takes it back through the
 * inverse. The fixture calls initGdalData first; tests that need grids then redirect the data
 * folder with GeoidFolder or ScopedGdalDataFolder before they build the transform. Further tests
 * cover neutral answers after failures, cloning, use from several threads and grid files in
 * folders with a blank, for which the executable starts itself again.
 */
#include "geodesy/GeoTransform.h"

#include "geodesy/GdalData.h"
#include "geodesy/OgrConversions.h"
#include "geodesy/Proj4Srs.h"
#include "geodesy/Proj4Text.h"
#include "math/Point3D.h"

#include "ScopedGdalDataFolder.h"
#include "testing/ReferenceTool.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <ostream>
#include <thread>
#include <vector>

using Tvl::GDALWrapper::GeoTransform;
using Tvl::Math::CRSDef;
using Tvl::Math::Point3D;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// 1200 / 3937 metres.
const double usSurveyFoot = 0.3048006096012192;

// Tests append further terms to this text, and since it has no blank at its end, the appended
// parts have to begin with one.
const QString utm31 = QStringLiteral("+proj=utm +zone=31 +datum=WGS84 +no_defs");
// ED50 with the common three-parameter shift to WGS 84.
const QString ed50 = QStringLiteral("+proj=longlat +ellps=intl +towgs84=-87,-98,-121 +no_defs");

// The constant geoid model written by GeoidFolder.
const char *const constantGeoid = "tvl_constant40.gtx";
// Exactly representable as a float, so storing it in the grid adds no rounding. It is large enough
// that a missing or doubled geoid step shows at once.
const double constantUndulation = 40.0;

std::unique_ptr<GeoTransform> fromProj4(const QString &source, const QString &target)
{
    return GeoTransform::fromDefinitions(source, CRSDef::KindProj4, target, CRSDef::KindProj4);
}

// Points go in as longitude, latitude and height although EPSG:4326 itself puts latitude first:
// (4.9, 52.0, 10.0) is 4.9 E, 52 N at height 10.
std::unique_ptr<GeoTransform> fromWgs84To(const QString &target)
{
    return GeoTransform::fromDefinitions(
        QStringLiteral("4326"), CRSDef::KindEpsg, target, CRSDef::KindProj4);
}

// Heights have a tolerance of their own because x and y may be degrees while z stays a length. A
// toleranceZ of 0.0 demands an unchanged height.
void expectNear(
    const Point3D &actual, const Point3D &expected, double toleranceXY, double toleranceZ)
{
    EXPECT_NEAR(actual.x, expected.x, toleranceXY);
    EXPECT_NEAR(actual.y, expected.y, toleranceXY);
    EXPECT_NEAR(actual.z, expected.z, toleranceZ);
}

void expectZero(const Point3D &point)
{
    EXPECT_EQ(point.x, 0.0);
    EXPECT_EQ(point.y, 0.0);
    EXPECT_EQ(point.z, 0.0);
}

// A data folder of the test's own whose "grids" sub-folder holds a geoid model of constant
// undulation over 50..54 N, 3..7 E and, when PROJ has it installed, EGM96.
class GeoidFolder
{
public:
    // The folder setting is made in the initialiser, before the grids exist, so a transform has to
    // be built after this constructor has finished.
    GeoidFolder()
        : m_gdalData(m_dir.path())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("grids"));
        // The writing sits in a void function because the fatal assertions it uses cannot stand in
        // a constructor. Such an assertion leaves just that function; the constructor then goes on
        // with the failure recorded.
        writeConstantGrid(gridPath(QString::fromLatin1(constantGeoid)));
        const QString egm96 = installedEgm96();
        // The flag stays false if the link cannot be made, so hasEgm96 tells whether the grid is
        // really reachable in this folder and not merely installed.
        if (!egm96.isEmpty())
            m_hasEgm96 = QFile::link(egm96, gridPath(QStringLiteral("egm96_15.gtx")));
    }

    bool hasEgm96() const { return m_hasEgm96; }

private:
    QString gridPath(const QString &name) const
    {
        return m_dir.path() + QStringLiteral("/grids/") + name;
    }

    // Folders named by the environment are tried before the two usual install paths, and the first
    // one that has the file wins. An empty result means that it was not found.
    static QString installedEgm96()
    {
        QStringList folders;
        for (const char *variable : { "PROJ_DATA", "PROJ_LIB" })
            if (qEnvironmentVariableIsSet(variable))
                folders << qEnvironmentVariable(variable);
        folders << QStringLiteral("/usr/share/proj") << QStringLiteral("/usr/local/share/proj");
        for (const QString &folder : folders) {
            const QFileInfo file(folder + QStringLiteral("/egm96_15.gtx"));
            if (file.isFile())
                return file.absoluteFilePath();
        }
        return QString();
    }

    // GTX: big-endian south-west corner latitude and longitude, steps in degrees, rows and
    // columns, then the undulations as floats, row by row from the south.
    static void writeConstantGrid(const QString &path)
    {
        // With the values below the file has 4 doubles, 2 integers and 25 floats, so 32 + 8 + 100
        // = 140 bytes. No field names or padding separate them, so the order and width of each
        // write are the format.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        out.setByteOrder(QDataStream::BigEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        // Five rows and five columns in steps of 1 degree from 50 N, 3 E reach 54 N, 7 E. Points
        // used with this grid have to lie within that area.
        out << 50.0 << 3.0 << 1.0 << 1.0 << qint32(5) << qint32(5);
        // QDataStream writes a float with the precision set on the stream, not with that of its
        // C++ type. Without this switch each undulation would take 8 bytes instead of 4.
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        // 25 is the 5 rows times the 5 columns of the header; the three have to change together.
        for (int i = 0; i < 25; ++i)
            out << float(constantUndulation);
    }

    // Declared before m_gdalData, which is initialised with its path. Members are destroyed in
    // reverse, so m_gdalData also goes before the folder is deleted.
    QTemporaryDir m_dir;
    ScopedGdalDataFolder m_gdalData;
    bool m_hasEgm96 = false;
};

class GeoTransformTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so a missing data folder is reported
    // once instead of as a series of wrong coordinates.
    void SetUp() override { ASSERT_TRUE(Tvl::GDALWrapper::initGdalData()); }
};

// Projection figures from IOGP Guidance Note 7-2 and PROJ 9.1. The guidance gives centimetres
// and its series differ from PROJ's at the millimetre level.
struct ProjectionCase
{
    const char *name;
    int sourceCode;
    int targetCode;
    // Longitude, latitude and height, in the datum of sourceCode.
    Point3D geographic;
    Point3D projected;
    // Applies to x and y in the units of the target system, so it means feet in the Texas case.
    double tolerance;
};

// GoogleTest finds this overload through the type of the argument. Without it a failing case would
// be shown as the raw bytes of the struct.
void PrintTo(const ProjectionCase &c, std::ostream *out)
{
    *out << c.name;
}

class GeoTransformProjection : public GeoTransformTest,
                               public ::testing::WithParamInterface<ProjectionCase>
{ };

// Source and target of each pair share their datum, so these figures test the projection alone and
// the height has to come through unchanged. The tolerance follows the decimals of the reference:
// 1e-3 where it has millimetres, 0.01 where it has hundredths.
const ProjectionCase projectionCases[] = {
    { "WgsUtm31", 4326, 32631, { 4.9, 52.0, 10.0 }, { 630430.271, 5762742.653, 10.0 }, 1e-3 },
    { "BritishNationalGrid", 4277, 27700, { 0.5, 50.5, 0.0 }, { 577274.99, 69740.50, 0.0 }, 0.01 },
    { "AntarcticPolarStereographic", 4326, 3032, { 120.0, -75.0, 0.0 },
        { 7255380.79, 7053389.56, 0.0 }, 0.01 },
    { "TexasSouthCentralUsFeet", 4267, 32040, { -96.0, 28.5, 0.0 }, { 2963503.91, 254759.80, 0.0 },
        0.01 },
};

TEST_P(GeoTransformProjection, ForwardMatchesReferenceAndInverseReturns)
{
    const ProjectionCase &c = GetParam();
    GeoTransform transform(CRSDef(c.sourceCode), CRSDef(c.targetCode));

    Point3D point = c.geographic;
    ASSERT_TRUE(transform.transform(point)) << transform.lastErrorText().toStdString();
    expectNear(point, c.projected, c.tolerance, 1e-9);
    EXPECT_TRUE(transform.lastErrorText().isEmpty());

    // The inverse starts from the computed point, not from the rounded reference. That is why it
    // can be held to 1e-9 degrees even where the forward result is compared at 0.01.
    ASSERT_TRUE(transform.inverseTransform(point));
    expectNear(point, c.geographic, 1e-9, 1e-6);
}

TEST_P(GeoTransformProjection, FactoriesAgreeWithTheDefinitionConstructor)
{
    const ProjectionCase &c = GetParam();
    const auto byCode = GeoTransform::fromEpsg(c.sourceCode, c.targetCode);
    const auto byWkt = GeoTransform::fromStrings(
        Tvl::GDALWrapper::epsgToWkt(c.sourceCode), Tvl::GDALWrapper::epsgToWkt(c.targetCode));
    const auto byStdWkt
        = GeoTransform::fromStdStrings(Tvl::GDALWrapper::epsgToWkt(c.sourceCode).toStdString(),
            Tvl::GDALWrapper::epsgToWkt(c.targetCode).toStdString());
    // The three ways of construction have to reach the same reference figures. The raw pointers
    // are borrowed; the unique_ptrs above keep the objects alive through the loop.
    for (GeoTransform *transform : { byCode.get(), byWkt.get(), byStdWkt.get() }) {
        Point3D point = c.geographic;
        ASSERT_TRUE(transform->transform(point));
        expectNear(point, c.projected, c.tolerance, 1e-9);
    }
}

// The name of the case becomes part of the test name, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Reference, GeoTransformProjection, ::testing::ValuesIn(projectionCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GeoTransformTest, LinearUnitsAreThoseOfTheTarget)
{
    // The result is the number of metres in one unit of the target: 1200 / 3937 = 0.3048006 for
    // the US survey foot and 1 for metres.
    EXPECT_DOUBLE_EQ(GeoTransform(CRSDef(4267), CRSDef(32040)).linearUnits(), usSurveyFoot);
    EXPECT_DOUBLE_EQ(GeoTransform(CRSDef(4326), CRSDef(32631)).linearUnits(), 1.0);
    EXPECT_DOUBLE_EQ(
        fromWgs84To(utm31 + QStringLiteral(" +units=us-ft"))->linearUnits(), usSurveyFoot);
}

TEST_F(GeoTransformTest, ConvergenceAndScaleInUtm31)
{
    GeoTransform transform(CRSDef(4326), CRSDef(32631));
    // The same place in both forms; the flag passed below tells which one is given. It lies 1.9
    // degrees east of the central meridian at 3 E, and atan(tan(1.9) * sin(52)) is about 1.4974
    // degrees, which agrees with the expected convergence.
    const Point3D geographic(4.9, 52.0);
    const Point3D projected(630430.271, 5762742.653);

    // Worked out over 100 m to the north, which bends by about 1e-5 degrees here.
    EXPECT_NEAR(transform.gridConvergence(&geographic, false), 1.497430, 2e-5);
    EXPECT_NEAR(transform.gridConvergence(&projected, true), 1.497430, 2e-5);

    // The steps of 100 m reach about 1.6e-7 further from the central meridian.
    EXPECT_NEAR(transform.scaleFactor(&projected), 0.99980885, 3e-7);
    // UTM is conformal, so the scales along x and y agree with each other and with the single
    // factor. At 130430 m east of the central meridian the scale has grown from 0.9996 to
    // 0.99980885.
    double scaleX = 0.0;
    double scaleY = 0.0;
    transform.scaleFactors(scaleX, scaleY, &projected);
    EXPECT_NEAR(scaleX, 0.99980885, 3e-7);
    EXPECT_NEAR(scaleY, 0.99980885, 3e-7);
}

TEST_F(GeoTransformTest, ConvergenceOfATransformToGeographicIsItsSourceProjections)
{
    // The exporters' transform runs from the project's grid to WGS 84. echo "4.9 52" | proj -V
    // +proj=utm +zone=31 +datum=WGS84: convergence 1.49743006; "1.1 60": -1.64559981.
    GeoTransform toGeographic(CRSDef(32631), CRSDef(4326));
    const struct
    {
        Point3D geographic;
        Point3D projected;
        double convergence;
    } cases[] = {
        { { 4.9, 52.0 }, { 630430.271, 5762742.653 }, 1.49743006 },
        { { 1.1, 60.0 }, { 394032.111, 6652933.019 }, -1.64559981 },
    };
    // The flag describes the kind of point and not the side of the transform: here true goes with
    // a point of the source, while in a transform from WGS 84 to the grid it goes with a point of
    // the target. The clone has to keep this reversed arrangement too.
    for (const auto &c : cases) {
        EXPECT_NEAR(toGeographic.gridConvergence(&c.projected, true), c.convergence, 2e-5);
        EXPECT_NEAR(toGeographic.gridConvergence(&c.geographic, false), c.convergence, 2e-5);
        const std::unique_ptr<Tvl::Math::IGeoTransform> copy = toGeographic.clone();
        EXPECT_NEAR(copy->gridConvergence(&c.projected, true), c.convergence, 2e-5);
    }
}

TEST_F(GeoTransformTest, ConvergenceSignAndRange)
{
    GeoTransform transform(CRSDef(4326), CRSDef(32631));
    const struct
    {
        Point3D geographic;
        int sign;
    } cases[] = {
        { { 3.0, 52.0 }, 0 }, // central meridian
        { { 5.5, 60.0 }, 1 }, // east of it, north
        { { 0.5, 60.0 }, -1 }, // west of it, north
        { { 5.5, -40.0 }, -1 }, // east of it, south
        { { 0.5, -40.0 }, 1 }, // west of it, south
    };
    for (const auto &c : cases) {
        // Multiplying by the expected sign turns both directions into one test. At 0.5 E, 60 N the
        // convergence is about -2.2 degrees, and times -1 that is above 0.5. The range is half
        // open: -180 is allowed, 180 is not.
        const double convergence = transform.gridConvergence(&c.geographic, false);
        EXPECT_GE(convergence, -180.0);
        EXPECT_LT(convergence, 180.0);
        if (c.sign == 0)
            EXPECT_NEAR(convergence, 0.0, 1e-7);
        else
            EXPECT_GT(convergence * c.sign, 0.5) << c.geographic.x << " " << c.geographic.y;
    }
}

TEST_F(GeoTransformTest, ScaleOnTheCentralMeridianIsTheProjectionScaleInAnyUnit)
{
    // The scale is a ratio of lengths, so the unit of the target must cancel out. If it did not,
    // the result in feet would be off by a factor of about 3.28.
    for (const QString &target : { utm31, utm31 + QStringLiteral(" +units=us-ft") }) {
        const auto transform = fromWgs84To(target);
        Point3D point(3.0, 52.0);
        ASSERT_TRUE(transform->transform(point));
        // The tolerance can be tighter than away from the meridian, where the scale changes in
        // proportion to the step. Here a step of 100 m changes it by about (100 / 6.4e6)^2 / 2, or
        // 1.2e-10.
        EXPECT_NEAR(transform->scaleFactor(&point), 0.9996, 1e-8) << target.toStdString();
        double scaleX = 0.0;
        double scaleY = 0.0;
        transform->scaleFactors(scaleX, scaleY, &point);
        EXPECT_NEAR(scaleX, 0.9996, 1e-8);
        EXPECT_NEAR(scaleY, 0.9996, 1e-8);
    }
}

TEST_F(GeoTransformTest, GeodeticDistanceOnTheSourceEllipsoid)
{
    GeoTransform transform(CRSDef(4326), CRSDef(32631));
    const Point3D a(4.0, 52.0);
    const Point3D b(5.0, 52.0);
    // The two points are one degree of longitude apart on the 52nd parallel. The result is in
    // metres on the ellipsoid, so it must not contain the projection's scale.
    EXPECT_NEAR(transform.geodeticDistance(a, b, false), 68677.47, 0.01);
    EXPECT_EQ(transform.geodeticDistance(a, a, false), 0.0);

    Point3D projectedA = a;
    Point3D projectedB = b;
    ASSERT_TRUE(transform.transform(projectedA));
    ASSERT_TRUE(transform.transform(projectedB));
    // Given as projected points, the ends are taken back to geographic coordinates first, so the
    // distance has to be the same as above.
    EXPECT_NEAR(transform.geodeticDistance(projectedA, projectedB, true), 68677.47, 0.01);
}

TEST_F(GeoTransformTest, NanInputIsRejectedBeforeOgr)
{
    GeoTransform transform(CRSDef(4326), CRSDef(32631));
    // One NaN is enough, in the height as well. The empty error text tells this rejection apart
    // from a failure inside OGR, which leaves a message.
    for (const Point3D &input :
        { Point3D(nan, 52.0, 1.0), Point3D(4.9, nan, 1.0), Point3D(4.9, 52.0, nan) }) {
        Point3D point = input;
        EXPECT_FALSE(transform.transform(point));
        expectZero(point);
        EXPECT_TRUE(transform.lastErrorText().isEmpty());
    }

    // The inverse has no test of its own: OGR fails on it.
    Point3D point(nan, 5762742.653, 1.0);
    EXPECT_FALSE(transform.inverseTransform(point));
    expectZero(point);
    EXPECT_FALSE(transform.lastErrorText().isEmpty());
}

TEST_F(GeoTransformTest, FailureZeroesThePointAndKeepsTheError)
{
    // Mode 1 transforms heights and mode 0 leaves them alone. A failure sets x and y to zero in
    // both, but the height of 7 survives in mode 0 because that mode does not touch it.
    for (int mode : { 1, 0 }) {
        GeoTransform transform(CRSDef(4326), CRSDef(32631), mode);
        Point3D point(1e30, 1e30, 7.0);
        EXPECT_FALSE(transform.inverseTransform(point));
        EXPECT_EQ(point.x, 0.0);
        EXPECT_EQ(point.y, 0.0);
        EXPECT_EQ(point.z, mode == 0 ? 7.0 : 0.0);
        EXPECT_FALSE(transform.lastErrorText().isEmpty());

        // A later success clears the message, so lastErrorText speaks of the latest call and has
        // to be read before the next one.
        Point3D good(4.9, 52.0, 7.0);
        EXPECT_TRUE(transform.transform(good));
        EXPECT_TRUE(transform.lastErrorText().isEmpty());
    }
}

TEST_F(GeoTransformTest, DatumChangeMovesHeightsUnlessModeIsZero)
{
    // WGS 84 to ED50 by the Helmert shift, worked through geocentric coordinates by hand.
    const Point3D wgs84(4.9, 52.0, 10.0);
    // The shift moves the point by about 0.0013 degrees in longitude and 0.0008 in latitude, and
    // lowers the height by 40.465 m, from 10 to -30.465.
    const Point3D expected(4.901313495229453, 52.00079371286386, -30.4651568075642);

    const auto transform = fromWgs84To(ed50);
    Point3D point = wgs84;
    ASSERT_TRUE(transform->transform(point));
    expectNear(point, expected, 1e-8, 1e-3);
    ASSERT_TRUE(transform->inverseTransform(point));
    expectNear(point, wgs84, 1e-9, 1e-6);

    // Without heights each direction works at height 0 of its own source, so the way back
    // misses by about a millimetre.
    GeoTransform heightsKept(CRSDef::wgs84(), CRSDef::fromProj4(ed50), 0);
    point = wgs84;
    ASSERT_TRUE(heightsKept.transform(point));
    // Mode 0 has to give the same horizontal position as the full transformation, while the height
    // must be exactly the one put in.
    expectNear(point, Point3D(expected.x, expected.y, wgs84.z), 1e-8, 0.0);
    ASSERT_TRUE(heightsKept.inverseTransform(point));
    expectNear(point, wgs84, 2e-8, 0.0);
}

TEST_F(GeoTransformTest, ModeTakesTheLowEightBits)
{
    // The low byte of 0x100 is 0, so this counts as mode 0 and the height stays. Testing the whole
    // integer for zero would move it.
    GeoTransform heightsKept(CRSDef::wgs84(), CRSDef::fromProj4(ed50), 0x100);
    Point3D point(4.9, 52.0, 10.0);
    ASSERT_TRUE(heightsKept.transform(point));
    EXPECT_EQ(point.z, 10.0);
}

TEST_F(GeoTransformTest, VerticalShiftsOfBothSidesApply)
{
    const struct
    {
        QString source;
        QString target;
        // Expected change of height from source to target, the target's shift minus the source's:
        // 1.5 - 1.0 = 0.5 in the second case and 0 - 2.0 = -2.0 in the third. The inverse has to
        // take it off again.
        double change;
    } cases[] = {
        { QStringLiteral("+proj=longlat +datum=WGS84"), utm31 + QStringLiteral(" +tvlvshift=1.5"),
            1.5 },
        { QStringLiteral("+proj=longlat +datum=WGS84 +tvlvshift=1.0"),
            utm31 + QStringLiteral(" +tvlvshift=1.5"), 0.5 },
        { QStringLiteral("+proj=longlat +datum=WGS84 +tvlvshift=2.0"), utm31, -2.0 },
    };
    for (const auto &c : cases) {
        const auto transform = fromProj4(c.source, c.target);
        Point3D point(4.9, 52.0, 10.0);
        ASSERT_TRUE(transform->transform(point));
        EXPECT_NEAR(point.x, 630430.271, 1e-3);
        EXPECT_NEAR(point.z, 10.0 + c.change, 1e-9) << c.target.toStdString();
        ASSERT_TRUE(transform->inverseTransform(point));
        EXPECT_NEAR(point.z, 10.0, 1e-9);
    }

    // The shift must also be honoured when the system comes as a CRSDef through the constructor
    // instead of as text through the factory.
    GeoTransform byDefinition(
        CRSDef::wgs84(), CRSDef::fromProj4(utm31 + QStringLiteral(" +tvlvshift=1.5")));
    Point3D point(4.9, 52.0, 10.0);
    ASSERT_TRUE(byDefinition.transform(point));
    EXPECT_NEAR(point.z, 11.5, 1e-9);
}

TEST_F(GeoTransformTest, TargetGeoidGivesHeightsAboveIt)
{
    // Has to exist before the transform is built and to live as long as the test, since the grid
    // named in the target lies in its folder.
    GeoidFolder folder;
    const QString target = utm31 + QStringLiteral(" +tvlgeoidwgs84 +geoidgrids=")
        + QString::fromLatin1(constantGeoid);
    const auto transform = fromWgs84To(target);

    Point3D point(4.9, 52.0, 10.0);
    ASSERT_TRUE(transform->transform(point)) << transform->lastErrorText().toStdString();
    // Height above the geoid is ellipsoidal height minus undulation, so 10 - 40 = -30. The
    // horizontal position must not change.
    expectNear(point, Point3D(630430.271, 5762742.653, 10.0 - constantUndulation), 1e-3, 1e-6);
    ASSERT_TRUE(transform->inverseTransform(point));
    expectNear(point, Point3D(4.9, 52.0, 10.0), 1e-9, 1e-6);
}

TEST_F(GeoTransformTest, SourceGeoidIsAppliedAgainstWgs84HeightsAcrossADatumChange)
{
    GeoidFolder folder;
    const QString geoid
        = QStringLiteral(" +tvlgeoidwgs84 +geoidgrids=") + QString::fromLatin1(constantGeoid);
    // A height of 5 above the geoid is 5 + N above the WGS 84 ellipsoid, whatever the datum of
    // the source's horizontal coordinates.
    for (const QString &source : { QStringLiteral("+proj=longlat +datum=WGS84"), ed50 }) {
        const auto transform = GeoTransform::fromDefinitions(
            source + geoid, CRSDef::KindProj4, QStringLiteral("4326"), CRSDef::KindEpsg);
        Point3D point(4.9, 52.0, 5.0);
        ASSERT_TRUE(transform->transform(point)) << source.toStdString();
        // 5 + 40 = 45 for both sources. For ED50 the datum shift alone would alter the height by
        // about 40 m, so this value shows that the shift does not enter the height. The horizontal
        // position is left to the round trip, since the ED50 source moves it.
        EXPECT_NEAR(point.z, 5.0 + constantUndulation, 1e-6) << source.toStdString();
        ASSERT_TRUE(transform->inverseTransform(point));
        expectNear(point, Point3D(4.9, 52.0, 5.0), 1e-9, 1e-6);
    }
}

TEST_F(GeoTransformTest, Egm96UndulationBySuiteAndByProj)
{
    GeoidFolder folder;
    if (!folder.hasEgm96())
        TVL_MISSING_TOOL("egm96_15.gtx is not installed with PROJ");

    // N = 43.413 m at 4.9 E 52 N (PROJ 9.1 against EPSG 4979).
    const double undulation = 43.413;
    // The first form has the suite apply the geoid, the second leaves it to PROJ. Both have to
    // give 50 - 43.413 = 6.587, so the two paths agree in sign and in grid lookup.
    for (const char *geoid :
        { " +tvlgeoidwgs84 +geoidgrids=egm96_15.gtx", " +geoidgrids=egm96_15.gtx" }) {
        const auto transform = fromWgs84To(utm31 + QString::fromLatin1(geoid));
        Point3D point(4.9, 52.0, 50.0);
        ASSERT_TRUE(transform->transform(point)) << geoid;
        EXPECT_NEAR(point.z, 50.0 - undulation, 1e-3) << geoid;
        ASSERT_TRUE(transform->inverseTransform(point));
        EXPECT_NEAR(point.z, 50.0, 1e-6) << geoid;
    }
}

TEST_F(GeoTransformTest, GeoidStepReportsAFailedWgs84Transformation)
{
    GeoidFolder folder;
    // The same projection on both sides: the main transformation accepts any grid point, while
    // the target's way to WGS 84 cannot invert this one.
    const QString target = utm31 + QStringLiteral(" +tvlgeoidwgs84 +geoidgrids=")
        + QString::fromLatin1(constantGeoid);
    const Point3D far(1e9, -1e9, 5.0);

    // The same systems without the geoid accept the far point in both directions. This control
    // shows that the failures below come from the geoid step and not from the main transformation.
    GeoTransform withoutGeoid(CRSDef::fromProj4(utm31), CRSDef::fromProj4(utm31));
    Point3D control = far;
    ASSERT_TRUE(withoutGeoid.transform(control));
    ASSERT_TRUE(withoutGeoid.inverseTransform(control));

    for (int mode : { 1, 0 }) {
        GeoTransform transform(CRSDef::fromProj4(utm31), CRSDef::fromProj4(target), mode);
        Point3D point = far;
        EXPECT_FALSE(transform.transform(point));
        EXPECT_EQ(point.x, 0.0);
        EXPECT_EQ(point.y, 0.0);
        EXPECT_EQ(point.z, mode == 0 ? far.z : 0.0);
        EXPECT_FALSE(transform.lastErrorText().isEmpty());

        // The inverse fails as well and treats the height in the same way for each mode. For x and
        // y the test asks just for finite numbers, not for zeros.
        point = far;
        EXPECT_FALSE(transform.inverseTransform(point));
        EXPECT_EQ(point.z, mode == 0 ? far.z : 0.0);
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    }
}

// Systems whose shift to WGS 84 is a grid that only PROJ's folder holds (Debian's proj-data):
// by code and by the definition the suite makes of the code, the point lands where
// cs2cs EPSG:4326 EPSG:<code> puts it.
TEST_F(GeoTransformTest, AGridInProjsFolderServesCodeAndDefinitionAlike)
{
    // An empty grids folder takes the place of the suite's own, so a grid can be found in PROJ's
    // folder alone.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("grids")));
    ScopedGdalDataFolder emptyGrids(data.path());
    struct Case
    {
        int code;
        Point3D geographic;
        Point3D projected; // easting, northing
    };
    // cs2cs takes latitude first, and for EPSG:27205 it also answers northing first. The points
    // below are longitude, latitude and easting, northing, so those figures appear swapped.
    const Case cases[] = {
        // echo "-41.3 174.8" | cs2cs -f %.4f EPSG:4326 EPSG:27200: 2660719.7403 5988088.9176
        { 27200, { 174.8, -41.3, 0.0 }, { 2660719.7403, 5988088.9176, 0.0 } },
        // echo "-36.9 174.75" | cs2cs -f %.4f EPSG:4326 EPSG:27205: 697565.6123 298704.9781
        { 27205, { 174.75, -36.9, 0.0 }, { 298704.9781, 697565.6123, 0.0 } },
    };
    for (const Case &c : cases) {
        const QString definition = Tvl::GDALWrapper::epsgToProj4(c.code);
        // If the definition named no grid, the comparison below would not exercise the grid lookup
        // by text.
        ASSERT_TRUE(definition.contains(QStringLiteral("+nadgrids="))) << qPrintable(definition);
        const auto byCode = GeoTransform::fromEpsg(4326, c.code);
        const auto byDefinition = fromWgs84To(definition);
        for (GeoTransform *transform : { byCode.get(), byDefinition.get() }) {
            Point3D point = c.geographic;
            ASSERT_TRUE(transform->transform(point))
                << c.code << ": " << transform->lastErrorText().toStdString();
            EXPECT_NEAR(point.x, c.projected.x, 0.001) << c.code;
            EXPECT_NEAR(point.y, c.projected.y, 0.001) << c.code;
            ASSERT_TRUE(transform->inverseTransform(point)) << c.code;
            EXPECT_NEAR(point.x, c.geographic.x, 1e-8) << c.code;
            EXPECT_NEAR(point.y, c.geographic.y, 1e-8) << c.code;
        }
    }
}

namespace {

// Serves as a file name and also as the text looked for in the definition made from the code.
const char *const nzGrid = "nzgd2kgrid0005.gsb";

// The NZGD49 grid as Debian's proj-data installs it; empty when it is not there.
QString installedNzGrid()
{
    for (const char *folder : { "/usr/share/proj", "/usr/local/share/proj" }) {
        const QFileInfo file(QLatin1String(folder) + QLatin1Char('/') + QLatin1String(nzGrid));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

// NZMG easting and northing of Wellington, Auckland and Christchurch.
const Point3D nzmgPoints[] = {
    { 2660719.7403, 5988088.9176, 0.0 },
    { 2667000.0, 6478000.0, 0.0 },
    { 2480000.0, 5740000.0, 0.0 },
};

// cs2cs EPSG:27200 EPSG:4326 of the points, as longitude and latitude.
std::vector<Point3D> cs2csNzmgToWgs84()
{
    // Sends the points in one run and reads the answers in the same order. The result is empty if
    // the program cannot be started and shorter than the input if an answer is not a number, so
    // the caller has to compare the sizes.
    QProcess process;
    process.start(QStringLiteral("cs2cs"),
        { QStringLiteral("-f"), QStringLiteral("%.10f"), QStringLiteral("EPSG:27200"),
            QStringLiteral("EPSG:4326") });
    if (!process.waitForStarted())
        return {};
    for (const Point3D &point : nzmgPoints)
        process.write(QByteArray::number(point.x, 'f', 4) + ' '
            + QByteArray::number(point.y, 'f', 4) + " 0\n");
    // Marks the end of the input. Without it cs2cs would go on waiting for more lines, and
    // waitForFinished would run into its timeout.
    process.closeWriteChannel();
    process.waitForFinished();
    std::vector<Point3D> result;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        // simplified turns tabs and runs of blanks into single blanks, which makes the split
        // reliable. Splitting the output also leaves an empty last piece; value then yields an
        // empty or missing field, the conversion fails and the piece is dropped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool latOk = false;
        bool lonOk = false;
        // EPSG:4326 answers latitude first.
        const double lat = fields.value(0).toDouble(&latOk);
        const double lon = fields.value(1).toDouble(&lonOk);
        if (latOk && lonOk)
            result.emplace_back(lon, lat, 0.0);
    }
    return result;
}

// By code and by the definition the suite makes of the code, NZMG points reach WGS 84 where
// cs2cs puts them.
void expectNzmgAsCs2cs()
{
    if (QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty())
        TVL_MISSING_TOOL("cs2cs (proj-bin) is not installed");
    const std::vector<Point3D> expected = cs2csNzmgToWgs84();
    // Answers and points are paired by index below, so a short list has to stop here.
    ASSERT_EQ(expected.size(), std::size(nzmgPoints));
    const QString definition = Tvl::GDALWrapper::epsgToProj4(27200);
    // Makes sure that the second transform really depends on the grid file. Without the grid it
    // would be testing some other shift.
    ASSERT_TRUE(definition.contains(QLatin1String(nzGrid))) << qPrintable(definition);
    GeoTransform byCode(CRSDef(27200), CRSDef::wgs84());
    GeoTransform byDefinition(CRSDef::fromProj4(definition), CRSDef::wgs84());
    // Both transforms are held to the figures of the external program and not to each other, so an
    // error common to the two would still show. The tolerance of 1e-8 degrees is about a
    // millimetre on the ground.
    for (GeoTransform *transform : { &byCode, &byDefinition }) {
        const char *what = transform == &byCode ? "by code" : "by definition";
        for (size_t i = 0; i < expected.size(); ++i) {
            Point3D point = nzmgPoints[i];
            ASSERT_TRUE(transform->transform(point))
                << what << ": " << transform->lastErrorText().toStdString();
            EXPECT_NEAR(point.x, expected[i].x, 1e-8) << what << ", point " << i;
            EXPECT_NEAR(point.y, expected[i].y, 1e-8) << what << ", point " << i;
        }
    }
}

} // namespace

// Run in a process of its own whose PROJ_DATA names a folder with a blank in its path ahead of
// the installed data: PROJ reads its search path once.
TEST(GeoTransformProjDataChild, DISABLED_AGridInProjDataWithABlank)
{
    // PROJ_DATA is a list of folders. The first entry is the one with the blank that the parent
    // test put in front; the assertion below also stops a run started without that environment.
    const QString first = qEnvironmentVariable("PROJ_DATA").section(QDir::listSeparator(), 0, 0);
    ASSERT_TRUE(first.contains(QLatin1Char(' '))) << qPrintable(first);
    const QString found = Tvl::GDALWrapper::locateGridFile(QLatin1String(nzGrid));
    // The exact path proves that the copy in the folder with the blank was found and not the
    // installed one further along the list.
    ASSERT_EQ(
        found.toStdString(), (first + QLatin1Char('/') + QLatin1String(nzGrid)).toStdString());
    expectNzmgAsCs2cs();
}

// A grid in a folder whose path holds a blank, the suite's grid folder or PROJ's, shifts points
// by the definition as by the code.
TEST_F(GeoTransformTest, AGridInAFolderWithABlankShiftsAsCs2csDoes)
{
    const QString installed = installedNzGrid();
    if (installed.isEmpty())
        TVL_MISSING_TOOL("proj-data (the NZGD49 grid) is not installed");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // First half: the grid lies in the suite's folder, whose path has the blank. The block
        // limits the life of suiteFolder, so the second half does not run under its redirection.
        const QString data = dir.filePath(QStringLiteral("gdal data"));
        ASSERT_TRUE(QDir(data).mkpath(QStringLiteral("grids")));
        ASSERT_TRUE(
            QFile::copy(installed, data + QStringLiteral("/grids/") + QLatin1String(nzGrid)));
        ScopedGdalDataFolder suiteFolder(data);
        const QString resolved = Tvl::GDALWrapper::crsProj4Text(CRSDef(27200));
        // The resolved text has to name the folder with the blank in full. Otherwise the grid
        // could have come from PROJ's folder and the result below would prove nothing about the
        // blank.
        ASSERT_TRUE(resolved.contains(data)) << qPrintable(resolved);
        expectNzmgAsCs2cs();
    }
    {
        // Second half: the grid is reached through PROJ's own search path. This needs a new
        // process, because PROJ in this one has already read its path.
        const QString projData = dir.filePath(QStringLiteral("proj data"));
        ASSERT_TRUE(QDir().mkpath(projData));
        ASSERT_TRUE(QFile::copy(installed, projData + QLatin1Char('/') + QLatin1String(nzGrid)));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The search path so far comes from PROJ_DATA, else from PROJ_LIB, else from the folder of
        // the installed grid.
        const QString previous = environment.value(QStringLiteral("PROJ_DATA"),
            environment.value(QStringLiteral("PROJ_LIB"), QFileInfo(installed).absolutePath()));
        // The new folder comes first so that its copy of the grid is found. The previous path has
        // to follow, since the new folder holds just that grid and PROJ still needs its database.
        environment.insert(
            QStringLiteral("PROJ_DATA"), projData + QDir::listSeparator() + previous);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same executable with a filter for the child test. That test is disabled so
        // that a normal run passes it by, hence the flag that enables it here.
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=GeoTransformProjDataChild.*") });
        ASSERT_TRUE(child.waitForFinished(300000));
        const std::string output = child.readAll().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output;
        // GoogleTest also exits with 0 when the filter selects no test. The line with one passed
        // test shows that the child test really ran, for example after it has been renamed.
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    }
}

TEST_F(GeoTransformTest, MissingGeoidGridLeavesHeights)
{
    GeoidFolder folder;
    const auto transform
        = fromWgs84To(utm31 + QStringLiteral(" +tvlgeoidwgs84 +geoidgrids=tvl_missing.gtx"));
    // A grid that cannot be found is not an error: the transform succeeds and the height stays at
    // 10. This differs from a grid that is present while the way to WGS 84 fails, which makes the
    // call fail.
    Point3D point(4.9, 52.0, 10.0);
    ASSERT_TRUE(transform->transform(point));
    EXPECT_NEAR(point.z, 10.0, 1e-9);
}

TEST_F(GeoTransformTest, TargetConstructionGridAppliesAfterTheHeightOffset)
{
    // Kind 1: UTM (630000, 5762000, 0) is grid (1000, 2000, 5); bearings 90 and 0 turn the
    // grid by 90 degrees, scale 2.
    const QString target = utm31
        + QStringLiteral(" +tvlvshift=1.0 +tvlcongrid==1,630000.0000,5762000.0000,0.0000,"
                         "1000.0000,2000.0000,5.0000,90.00000,0.00000,2.000000000,2.000000000");
    const auto transform = fromWgs84To(target);

    // UTM offset from the reference (430.271, 742.653) turns to (-742.653, 430.271), doubles
    // and is added to (1000, 2000); heights gain the shift and the grid's 5.
    Point3D point(4.9, 52.0, 10.0);
    ASSERT_TRUE(transform->transform(point));
    // This gives about (-485.306, 2860.542, 16), the height being 10 + 1 + 5. The tolerance is
    // 3e-3 because the reference is rounded to millimetres and the scale of 2 doubles that error.
    expectNear(point, Point3D(1000.0 - 2 * 742.653, 2000.0 + 2 * 430.271, 16.0), 3e-3, 1e-9);
    ASSERT_TRUE(transform->inverseTransform(point));
    expectNear(point, Point3D(4.9, 52.0, 10.0), 1e-9, 1e-9);
}

TEST_F(GeoTransformTest, SourceConstructionGridIsUndoneFirst)
{
    // Kind 2: UTM (630000, 5762000) is grid (0, 0) and UTM (631000, 5762000) is grid (0, 1000),
    // a quarter turn at scale 1.
    const QString source = utm31
        + QStringLiteral(" +tvlcongrid==2,630000.0000,5762000.0000,0.0000,0.0000,0.0000,0.0000,"
                         "631000.0000,5762000.0000,0.0000,1000.0000");
    const auto transform = GeoTransform::fromDefinitions(
        source, CRSDef::KindProj4, QStringLiteral("4326"), CRSDef::KindEpsg);
    // The grid's y axis points east and its x axis south, so (-742.653, 430.271) is 430.271 m east
    // and 742.653 m north of the reference. That is UTM (630430.271, 5762742.653), the point at
    // 4.9 E, 52 N.
    Point3D point(-742.653, 430.271, 3.0);
    ASSERT_TRUE(transform->transform(point));
    expectNear(point, Point3D(4.9, 52.0, 3.0), 2e-8, 1e-9);
    ASSERT_TRUE(transform->inverseTransform(point));
    expectNear(point, Point3D(-742.653, 430.271, 3.0), 1e-6, 1e-9);
}

TEST_F(GeoTransformTest, UndefinedConstructionGridIsSkipped)
{
    // Two equal source points define no grid.
    const QString target = utm31
        + QStringLiteral(" +tvlcongrid==2,630000.0000,5762000.0000,0.0000,0.0000,0.0000,0.0000,"
                         "630000.0000,5762000.0000,0.0000,1000.0000");
    // With no distance between the two points there is neither a direction nor a scale to derive.
    // The grid is then left out and the result is the plain UTM position instead of a failure.
    const auto transform = fromWgs84To(target);
    Point3D point(4.9, 52.0, 10.0);
    ASSERT_TRUE(transform->transform(point));
    expectNear(point, Point3D(630430.271, 5762742.653, 10.0), 1e-3, 1e-9);
}

TEST_F(GeoTransformTest, NoTransformationGivesNeutralAnswers)
{
    // Five ways to end up without a usable transformation: zero codes, an empty definition, a kind
    // that does not exist, an unknown code and unreadable text. The factory still hands back an
    // object, which the loop below uses without a null check.
    const auto empty = GeoTransform::fromEpsg(0, 0);
    GeoTransform unused(CRSDef(), CRSDef(32631));
    GeoTransform unknownKind(CRSDef(7, L"4326"), CRSDef(32631));
    GeoTransform badCode(CRSDef(4326), CRSDef(CRSDef::KindEpsg, L"99999999"));
    GeoTransform badText(CRSDef(4326), CRSDef::fromProj4(QStringLiteral("+proj=nonsense")));

    // The neutral values are those that change nothing in a calculation: 1 for units and scale, 0
    // for convergence and distance. Callers therefore learn of the failure from the return value
    // of transform and not from these figures.
    for (GeoTransform *transform : { empty.get(), &unused, &unknownKind, &badCode, &badText }) {
        Point3D point(4.9, 52.0, 10.0);
        EXPECT_FALSE(transform->transform(point));
        EXPECT_FALSE(transform->inverseTransform(point));
        EXPECT_DOUBLE_EQ(transform->linearUnits(), 1.0);
        EXPECT_EQ(transform->gridConvergence(&point, false), 0.0);
        EXPECT_EQ(transform->scaleFactor(&point), 1.0);
        double scaleX = 0.0;
        double scaleY = 0.0;
        transform->scaleFactors(scaleX, scaleY, &point);
        EXPECT_EQ(scaleX, 1.0);
        EXPECT_EQ(scaleY, 1.0);
        EXPECT_EQ(transform->geodeticDistance(point, Point3D(5.0, 52.0), false), 0.0);
    }
}

TEST_F(GeoTransformTest, NullPointGivesNeutralAnswers)
{
    GeoTransform transform(CRSDef(4326), CRSDef(32631));
    EXPECT_EQ(transform.gridConvergence(nullptr, false), 0.0);
    EXPECT_EQ(transform.scaleFactor(nullptr), 1.0);
    // The outputs start at 0 so that a result of 1 shows that they were written. A null point must
    // not leave them as they were.
    double scaleX = 0.0;
    double scaleY = 0.0;
    transform.scaleFactors(scaleX, scaleY, nullptr);
    EXPECT_EQ(scaleX, 1.0);
    EXPECT_EQ(scaleY, 1.0);
}

TEST_F(GeoTransformTest, FailedInverseGivesNeutralScale)
{
    GeoTransform transform(CRSDef(4326), CRSDef(32631));
    // Too far out for the inverse projection, so the geographic position that scale, convergence
    // and distance need cannot be found.
    const Point3D far(1e30, 1e30);
    EXPECT_EQ(transform.scaleFactor(&far), 1.0);
    double scaleX = 0.0;
    double scaleY = 0.0;
    transform.scaleFactors(scaleX, scaleY, &far);
    EXPECT_EQ(scaleX, 1.0);
    EXPECT_EQ(scaleY, 1.0);
    EXPECT_EQ(transform.gridConvergence(&far, true), 0.0);
    // One end that cannot be inverted is enough for 0. Equal points give 0 too, so the distance
    // alone does not tell a failure apart.
    EXPECT_EQ(transform.geodeticDistance(far, Point3D(630430.271, 5762742.653), true), 0.0);
}

TEST_F(GeoTransformTest, CloneIsIndependentAndAgrees)
{
    GeoidFolder folder;
    const QString target = QStringLiteral("+proj=utm +zone=31 +ellps=intl +towgs84=-87,-98,-121")
        + QStringLiteral(" +tvlvshift=1.5 +tvlgeoidwgs84 +geoidgrids=")
        + QString::fromLatin1(constantGeoid)
        + QStringLiteral(" +tvlcongrid==1,630000.0000,5762000.0000,0.0000,0.0000,0.0000,0.0000,"
                         "10.00000,0.00000,1.000000000,1.000000000");
    // Shift, geoid, construction grid and mode 0 are used together, so that the comparison covers
    // the separate parts of the state that a clone has to carry over.
    auto original = std::make_unique<GeoTransform>(CRSDef::wgs84(), CRSDef::fromProj4(target), 0);
    Point3D failed(nan, nan, nan);
    original->inverseTransform(failed);
    ASSERT_FALSE(original->lastErrorText().isEmpty());

    const Point3D input(4.9, 52.0, 10.0);
    Point3D expected = input;
    ASSERT_TRUE(original->transform(expected));
    original->inverseTransform(failed);

    std::unique_ptr<Tvl::Math::IGeoTransform> copy = original->clone();
    // The interface type returned by clone is cast back to reach lastErrorText. A copy starts
    // without a message, whatever happened to the object it came from.
    EXPECT_TRUE(static_cast<GeoTransform &>(*copy).lastErrorText().isEmpty());
    EXPECT_EQ(copy->linearUnits(), original->linearUnits());
    // The original is destroyed before the copy is used, so a copy that still depended on
    // something owned by the original would fail below.
    original.reset();

    Point3D point = input;
    ASSERT_TRUE(copy->transform(point));
    // Compared for equality and not within a tolerance: the copy has to carry out the same
    // calculation as the original, down to the last bit.
    EXPECT_EQ(point.x, expected.x);
    EXPECT_EQ(point.y, expected.y);
    EXPECT_EQ(point.z, input.z); // mode 0 was copied
    ASSERT_TRUE(copy->inverseTransform(point));
    expectNear(point, input, 2e-8, 0.0); // mode 0: see DatumChangeMovesHeightsUnlessModeIsZero
}

TEST_F(GeoTransformTest, CloneKeepsShiftGeoidAndGrid)
{
    GeoidFolder folder;
    const QString target = utm31 + QStringLiteral(" +tvlvshift=1.5 +tvlgeoidwgs84 +geoidgrids=")
        + QString::fromLatin1(constantGeoid)
        + QStringLiteral(" +tvlcongrid==1,630000.0000,5762000.0000,0.0000,0.0000,0.0000,2.0000,"
                         "0.00000,0.00000,1.000000000,1.000000000");
    GeoTransform original(CRSDef::wgs84(), CRSDef::fromProj4(target));
    const auto copy = original.clone();

    // Heights: 10 - N + shift + grid.
    Point3D point(4.9, 52.0, 10.0);
    ASSERT_TRUE(copy->transform(point));
    // The height is 10 - 40 + 1.5 + 2 = -26.5, so each of the three parts shows up in it. With
    // both bearings 0 and scale 1 the grid just subtracts its reference: 630430.271 - 630000 =
    // 430.271.
    expectNear(point, Point3D(430.271, 742.653, 10.0 - constantUndulation + 1.5 + 2.0), 1e-3, 1e-6);
}

TEST_F(GeoTransformTest, SharedObjectGivesTheSameResultsFromManyThreads)
{
    GeoidFolder folder;
    const QString target = QStringLiteral("+proj=utm +zone=31 +ellps=intl +towgs84=-87,-98,-121")
        + QStringLiteral(" +tvlgeoidwgs84 +geoidgrids=") + QString::fromLatin1(constantGeoid);
    const auto transform
        = Tvl::GDALWrapper::sharedGeoTransform(CRSDef::wgs84(), CRSDef::fromProj4(target));

    // The last point is 6.61 E, 53.32 N, so the 40 points stay within the constant grid, which
    // ends at 7 E, 54 N.
    std::vector<Point3D> inputs;
    for (int i = 0; i < 40; ++i)
        inputs.emplace_back(3.1 + 0.09 * i, 50.2 + 0.08 * i, -20.0 + i);
    std::vector<Point3D> forward = inputs;
    for (Point3D &point : forward)
        ASSERT_TRUE(transform->transform(point));
    // The reference for the inverse is its own result on one thread and not the inputs, since a
    // round trip does not return the exact same bits.
    std::vector<Point3D> backward = forward;
    for (Point3D &point : backward)
        ASSERT_TRUE(transform->inverseTransform(point));
    std::vector<double> convergences;
    for (const Point3D &point : inputs)
        convergences.push_back(transform->gridConvergence(&point, false));

    constexpr int threadCount = 8;
    constexpr int rounds = 50;
    // A thread writes just its own element, so the counters need no lock, and they are read after
    // the threads have been joined.
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // thread runs. The rest is shared by reference and outlives the threads, which are joined
        // below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round) {
                for (size_t i = 0; i < inputs.size(); ++i) {
                    Point3D point = inputs[i];
                    // Exact comparison with the results from one thread: interference between
                    // calls would show as a difference however small. The 8 threads make 50 rounds
                    // over 40 points with three checks each, 48000 in total.
                    const bool ok = transform->transform(point);
                    if (!ok || point.x != forward[i].x || point.y != forward[i].y
                        || point.z != forward[i].z)
                        ++mismatches[t];
                    const bool back = transform->inverseTransform(point);
                    if (!back || point.x != backward[i].x || point.y != backward[i].y
                        || point.z != backward[i].z)
                        ++mismatches[t];
                    if (transform->gridConvergence(&inputs[i], false) != convergences[i])
                        ++mismatches[t];
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST_F(GeoTransformTest, VariantStartsFromWgs84)
{
    // The flag chooses between moving heights and keeping them. No source is given; the figures
    // are those of the change from WGS 84 to ED50 checked earlier, so the variant has to start
    // from WGS 84.
    const auto withHeights
        = Tvl::GDALWrapper::geoTransformVariantFor(CRSDef::fromProj4(ed50), true);
    const auto heightsKept
        = Tvl::GDALWrapper::geoTransformVariantFor(CRSDef::fromProj4(ed50), false);
    Point3D a(4.9, 52.0, 10.0);
    // Copied before the first call, because transform overwrites its argument.
    Point3D b = a;
    ASSERT_TRUE(withHeights->transform(a));
    ASSERT_TRUE(heightsKept->transform(b));
    expectNear(a, Point3D(4.901313495229453, 52.00079371286386, -30.4651568075642), 1e-8, 1e-3);
    expectNear(b, Point3D(4.901313495229453, 52.00079371286386, 10.0), 1e-8, 0.0);
}

} // namespace
