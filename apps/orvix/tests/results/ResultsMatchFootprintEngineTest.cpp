// A position and motion stream and a multibeam ping through the module, and
// the same input straight through the footprint computation: the published
// soundings must be those of the computation.

#include "ResultsTestSupport.h"

#include "data/raw/RawDataMbe.h"
#include "data/results/PingResult.h"
#include "modules/BusLifetime.h"
#include "modules/ResultHandling.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace ResultsTest;

TEST(ResultsMatchFootprintEngineTest, PublishedSoundingsEqualTheEngineOnTheSameInput)
{
    const Tvl::SurveyConfig::SurveyConfiguration survey = makeSurvey();
    const Tvl::SurveyConfig::SurveyConfiguration config = roundTrip(survey);
    const std::vector<Tvl::Data::IData_Ptr> navigationItems = navigation(fixTimes(1000.0, 1010.0));
    const auto item = multibeamPing(1005.3, 77, bathymetryId(config), 101);

    // Through the module.
    BusLifetime::acquire();
    std::shared_ptr<Tvl::Data::PingResult> published;
    {
        BusRecorder recorder;
        ResultHandling module;
        const Tvl::OrvixShared::Message_SurveyConfig message = configMessage(survey);
        module.onSurveyConfiguration(&message);
        module.onRawData(rawData(navigationItems).get());
        module.onRawData(rawData({ item }).get());
        QDeadlineTimer deadline(2000);
        while (recorder.itemsOfKind(100).empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const auto results = recorder.itemsOfKind(100);
        ASSERT_EQ(1u, results.size());
        published = std::dynamic_pointer_cast<Tvl::Data::PingResult>(results.front());
    }
    BusLifetime::release();
    ASSERT_NE(nullptr, published);

    // Straight through the computation.
    Tvl::Data::PingResult expected;
    ASSERT_TRUE(computedPingResult(config, navigationItems, *item, 77, expected));

    EXPECT_EQ(expected.pingNumber, published->pingNumber);
    EXPECT_EQ(expected.systemId, published->systemId);
    EXPECT_DOUBLE_EQ(expected.time, published->time);
    EXPECT_DOUBLE_EQ(expected.tdEasting, published->tdEasting);
    EXPECT_DOUBLE_EQ(expected.tdNorthing, published->tdNorthing);
    EXPECT_DOUBLE_EQ(expected.tdHeight, published->tdHeight);
    ASSERT_EQ(101u, published->beams.size());
    ASSERT_EQ(expected.beams.size(), published->beams.size());
    for (size_t i = 0; i < expected.beams.size(); ++i) {
        SCOPED_TRACE(i);
        const Tvl::Data::PingBeam &want = expected.beams[i];
        const Tvl::Data::PingBeam &got = published->beams[i];
        EXPECT_DOUBLE_EQ(want.easting, got.easting);
        EXPECT_DOUBLE_EQ(want.northing, got.northing);
        EXPECT_DOUBLE_EQ(want.height, got.height);
        EXPECT_EQ(want.flags, got.flags);
        EXPECT_EQ(0, got.flags);
        EXPECT_FLOAT_EQ(want.intensity, got.intensity);
    }

    // And the computation is the expected one: the transducer sits 2 m below
    // the reference point, which is 10 m below the antenna at height 0; the
    // nadir beam travelled 20 m of water at about 1500 m/s.
    const Tvl::Data::PingBeam &nadir = published->beams[50];
    EXPECT_NEAR(-32.0, nadir.height, 0.2);
    EXPECT_NEAR(1000.0 - 2.0, nadir.easting, 0.05);
    EXPECT_NEAR(trackNorthing(1005.3) - 1.0 + 3.0, nadir.northing, 0.05);
}
