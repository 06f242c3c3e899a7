#include "mbecalc/nav/VehicleOffsetCompleter.h"
#include "data/results/VehiclePosResult.h"
#include "geodesy/GeoTransform.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

using Tvl::Data::VehicleOffsetCompleter;
using Tvl::Data::VehicleOffsetPosition;
using Tvl::Data::VehiclePosResult;
using namespace Tvl::SurveyConfig;

namespace {

constexpr int32_t vehicleId = 4;
constexpr int32_t referenceId = 41;
constexpr int32_t bowId = 42;
constexpr int32_t mastId = 43;

SurveyConfiguration configuration(double bowForward)
{
    Vehicle vehicle;
    vehicle.setId(vehicleId);
    vehicle.setName(QStringLiteral("Boat"));
    addOffsetLocation(
        vehicle.getOffsets(), vehicleId, bowId, QStringLiteral("Bow"), bowForward, 0.0, 0.0);
    addOffsetLocation(
        vehicle.getOffsets(), vehicleId, referenceId, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    addOffsetLocation(
        vehicle.getOffsets(), vehicleId, mastId, QStringLiteral("Mast"), 0.0, 0.0, -5.0);
    return SurveyConfiguration(vehicle, ComputationSettings(), {});
}

VehicleOffsetPosition referenceEntry(double easting, double northing)
{
    VehicleOffsetPosition entry;
    entry.offsetId = referenceId;
    entry.isReference = true;
    entry.easting = easting;
    entry.northing = northing;
    entry.height = 2.0;
    entry.heightWL = 1.0;
    entry.longitude = 7.0;
    entry.latitude = 50.0;
    entry.ellipsoidHeight = 45.0;
    return entry;
}

VehiclePosResult result(double heading, double scale, double convergence)
{
    VehiclePosResult r;
    r.vehicleId = vehicleId;
    r.time = 1000.0;
    r.gridHeading = heading;
    r.scaleFactor = 1.0;
    r.scaleFactorX = scale;
    r.scaleFactorY = scale;
    r.gridConvergence = convergence;
    r.offsetPositions.push_back(referenceEntry(1000.0, 2000.0));
    return r;
}

const VehicleOffsetPosition &entryOf(const VehiclePosResult &r, int32_t id)
{
    const VehicleOffsetPosition *entry = r.getOffsetPosition(id);
    EXPECT_NE(entry, nullptr) << id;
    static const VehicleOffsetPosition none;
    return entry ? *entry : none;
}

} // namespace

TEST(VehicleOffsetCompleterTest, GridHeadingTurnsTheProjectedOffset)
{
    const SurveyConfiguration config = configuration(10.0);
    VehiclePosResult r = result(30.0, 1.0, 0.0);
    ASSERT_TRUE(VehicleOffsetCompleter(config, nullptr).completeOffsetPositions(r));
    ASSERT_EQ(r.offsetPositions.size(), 3u);
    EXPECT_EQ(r.offsetPositions[0].offsetId, referenceId) << "reference first";
    EXPECT_EQ(r.offsetPositions[1].offsetId, bowId) << "then the vehicle's order";
    EXPECT_EQ(r.offsetPositions[2].offsetId, mastId);
    const VehicleOffsetPosition &bow = entryOf(r, bowId);
    // 10 sin 30 and 10 cos 30.
    EXPECT_NEAR(bow.easting - 1000.0, 5.0, 1e-9);
    EXPECT_NEAR(bow.northing - 2000.0, 8.660254037844387, 1e-9);
    EXPECT_FALSE(bow.isReference);
    const VehicleOffsetPosition &mast = entryOf(r, mastId);
    EXPECT_NEAR(mast.height, 7.0, 1e-9);
    EXPECT_NEAR(mast.heightWL, 6.0, 1e-9);
    // No transform: the reference's own geographic values stand.
    EXPECT_DOUBLE_EQ(r.offsetPositions[0].latitude, 50.0);
    EXPECT_NEAR(mast.ellipsoidHeight, 50.0, 1e-9);
}

TEST(VehicleOffsetCompleterTest, OnlyASingleReferenceEntryOfAKnownVehicleIsCompleted)
{
    const SurveyConfiguration config = configuration(10.0);
    VehicleOffsetCompleter completer(config, nullptr);

    VehiclePosResult empty = result(0.0, 1.0, 0.0);
    empty.offsetPositions.clear();
    EXPECT_FALSE(completer.completeOffsetPositions(empty));
    EXPECT_TRUE(empty.offsetPositions.empty());

    VehiclePosResult two = result(0.0, 1.0, 0.0);
    two.offsetPositions.push_back(referenceEntry(5.0, 6.0));
    EXPECT_FALSE(completer.completeOffsetPositions(two));
    ASSERT_EQ(two.offsetPositions.size(), 2u);
    EXPECT_DOUBLE_EQ(two.offsetPositions[1].easting, 5.0);

    VehiclePosResult unflagged = result(0.0, 1.0, 0.0);
    unflagged.offsetPositions[0].isReference = false;
    EXPECT_FALSE(completer.completeOffsetPositions(unflagged));
    EXPECT_EQ(unflagged.offsetPositions.size(), 1u);

    VehiclePosResult stranger = result(0.0, 1.0, 0.0);
    stranger.vehicleId = 99;
    EXPECT_FALSE(completer.completeOffsetPositions(stranger));
    EXPECT_EQ(stranger.offsetPositions.size(), 1u);
}

TEST(VehicleOffsetCompleterTest, VehicleWithOnlyItsReferenceKeepsOneEntry)
{
    Vehicle vehicle;
    vehicle.setId(vehicleId);
    addOffsetLocation(
        vehicle.getOffsets(), vehicleId, referenceId, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    const SurveyConfiguration config(vehicle, ComputationSettings(), {});
    VehiclePosResult r = result(0.0, 1.0, 0.0);
    EXPECT_TRUE(VehicleOffsetCompleter(config, nullptr).completeOffsetPositions(r));
    EXPECT_EQ(r.offsetPositions.size(), 1u);
}

TEST(VehicleOffsetCompleterTest, UtmReferenceAgreesWithGeographicLib)
{
    // 52 N 4.5 E in UTM 31 N from GeoConvert: 602972.9817 5762100.4897, convergence
    // 1.182119276 degrees, scale 0.99973016977.
    const double k = 0.99973016977;
    const SurveyConfiguration config = configuration(100.0);
    auto utm = Tvl::GDALWrapper::GeoTransform::fromEpsg(4326, 32631);
    ASSERT_TRUE(utm);
    VehiclePosResult r = result(0.0, k, 1.182119276);
    r.offsetPositions[0] = referenceEntry(602972.9817, 5762100.4897);
    ASSERT_TRUE(VehicleOffsetCompleter(config, utm.get()).completeOffsetPositions(r));
    EXPECT_NEAR(r.offsetPositions[0].latitude, 52.0, 1e-9);
    EXPECT_NEAR(r.offsetPositions[0].longitude, 4.5, 1e-9);

    const VehicleOffsetPosition &bow = entryOf(r, bowId);
    EXPECT_NEAR(bow.northing, 5762200.4627, 1e-4);
    EXPECT_NEAR(bow.easting, 602972.9817, 1e-9);
    // GeodSolve from 52 4.5 with azimuth 1.182119276 and 100 m: 52.000898544865 4.500030039923.
    // 1e-9 degrees is under 0.1 mm.
    EXPECT_NEAR(bow.latitude, 52.000898544865, 1e-9);
    EXPECT_NEAR(bow.longitude, 4.500030039923, 1e-9);
}

TEST(VehicleOffsetCompleterTest, FailedInverseKeepsTheEntrysGeographicValues)
{
    const SurveyConfiguration config = configuration(10.0);
    // Without reference systems every transformation fails.
    auto failing = Tvl::GDALWrapper::GeoTransform::fromEpsg(0, 0);
    ASSERT_TRUE(failing);
    VehiclePosResult r = result(0.0, 1.0, 0.0);
    ASSERT_TRUE(VehicleOffsetCompleter(config, failing.get()).completeOffsetPositions(r));
    EXPECT_DOUBLE_EQ(r.offsetPositions[0].latitude, 50.0);
    EXPECT_DOUBLE_EQ(r.offsetPositions[0].longitude, 7.0);
}
