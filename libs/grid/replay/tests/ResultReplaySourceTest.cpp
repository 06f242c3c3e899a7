/*
 * Writes small result files into a temporary directory and replays them through ResultReplaySource
 * in both modes. The helpers share one set of ids, so a written ping or vehicle position matches
 * the configuration given to open. The tests check the computed positions, the time window, the
 * switch from derived to recorded vehicle positions, and the cases that deliver nothing.
 */
#include "grid/replay/ResultReplaySource.h"

#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlVehiclePosConversion.h"
#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/settings/GeodeticSettings.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Data::IData_Ptr;
using Tvl::Data::PingResult;
using Tvl::Data::VehiclePosResult;
using Tvl::Grid::ResultReplaySource;

namespace {

// SystemId ties ping() to the multibeam in configuration(), and TransducerId ties that multibeam
// to its offset location. If either link broke, the replay could not find the right lever arm.
constexpr int VehicleId = 1;
constexpr int SystemId = 4;
constexpr int OriginId = 1;
constexpr int TransducerId = 2;

// One vessel in UTM 31N with its origin and a multibeam 2 m forward, 1 m to starboard and
// 3 m down.
Tvl::SurveyConfig::SurveyConfiguration configuration()
{
    Tvl::SurveyConfig::SurveyConfiguration doc;
    doc.geodeticSettings = Tvl::SurveyConfig::GeodeticSettings(Tvl::Math::CRSDef(32631));
    Tvl::SurveyConfig::Vehicle vessel;
    vessel.setId(VehicleId);
    // The location at 0, 0, 0 is the one the replay flags as origin, so the first test can look it
    // up as the flagged position.
    Tvl::SurveyConfig::addOffsetLocation(
        vessel.getOffsets(), VehicleId, OriginId, "Origin", 0.0, 0.0, 0.0);
    Tvl::SurveyConfig::addOffsetLocation(
        vessel.getOffsets(), VehicleId, TransducerId, "MB", 2.0, 1.0, 3.0);
    auto multibeam = std::make_shared<Tvl::SurveyConfig::SystemMultibeam>();
    multibeam->setId(SystemId);
    multibeam->setName(QStringLiteral("MBES"));
    // The index skips disabled systems, and without the transmit offset below it would have no
    // lever arm to take from this system.
    multibeam->setEnabled(true);
    multibeam->getTransducer(0).setTxOffsetId(TransducerId);
    multibeam->renumberObservations();
    vessel.getSystems().append(multibeam);
    doc.vehicles.append(vessel);
    return doc;
}

PingResult ping(double time)
{
    PingResult p;
    p.time = time;
    p.systemId = SystemId;
    // An easting of 500000 is the central meridian of the UTM zone, where grid convergence is
    // zero. That keeps the expected values free of any rotation.
    p.tdEasting = 500000.0;
    p.tdNorthing = 5761038.2126;
    p.tdHeight = -5.0;
    p.beams.resize(1);
    return p;
}

// Holds the origin alone, flagged as reference because convert drops a position without a flagged
// offset. The transducer is left out so that a test can see it being added.
VehiclePosResult vehiclePosition(double time)
{
    VehiclePosResult position;
    position.vehicleId = VehicleId;
    position.time = time;
    Tvl::Data::VehicleOffsetPosition reference;
    reference.offsetId = OriginId;
    reference.isReference = true;
    reference.easting = 500000.0;
    reference.northing = 5761038.2126;
    position.offsetPositions.push_back(reference);
    return position;
}

// Picks out one kind and keeps the order of delivery, so a comparison checks order as well as
// content.
std::vector<double> timesOf(const std::vector<IData_Ptr> &items, int kind)
{
    std::vector<double> times;
    for (const IData_Ptr &item : items) {
        if (item->getKind() == kind) {
            times.push_back(item->getTime());
        }
    }
    return times;
}

class ResultReplaySourceTest : public ::testing::Test
{
protected:
    // Writes the pings in the order given, which need not be by time. A vehicleTime of 0 or more
    // adds one vehicle position just before the first later ping: pings 1, 2, 3 with 1.5 give 1,
    // vehicle 1.5, 2, 3. If no ping is later, none is written.
    QString write(const std::vector<double> &pingTimes, double vehicleTime = -1.0)
    {
        const QString path = m_dir.filePath(QStringLiteral("line.tvlres"));
        Tvl::Decode::FileWriterTvl writer;
        EXPECT_TRUE(writer.openFile(path, false));
        for (const double time : pingTimes) {
            if (vehicleTime >= 0.0 && time > vehicleTime) {
                writer.writeVehiclePosResult(
                    Tvl::Decode::vehiclePosRecordOf(vehiclePosition(vehicleTime)));
                // Back to the value for none, so the position is written only once.
                vehicleTime = -1.0;
            }
            EXPECT_GT(writer.writePingResult(ping(time)), 0);
        }
        writer.close();
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ResultReplaySourceTest, ThePingGivesTheVehicleAndItsOffsets)
{
    ResultReplaySource source(ResultReplaySource::ModeSequential, 20.0);
    ASSERT_TRUE(source.open(configuration(), write({ 100.0 })));
    const IData_Ptr item = source.next(nullptr);
    ASSERT_NE(nullptr, item);
    ASSERT_EQ(101, item->getKind());
    const auto &position = static_cast<const VehiclePosResult &>(*item);
    EXPECT_EQ(VehicleId, position.vehicleId);
    ASSERT_EQ(2u, position.offsetPositions.size());
    const auto *origin = position.findFlaggedOffsetPosition();
    ASSERT_NE(nullptr, origin);
    EXPECT_EQ(OriginId, origin->offsetId);
    // At 52 N on the central meridian of zone 31 GeoConvert gives k 0.9996 and no convergence;
    // heading 0 puts forward north and starboard east.
    EXPECT_NEAR(500000.0 - 1.0 * 0.9996, origin->easting, 1e-6);
    EXPECT_NEAR(5761038.2126 - 2.0 * 0.9996, origin->northing, 1e-6);
    // The ping is at height -5 and the transducer 3 m below the origin, so the origin is at -5 + 3
    // = -2.
    EXPECT_NEAR(-2.0, origin->height, 1e-9);
    EXPECT_NEAR(52.0, origin->latitude, 1e-4);
    // The transducer's own entry lands back on the ping.
    const auto *transducer = position.getOffsetPosition(TransducerId);
    ASSERT_NE(nullptr, transducer);
    EXPECT_NEAR(500000.0, transducer->easting, 1e-6);
    EXPECT_NEAR(5761038.2126, transducer->northing, 1e-6);
    // The file holds one ping, so the second call meets the end. The line after it checks that
    // sequential mode refuses requests by time.
    EXPECT_EQ(nullptr, source.next(nullptr));
    EXPECT_TRUE(source.resultsUpTo(100.0).empty());
}

TEST_F(ResultReplaySourceTest, TimeZeroReadsNothing)
{
    ResultReplaySource source(ResultReplaySource::ModeTimeSynchronised, 20.0);
    ASSERT_TRUE(source.open(configuration(), write({ 1.0, 2.0 })));
    EXPECT_TRUE(source.resultsUpTo(0.0).empty());
    // next belongs to the other mode and must return null without consuming a record.
    EXPECT_EQ(nullptr, source.next(nullptr));
    // Nothing was read: both pings still arrive.
    const std::vector<IData_Ptr> items = source.resultsUpTo(5.0);
    // Without a recorded vehicle position each ping comes back twice: as itself, kind 100, and as
    // a derived position of the same time, kind 101.
    EXPECT_EQ((std::vector<double> { 1.0, 2.0 }), timesOf(items, 100));
    EXPECT_EQ((std::vector<double> { 1.0, 2.0 }), timesOf(items, 101));
}

TEST_F(ResultReplaySourceTest, ItemsUpToHalfAWindowOutOfOrderComeBackInTimeOrder)
{
    ResultReplaySource source(ResultReplaySource::ModeTimeSynchronised, 20.0);
    // 105 follows 115 in the file and is thus 10 s late, exactly half of the 20 s window.
    ASSERT_TRUE(source.open(configuration(), write({ 100.0, 110.0, 101.0, 102.0, 115.0, 105.0,
                                                 120.0, 125.0, 130.0 })));
    std::vector<double> pings;
    // The request for 100 reads up to 110. The one for 103 reads on to 115 and finds 101 and 102
    // in time, and the one for 106 finds 105. The last request is for 127, so the ping at 130 is
    // not expected.
    for (double t = 100.0; t < 130.0; t += 3.0) {
        for (const double time : timesOf(source.resultsUpTo(t), 100)) {
            pings.push_back(time);
        }
    }
    EXPECT_EQ((std::vector<double> { 100.0, 101.0, 102.0, 105.0, 110.0, 115.0, 120.0, 125.0 }),
        pings);
}

TEST_F(ResultReplaySourceTest, PingsAfterTheFirstVehiclePositionAreOnlyPings)
{
    ResultReplaySource source(ResultReplaySource::ModeTimeSynchronised, 20.0);
    // The request for 5 reads ahead to 15 and so takes in the whole file. Even the ping at 1.0,
    // recorded before the vehicle position at 1.5, is therefore delivered without a derived
    // position.
    ASSERT_TRUE(source.open(configuration(), write({ 1.0, 2.0, 3.0 }, 1.5)));
    // The vehicle position is read before the first request returns, so no ping converts.
    const std::vector<IData_Ptr> items = source.resultsUpTo(5.0);
    EXPECT_EQ((std::vector<double> { 1.0, 2.0, 3.0 }), timesOf(items, 100));
    ASSERT_EQ((std::vector<double> { 1.5 }), timesOf(items, 101));
    for (const IData_Ptr &item : items) {
        if (item->getKind() == 101) {
            // The file held only the origin, so a second offset shows that the transducer was
            // completed from the configuration.
            EXPECT_EQ(2u, static_cast<const VehiclePosResult &>(*item).offsetPositions.size());
        }
    }
}

TEST_F(ResultReplaySourceTest, AFileThatCannotBeOpenedDeliversNothing)
{
    ResultReplaySource source(ResultReplaySource::ModeSequential, 20.0);
    // The directory exists but the file does not, so the reader fails and open must leave the
    // source closed.
    EXPECT_FALSE(source.open(configuration(), m_dir.filePath(QStringLiteral("missing.tvlres"))));
    EXPECT_FALSE(source.isOpen());
    EXPECT_EQ(nullptr, source.next(nullptr));
}

TEST_F(ResultReplaySourceTest, PingsOfAnUnknownSystemAreSkipped)
{
    ResultReplaySource source(ResultReplaySource::ModeSequential, 20.0);
    Tvl::SurveyConfig::SurveyConfiguration doc = configuration();
    // With no systems the index has no entry for the pings' system. next passes over both pings
    // and returns null at the end of the file.
    doc.vehicles.front().getSystems().clear();
    ASSERT_TRUE(source.open(doc, write({ 1.0, 2.0 })));
    EXPECT_EQ(nullptr, source.next(nullptr));
}
