#include "mbecalc/laser/LaserBeamCorrectorDummy.h"
#include "mbecalc/laser/LaserBeamCorrectorFactory.h"
#include "mbecalc/laser/LaserBeamCorrectorSingleValue.h"
#include "mbecalc/laser/LaserBeamCorrectorTable.h"
#include "mbecalc/ping/BeamEntry.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

using namespace Tvl::MbeCalc;
using Tvl::SurveyConfig::LaserBeamCorrection;
using Tvl::SurveyConfig::LaserBeamCorrections;

namespace {

constexpr int ScannerId = 21;
constexpr double C = PingRecord::LaserVelocity;

// Entry id: beam angle correction id / 10 degrees, tilt id / 100 degrees,
// range id metres.
LaserBeamCorrection entry(int id)
{
    return { id, id / 10.0, id / 100.0, double(id) };
}

LaserBeamCorrections corrections(int mode, std::initializer_list<int> ids, bool enabled = true)
{
    LaserBeamCorrections c;
    c.correctionEnabled = enabled ? 1 : 0;
    c.mode = mode;
    for (int id : ids)
        c.setEntry(entry(id));
    return c;
}

Tvl::SurveyConfig::Vehicle vehicleWithScanner(const LaserBeamCorrections &c)
{
    Tvl::SurveyConfig::Vehicle vehicle;
    auto other = std::make_shared<Tvl::SurveyConfig::SystemLaser>();
    other->getHead().setId(ScannerId + 1);
    other->getBeamCorrections() = corrections(1, { 9 });
    vehicle.getSystems().append(other);
    auto laser = std::make_shared<Tvl::SurveyConfig::SystemLaser>();
    laser->getHead().setId(ScannerId);
    laser->getBeamCorrections() = c;
    vehicle.getSystems().append(laser);
    return vehicle;
}

BeamEntry point(int beamNumber, double beamAngle, double tiltAngle, double travelTime = 1e-7)
{
    BeamEntry b;
    b.beamNumber = static_cast<std::uint16_t>(beamNumber);
    b.beamAngle = static_cast<float>(beamAngle);
    b.tiltAngle = static_cast<float>(tiltAngle);
    b.oneWayTravelTime = travelTime;
    return b;
}

struct Corrected
{
    double across = 0.0;
    double along = 0.0;
    double range = 0.0;
};

Corrected correct(const ILaserBeamCorrector &corrector, const BeamEntry &b)
{
    Corrected c;
    EXPECT_TRUE(corrector.correct(c.across, c.along, c.range, b, C));
    return c;
}

template <typename T> bool isA(const std::shared_ptr<ILaserBeamCorrector> &corrector)
{
    return std::dynamic_pointer_cast<T>(corrector) != nullptr;
}

} // namespace

TEST(LaserBeamCorrectorTest, DummyPassesThroughAndMakesRange)
{
    LaserBeamCorrectorDummy dummy;
    dummy.configure(corrections(1, { 3 }));
    const Corrected c = correct(dummy, point(3, 12.5, -4.0));
    EXPECT_DOUBLE_EQ(12.5, c.across);
    EXPECT_DOUBLE_EQ(-4.0, c.along);
    // 1e-7 s x 299792458 m/s.
    EXPECT_NEAR(29.9792458, c.range, 1e-9);
}

TEST(LaserBeamCorrectorTest, FactoryFallsBackToTheDummy)
{
    struct Case
    {
        const char *what;
        LaserBeamCorrections corrections;
        int setupId;
    };
    const Case cases[] = {
        { "enabled, single value, no entries", corrections(1, {}), ScannerId },
        { "disabled", corrections(1, { 3 }, false), ScannerId },
        { "mode 0", corrections(0, { 3 }), ScannerId },
        { "unknown mode", corrections(7, { 3 }), ScannerId },
        { "no scanner with that set-up", corrections(1, { 3 }), 999 },
        // A table needs a largest id from 1 to 65535 for its modulo.
        { "table of ids 0 only", corrections(2, { 0 }), ScannerId },
        { "table beyond 65535", corrections(3, { 2, 70000 }), ScannerId },
    };
    for (const Case &c : cases) {
        const auto corrector
            = createLaserBeamCorrector(c.setupId, vehicleWithScanner(c.corrections));
        EXPECT_TRUE(isA<LaserBeamCorrectorDummy>(corrector)) << c.what;
        const Corrected r = correct(*corrector, point(70000 % 65536, 1.0, 2.0));
        EXPECT_DOUBLE_EQ(1.0, r.across) << c.what;
        EXPECT_DOUBLE_EQ(2.0, r.along) << c.what;
    }
    EXPECT_TRUE(isA<LaserBeamCorrectorDummy>(
        createLaserBeamCorrector(ScannerId, Tvl::SurveyConfig::Vehicle())));
}

TEST(LaserBeamCorrectorTest, FactoryChoosesByMode)
{
    const auto single
        = createLaserBeamCorrector(ScannerId, vehicleWithScanner(corrections(1, { 3 })));
    EXPECT_TRUE(isA<LaserBeamCorrectorSingleValue>(single));

    const auto add = createLaserBeamCorrector(ScannerId, vehicleWithScanner(corrections(2, { 3 })));
    ASSERT_TRUE(isA<LaserBeamCorrectorTable>(add));
    EXPECT_FALSE(std::dynamic_pointer_cast<LaserBeamCorrectorTable>(add)->replacesAlong());

    const auto replace
        = createLaserBeamCorrector(ScannerId, vehicleWithScanner(corrections(3, { 3 })));
    ASSERT_TRUE(isA<LaserBeamCorrectorTable>(replace));
    EXPECT_TRUE(std::dynamic_pointer_cast<LaserBeamCorrectorTable>(replace)->replacesAlong());
}

TEST(LaserBeamCorrectorTest, SingleValueTakesTheLowestId)
{
    const auto corrector
        = createLaserBeamCorrector(ScannerId, vehicleWithScanner(corrections(1, { 7, 3 })));
    for (int beamNumber : { 0, 3, 7, 100 }) {
        // Id 3: +0.3 degrees across, +0.03 along, +3 m.
        const Corrected c = correct(*corrector, point(beamNumber, 10.0, 1.0));
        EXPECT_NEAR(10.3, c.across, 1e-12) << beamNumber;
        EXPECT_NEAR(1.03, c.along, 1e-12) << beamNumber;
        EXPECT_NEAR(29.9792458 + 3.0, c.range, 1e-9) << beamNumber;
    }

    // Corrections switched off leave zeros.
    LaserBeamCorrectorSingleValue off;
    off.configure(corrections(1, { 3 }, false));
    EXPECT_EQ(0.0, off.correction().beamAngleCor);
}

TEST(LaserBeamCorrectorTest, TableLooksUpBeamNumberModuloItsSize)
{
    const auto corrector
        = createLaserBeamCorrector(ScannerId, vehicleWithScanner(corrections(2, { 1, 2, 3, 4 })));
    const auto *table = dynamic_cast<const LaserBeamCorrectorTable *>(corrector.get());
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(4u, table->table().size());
    // Slot 0 holds id 4.
    EXPECT_EQ(4, table->table()[0].beamId);

    struct Case
    {
        int beamNumber;
        int id;
    };
    for (const Case &c : { Case { 4, 4 }, Case { 5, 1 }, Case { 1, 1 }, Case { 7, 3 } }) {
        const Corrected r = correct(*corrector, point(c.beamNumber, 10.0, 1.0));
        EXPECT_NEAR(10.0 + c.id / 10.0, r.across, 1e-12) << c.beamNumber;
        EXPECT_NEAR(1.0 + c.id / 100.0, r.along, 1e-12) << c.beamNumber;
        EXPECT_NEAR(29.9792458 + c.id, r.range, 1e-9) << c.beamNumber;
    }
}

TEST(LaserBeamCorrectorTest, TableGapsTakeTheFirstEntry)
{
    // Ids 2 and 5: size 5; slots 0, 1, 3 and 4 copy id 2, slot 0 then gets id 5.
    LaserBeamCorrectorTable table(false);
    table.configure(corrections(2, { 2, 5 }));
    ASSERT_EQ(5u, table.table().size());
    EXPECT_EQ(5, table.table()[0].beamId);
    EXPECT_EQ(1, table.table()[1].beamId);
    EXPECT_DOUBLE_EQ(0.2, table.table()[1].beamAngleCor);
    EXPECT_DOUBLE_EQ(0.2, table.table()[3].beamAngleCor);
    EXPECT_DOUBLE_EQ(0.5, table.table()[0].beamAngleCor);
}

TEST(LaserBeamCorrectorTest, TableInReplacementModeReplacesTheAlongAngle)
{
    const auto corrector
        = createLaserBeamCorrector(ScannerId, vehicleWithScanner(corrections(3, { 1, 2 })));
    for (double tilt : { -5.0, 0.0, 12.0 }) {
        const Corrected r = correct(*corrector, point(1, 10.0, tilt));
        EXPECT_DOUBLE_EQ(0.01, r.along) << tilt;
        EXPECT_NEAR(10.1, r.across, 1e-12);
    }
}

TEST(LaserBeamCorrectorTest, TableWithoutUsableSizeCorrectsNothing)
{
    // Configured directly: no table, so no modulo by zero and no reads past
    // its end; the beam passes as with the dummy. A usable table configured
    // before does not survive.
    LaserBeamCorrectorTable table(true);
    table.configure(corrections(3, { 1, 2 }));
    ASSERT_EQ(2u, table.table().size());
    for (const LaserBeamCorrections &c : { corrections(3, { 0 }), corrections(3, { 1, 70000 }),
             corrections(3, {}), corrections(3, { -4, -2 }) }) {
        table.configure(c);
        EXPECT_TRUE(table.table().empty());
        const Corrected r = correct(table, point(3, 10.0, 1.0));
        EXPECT_DOUBLE_EQ(10.0, r.across);
        EXPECT_DOUBLE_EQ(1.0, r.along);
        EXPECT_NEAR(29.9792458, r.range, 1e-9);
    }
}

TEST(LaserBeamCorrectorTest, TableSkipsNegativeIds)
{
    LaserBeamCorrectorTable table(false);
    table.configure(corrections(2, { -3, 2 }));
    // Size 2; both slots copy the lowest id (-3) first, then id 2 lands in
    // slot 0; the negative id is no beam number of its own.
    ASSERT_EQ(2u, table.table().size());
    EXPECT_EQ(2, table.table()[0].beamId);
    EXPECT_EQ(1, table.table()[1].beamId);
    EXPECT_DOUBLE_EQ(-0.3, table.table()[1].beamAngleCor);
}
