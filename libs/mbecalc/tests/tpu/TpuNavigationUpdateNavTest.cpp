#include "mbecalc/tpu/TpuNavigationUpdate.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "math/GeoTransformDummy.h"
#include "math/IGeoTransform.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/TpuSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Tvl;
using MbeCalc::NavManagerCollection;
using MbeCalc::SystemTpuParameters;
using MbeCalc::SystemTpuTable;
using MbeCalc::TpuNavigationUpdate;
using SurveyConfig::TpuSetup;

namespace {

const double deg = M_PI / 180.0;
const int vehicleId = 1;
const int positioningId = 11;
const int motionId = 12;
const int soundingId = 30;
constexpr qint32 unitMetres = 100;

// A grid in international feet.
class FeetTransform : public Math::IGeoTransform
{
public:
    std::unique_ptr<IGeoTransform> clone() const override
    {
        return std::make_unique<FeetTransform>();
    }
    double gridConvergence(const Math::Point3D *, bool) override { return 0.0; }
    void scaleFactors(double &x, double &y, const Math::Point3D *) override { x = y = 1.0; }
    double scaleFactor(const Math::Point3D *) override { return 1.0; }
    double linearUnits() const override { return 0.3048; }
    bool transform(Math::Point3D &) override { return true; }
    bool inverseTransform(Math::Point3D &) override { return true; }
};

// One vessel: grid positioning at the antenna, a motion sensor for pitch,
// roll, heading and heave at the reference point; no TPU set-up, so the
// sensors' own errors are kept.
SurveyConfig::SurveyConfiguration vessel()
{
    SurveyConfig::SurveyConfiguration doc;
    SurveyConfig::Vehicle vehicle;
    vehicle.setId(vehicleId);
    vehicle.setName(QStringLiteral("Ship"));
    vehicle.setType(SurveyConfig::eVehicleType::Vessel);
    SurveyConfig::addOffsetLocation(
        vehicle.getOffsets(), vehicleId, 101, QStringLiteral("Ref"), 0.0, 0.0, 0.0);
    SurveyConfig::addOffsetLocation(
        vehicle.getOffsets(), vehicleId, 102, QStringLiteral("GPS"), 0.0, 0.0, -10.0);
    auto positioning = std::make_shared<SurveyConfig::SystemPositioning>();
    positioning->setId(positioningId);
    positioning->setOffsetId(102);
    positioning->setCoordinateMode(SurveyConfig::SystemPositioning::CoordinatesGrid);
    vehicle.getSystems().append(positioning);
    auto motion = std::make_shared<SurveyConfig::SystemMotion>();
    motion->setId(motionId);
    motion->setOffsetId(101);
    vehicle.getSystems().append(motion);
    doc.vehicles.append(vehicle);

    SurveyConfig::ComputationSettings settings;
    settings.setId(1);
    settings.VehicleID = vehicleId;
    settings.positioning.PositionSystemID = positioningId;
    settings.positioning.PitchRollSystemID = motionId;
    settings.positioning.HeadingSystemID = motionId;
    doc.computationSettings.push_back(settings);
    doc.tpuSetup.calcMode = TpuSetup::CalcNotUsed;
    return doc;
}

// Positions with X, Y, Z errors 0.03, 0.04, 0.06 m (horizontal 0.05) and
// quality indicator 4; attitude with pitch, roll, heading errors 0.1, 0.2,
// 0.3 degrees and heave error 0.05; from 1000 s to 1002 s.
struct Navigation
{
    explicit Navigation(const Math::IGeoTransform_Ptr &transform)
    {
        const SurveyConfig::SurveyConfiguration doc = vessel();
        EXPECT_TRUE(collection.init(doc, transform, false));
        for (int i = 0; i <= 4; ++i) {
            const double t = 1000.0 + 0.5 * i;
            auto motion = std::make_shared<Data::RawDataMotion>();
            motion->setPitch(1.0);
            motion->setRoll(-1.0);
            motion->setHeading(90.0);
            motion->setHeave(0.0);
            motion->setErrors(0.1, 0.2, 0.3, 0.05, Data::RawDataMotion::AllErrorBits);
            motion->setDecodedTime(t);
            motion->getSource() = { motionId, 0 };
            collection.addData(motion);
        }
        for (int i = 0; i <= 2; ++i) {
            auto position = std::make_shared<Data::RawDataPos>();
            position->setPosition(500.0 + i, 200.0, 0.0, unitMetres);
            position->setPositionMode(4);
            position->setErrors(0.03, 0.04, 0.06, unitMetres);
            position->setDecodedTime(1000.0 + i);
            position->getSource() = { positioningId, 0 };
            collection.addData(position);
        }
        collection.getNavManager(vehicleId)->update(30.0);
    }

    NavManagerCollection collection;
};

SystemTpuTable tableFor(int vehicle, double unitScale)
{
    SystemTpuParameters p;
    p.vehicleId = vehicle;
    p.positionXYAccuracy2 = 9.0;
    p.positionZAccuracy2 = 9.0;
    p.heavePercentage2 = 25.0;
    SystemTpuTable table;
    table.setEntry(soundingId, p);
    table.setUnitScale(unitScale);
    return table;
}

TEST(TpuNavigationUpdateNavTest, SensorErrorsReplaceTheVariances)
{
    Navigation navigation(std::make_shared<Math::GeoTransformDummy>(0.0, 1.0, 0.0));
    TpuNavigationUpdate update(navigation.collection, TpuSetup::CalcFull);
    SystemTpuTable table = tableFor(vehicleId, 1.0);

    ASSERT_TRUE(update.updateFromNavigation(table, soundingId, 1000.75));
    const SystemTpuParameters &p = *table.find(soundingId);
    EXPECT_NEAR(p.positionXYAccuracy2, 0.05 * 0.05, 1e-9);
    EXPECT_NEAR(p.positionZAccuracy2, 0.06 * 0.06, 1e-9);
    // The navigation keeps its errors as floats.
    EXPECT_NEAR(p.pitchAccuracy2 / std::pow(0.1 * deg, 2), 1.0, 1e-6);
    EXPECT_NEAR(p.rollAccuracy2 / std::pow(0.2 * deg, 2), 1.0, 1e-6);
    EXPECT_NEAR(p.headingAccuracy2 / std::pow(0.3 * deg, 2), 1.0, 1e-6);
    EXPECT_NEAR(p.heaveAccuracy2, 0.05 * 0.05, 1e-9);
    EXPECT_EQ(p.heavePercentage2, 0.0);
}

// In a grid of feet the navigation's errors are in feet; the table stays
// in metres, as the computation scales by the unit itself.
TEST(TpuNavigationUpdateNavTest, PositionErrorsAreKeptInMetres)
{
    Navigation navigation(std::make_shared<FeetTransform>());
    TpuNavigationUpdate update(navigation.collection, TpuSetup::CalcPseudoErrors);
    SystemTpuTable table = tableFor(vehicleId, 1.0 / 0.3048);

    ASSERT_TRUE(update.updateFromNavigation(table, soundingId, 1000.75));
    EXPECT_NEAR(table.find(soundingId)->positionXYAccuracy2, 0.05 * 0.05, 1e-9);
    EXPECT_NEAR(table.find(soundingId)->positionZAccuracy2, 0.06 * 0.06, 1e-9);
}

TEST(TpuNavigationUpdateNavTest, QualityIndicatorModeStoresTheModeSquared)
{
    Navigation navigation(std::make_shared<Math::GeoTransformDummy>(0.0, 1.0, 0.0));
    TpuNavigationUpdate update(navigation.collection, TpuSetup::CalcPseudoQuality);
    SystemTpuTable table = tableFor(vehicleId, 1.0);

    ASSERT_TRUE(update.updateFromNavigation(table, soundingId, 1000.75));
    EXPECT_EQ(table.find(soundingId)->positionXYAccuracy2, 16.0);
    EXPECT_EQ(table.find(soundingId)->positionZAccuracy2, 16.0);
}

TEST(TpuNavigationUpdateNavTest, MissingEntryOrManagerRefusesFailedLookUpsKeepValues)
{
    Navigation navigation(std::make_shared<Math::GeoTransformDummy>(0.0, 1.0, 0.0));
    TpuNavigationUpdate update(navigation.collection, TpuSetup::CalcFull);

    SystemTpuTable table = tableFor(vehicleId, 1.0);
    EXPECT_FALSE(update.updateFromNavigation(table, soundingId + 1, 1000.75));
    SystemTpuTable otherVehicle = tableFor(vehicleId + 1, 1.0);
    EXPECT_FALSE(update.updateFromNavigation(otherVehicle, soundingId, 1000.75));

    // Long after the buffered navigation: nothing found, nothing changed.
    EXPECT_TRUE(update.updateFromNavigation(table, soundingId, 5000.0));
    EXPECT_EQ(table.find(soundingId)->positionXYAccuracy2, 9.0);
    EXPECT_EQ(table.find(soundingId)->heavePercentage2, 25.0);
    EXPECT_EQ(table.find(soundingId)->pitchAccuracy2, 0.0);
}

} // namespace
