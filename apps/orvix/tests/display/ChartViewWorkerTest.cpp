/*
 * Exercises the worker that gathers bus messages between requests and hands them over in one
 * reply. Each reply empties the store, and on request it also carries one outline per source id,
 * built from the dredge results waiting at that moment. Outlines are given relative to the tool's
 * position and heading.
 */
#include "chartview/ChartViewContentRequest.h"
#include "chartview/ChartViewMessageContent.h"
#include "chartview/ChartViewWorker.h"
#include "data/results/DredgeResult.h"
#include "data/results/PingResult.h"
#include "modules/BusLifetime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Tvl::OrvixShared::GuiMessage;
using Tvl::OrvixShared::OrvixMessage;

namespace {

// The vehicle number becomes the source id, which is the key of the outline in the reply. The tool
// always sits at (100, 200, -5), so outline points near it give small local coordinates.
OrvixMessage dredge(int vehicle, std::vector<Tvl::Math::Point3D> tool, double heading = 0.0)
{
    auto result = std::make_shared<Tvl::Data::DredgeResult>();
    result->sourceId = vehicle;
    for (const auto &p : tool)
        result->toolOutline.addPoint(p);
    result->toolPosition = Tvl::Math::Point3D(100.0, 200.0, -5.0);
    result->toolAttitude = {0.0, 0.0, heading};
    return OrvixMessage(1, result);
}

// The bus is acquired before a test creates its worker and released after that worker is gone.
class ChartViewWorkerTest : public testing::Test
{
protected:
    ChartViewWorkerTest() { BusLifetime::acquire(); }
    ~ChartViewWorkerTest() override { BusLifetime::release(); }

    // A new spy for each call means the count of 1 covers this request alone. The reply has to be
    // emitted inside onRequest, as nothing here waits for it.
    std::shared_ptr<const ChartViewMessageContent> ask(ChartViewWorker &worker, bool outlines)
    {
        QSignalSpy replies(&worker, &ChartViewWorker::guiData);
        worker.onRequest(GuiMessage {std::make_shared<ChartViewContentRequest>(outlines)});
        EXPECT_EQ(replies.size(), 1);
        return std::dynamic_pointer_cast<const ChartViewMessageContent>(
            replies.at(0).at(0).value<GuiMessage>().content);
    }
};

} // namespace

TEST_F(ChartViewWorkerTest, NoOutlinesUnlessAskedButTheMessagesStay)
{
    ChartViewWorker worker(10000);
    worker.receiveMessage(dredge(4, {{100, 200, 0}, {101, 200, 0}, {101, 201, 0}}));
    const auto content = ask(worker, false);
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->outlines.empty());
    EXPECT_EQ(content->messages.size(), 1u);
    // The first reply took the dredge message with it, so asking for outlines now finds nothing to
    // build them from.
    const auto empty = ask(worker, true);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->messages.empty());
    EXPECT_TRUE(empty->outlines.empty());
}

TEST_F(ChartViewWorkerTest, TheNewestResultOfAToolGivesItsClosedOutline)
{
    ChartViewWorker worker(10000);
    worker.receiveMessage(dredge(4, {{100, 200, 0}}));
    worker.receiveMessage(dredge(4, {{100, 200, 0}, {102, 200, 0}, {102, 202, 0}, {101, 201, 0}}));
    worker.receiveMessage(dredge(2, {{100, 200, 0}, {110, 200, 0}}));
    // Counts among the four messages but adds no outline.
    worker.receiveMessage(OrvixMessage(1, std::make_shared<Tvl::Data::PingResult>()));
    const auto content = ask(worker, true);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->messages.size(), 4u);
    ASSERT_EQ(content->outlines.size(), 2u);
    // Two vertices stay two; the inner point of four leaves a closed triangle.
    EXPECT_EQ(content->outlines.at(2).count(), 2u);
    const Tvl::Math::PolyLine3D &four = content->outlines.at(4);
    // Point (101, 201) lies on the line from (100, 200) to (102, 202) and adds no corner. Three
    // corners plus the repeated first make 4.
    EXPECT_EQ(four.count(), 4u);
    EXPECT_TRUE(four.isClosed());
}

TEST_F(ChartViewWorkerTest, OutlineIsInTheToolsFrame)
{
    // 10 m east of the tool, heading east: 10 m ahead, 5 m above it (down is negative).
    ChartViewWorker worker(10000);
    worker.receiveMessage(dredge(1, {{110, 200, 0}}, 90.0));
    const auto content = ask(worker, true);
    ASSERT_NE(content, nullptr);
    // East offset 110 - 100 = 10 turns into 10 ahead at heading 90. The height difference 0 - (-5)
    // = 5 changes sign because z points down in this frame.
    const Tvl::Math::Point3D p = content->outlines.at(1).at(0);
    EXPECT_NEAR(p.x, 10.0, 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-9);
    EXPECT_NEAR(p.z, -5.0, 1e-9);
}
