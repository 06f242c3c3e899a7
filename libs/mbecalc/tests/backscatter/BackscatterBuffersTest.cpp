#include "mbecalc/backscatter/BackscatterBuffers.h"
#include "mbecalc/backscatter/BackscatterBuffer.h"

#include "data/raw/RawDataMbeBs.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"

#include <gtest/gtest.h>

#include <memory>

using Tvl::Data::RawDataMbeBs;
using Tvl::MbeCalc::BackscatterBuffers;
using Tvl::MbeCalc::BackscatterMatch;
using namespace Tvl::SurveyConfig;

namespace {

// One vessel with a multibeam whose backscatter source type is given.
struct Survey
{
    explicit Survey(int32_t backscatterType)
    {
        Creator creator;
        config.vehicles.append(creator.createVehicleSetup(QStringLiteral("Ship")));
        setType(backscatterType);
    }

    SystemMultibeam &multibeam()
    {
        return dynamic_cast<SystemMultibeam &>(*config.getSystems(SystemKindMultibeam).front());
    }
    void setType(int32_t type)
    {
        BackscatterSource source = multibeam().getBackscatterSource();
        source.type = type;
        multibeam().setBackscatterSource(source);
    }
    int32_t systemId() { return multibeam().getId(); }

    SurveyConfiguration config;
};

std::shared_ptr<RawDataMbeBs> itemOf(int32_t systemId, int32_t pingNumber, double time)
{
    auto item = std::make_shared<RawDataMbeBs>(systemId, 0);
    item->setPingNumber(pingNumber);
    item->setDecodedTime(time);
    return item;
}

TEST(BackscatterBuffersTest, OnlySeparateBackscatterSystemsGetABuffer)
{
    Survey survey(1);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    EXPECT_TRUE(buffers.buffers().empty());
    EXPECT_FALSE(buffers.find(survey.systemId(), 1, 0.0).bufferFound);

    survey.setType(2);
    buffers.rebuild(survey.config);
    ASSERT_EQ(buffers.buffers().size(), 1u);
    EXPECT_EQ(buffers.buffers()[0].systemId, survey.systemId());
    EXPECT_EQ(
        buffers.buffers()[0].observationId, survey.multibeam().getObservations().first().getId());
    EXPECT_EQ(buffers.buffers()[0].ring.capacity(), 100u);
    const BackscatterMatch match = buffers.find(survey.systemId(), 1, 0.0);
    EXPECT_TRUE(match.bufferFound);
    EXPECT_EQ(match.count, 0);
    EXPECT_FALSE(match.item);

    survey.setType(1);
    buffers.rebuild(survey.config);
    EXPECT_TRUE(buffers.buffers().empty());

    survey.setType(3);
    survey.multibeam().setEnabled(false);
    buffers.rebuild(survey.config);
    EXPECT_TRUE(buffers.buffers().empty());
}

TEST(BackscatterBuffersTest, RebuildKeepsTheEntriesOfKeptBuffers)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    ASSERT_TRUE(buffers.add(itemOf(survey.systemId(), 7, 10.0)));
    buffers.rebuild(survey.config);
    EXPECT_EQ(buffers.find(survey.systemId(), 7, 0.0).count, 1);
}

TEST(BackscatterBuffersTest, AddWithoutBufferStoresNothing)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    EXPECT_FALSE(buffers.add(itemOf(survey.systemId() + 1, 1, 10.0)));
    EXPECT_FALSE(buffers.add(nullptr));
    EXPECT_EQ(buffers.find(survey.systemId(), 1, 10.0).count, 0);
}

TEST(BackscatterBuffersTest, HundredAndFirstItemOverwritesTheFirst)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    for (int ping = 1; ping <= 101; ++ping)
        ASSERT_TRUE(buffers.add(itemOf(survey.systemId(), ping, 100.0 + ping)));

    const BackscatterMatch first = buffers.find(survey.systemId(), 1, 101.0);
    EXPECT_TRUE(first.bufferFound);
    EXPECT_EQ(first.count, 100);
    EXPECT_FALSE(first.item);

    const BackscatterMatch second = buffers.find(survey.systemId(), 2, 0.0);
    ASSERT_TRUE(second.item);
    EXPECT_EQ(second.item->pingNumber, 2);
    const BackscatterMatch last = buffers.find(survey.systemId(), 101, 0.0);
    ASSERT_TRUE(last.item);
    EXPECT_EQ(last.item->item->getDecodedTime(), 201.0);
}

TEST(BackscatterBuffersTest, NumberedRingTakesTheNewestEntryOfThePing)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    buffers.add(itemOf(survey.systemId(), 5, 10.0));
    buffers.add(itemOf(survey.systemId(), 6, 11.0));
    buffers.add(itemOf(survey.systemId(), 5, 12.0));

    const BackscatterMatch match = buffers.find(survey.systemId(), 5, 10.0);
    ASSERT_TRUE(match.item);
    // The time does not count in a numbered ring.
    EXPECT_EQ(match.item->item->getDecodedTime(), 12.0);
    EXPECT_FALSE(buffers.find(survey.systemId(), 9, 11.0).item);
}

TEST(BackscatterBuffersTest, UnnumberedRingIsSearchedByTime)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    for (int i = 0; i < 6; ++i)
        buffers.add(itemOf(survey.systemId(), 0, 1000.0 + i * 0.1));

    const BackscatterMatch exact = buffers.find(survey.systemId(), 17, 1000.3);
    ASSERT_TRUE(exact.item);
    EXPECT_EQ(exact.item->item->getDecodedTime(), 1000.0 + 3 * 0.1);
    EXPECT_FALSE(buffers.find(survey.systemId(), 17, 1000.0 + 3 * 0.1 + 1e-9).item);
    EXPECT_FALSE(buffers.find(survey.systemId(), 0, 999.0).item);
}

// Only the first four entries decide whether the ring is numbered.
TEST(BackscatterBuffersTest, FourUnnumberedEntriesMakeATimeSearch)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    for (int i = 0; i < 4; ++i)
        buffers.add(itemOf(survey.systemId(), 0, 50.0 + i));
    buffers.add(itemOf(survey.systemId(), 8, 60.0));

    EXPECT_FALSE(buffers.find(survey.systemId(), 8, 0.0).item);
    const BackscatterMatch byTime = buffers.find(survey.systemId(), 8, 60.0);
    ASSERT_TRUE(byTime.item);
    EXPECT_EQ(byTime.item->pingNumber, 8);

    // A numbered entry among the first four makes the ring numbered.
    BackscatterBuffers mixed;
    mixed.rebuild(survey.config);
    for (int i = 0; i < 3; ++i)
        mixed.add(itemOf(survey.systemId(), 0, 50.0 + i));
    mixed.add(itemOf(survey.systemId(), 8, 60.0));
    EXPECT_TRUE(mixed.find(survey.systemId(), 8, 0.0).item);
    EXPECT_FALSE(mixed.find(survey.systemId(), 3, 50.0).item);
}

TEST(BackscatterBuffersTest, NewCapacityKeepsTheNewestEntries)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    for (int ping = 1; ping <= 30; ++ping)
        buffers.add(itemOf(survey.systemId(), ping, ping));

    buffers.rebuild(survey.config, 10);
    EXPECT_EQ(buffers.buffers()[0].ring.capacity(), 10u);
    EXPECT_EQ(buffers.find(survey.systemId(), 20, 0.0).count, 10);
    EXPECT_FALSE(buffers.find(survey.systemId(), 20, 0.0).item);
    EXPECT_TRUE(buffers.find(survey.systemId(), 21, 0.0).item);
    EXPECT_TRUE(buffers.find(survey.systemId(), 30, 0.0).item);

    // Keeping (-1) and other negative values leave the capacity alone.
    buffers.rebuild(survey.config, BackscatterBuffers::KeepCapacity);
    buffers.rebuild(survey.config, -7);
    EXPECT_EQ(buffers.buffers()[0].ring.capacity(), 10u);
}

TEST(BackscatterBuffersTest, LookUpByObservation)
{
    Survey survey(2);
    BackscatterBuffers buffers;
    buffers.rebuild(survey.config);
    buffers.add(itemOf(survey.systemId(), 4, 1.0));
    const int32_t observationId = buffers.buffers()[0].observationId;

    const BackscatterMatch match = buffers.findByObservation(observationId, 4, 0.0);
    EXPECT_TRUE(match.bufferFound);
    ASSERT_TRUE(match.item);
    EXPECT_EQ(match.item->pingNumber, 4);
    EXPECT_FALSE(buffers.findByObservation(observationId + 1, 4, 0.0).bufferFound);
}

} // namespace
