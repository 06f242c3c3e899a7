#include "calibration/CogSearch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double degPerRad = 57.29577951308232;

// The vessel rolls +r and -r in turn about the position source, which stays at height 0.
std::vector<CogSearch::Epoch> rolling(int count, double roll)
{
    std::vector<CogSearch::Epoch> epochs;
    for (int i = 0; i < count; ++i) {
        CogSearch::Epoch e;
        e.rotation = Tvl::Math::RotationMatrix3(0.0, i % 2 == 0 ? roll : -roll, 0.0, 0);
        epochs.push_back(e);
    }
    return epochs;
}

TEST(CogSearchTest, RangeTenStepAQuarterGivesFortyOneSquared)
{
    EXPECT_EQ(CogSearch::stepCount(10.0, 0.25), 41);
    const CogSearch::Range range { -5.0, 5.0 };
    EXPECT_EQ(CogSearch::gridValues(range, 0.25).size(), 41u);
    const auto results = CogSearch::search(rolling(5, 2.0), {}, range, range, 0.0, 0.25, nullptr);
    EXPECT_EQ(results.size(), 1681u);
    const QImage image = CogSearch::gridImage(results, true, true, range, range, 41);
    EXPECT_EQ(image.size(), QSize(41, 41));
}

TEST(CogSearchTest, StepsAreSumsFromTheLowerLimit)
{
    // Range 1 (h = 0.5) and step 0.3 around F = 2: 1.5, 1.8, 2.1, 2.4; n = 4.
    EXPECT_EQ(CogSearch::stepCount(1.0, 0.3), 4);
    const CogSearch::Range forward { 1.5, 2.5 };
    const std::vector<double> values = CogSearch::gridValues(forward, 0.3);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[3], 2.4, 1e-12);
    CogSearch::Candidate best;
    best.forward = values[3];
    EXPECT_FALSE(CogSearch::onRangeLimit(best, true, false, forward, { 0, 0 }));
    best.forward = 1.5;
    EXPECT_TRUE(CogSearch::onRangeLimit(best, true, false, forward, { 0, 0 }));
    EXPECT_FALSE(CogSearch::onRangeLimit(best, false, true, forward, { -1, 1 }));
}

TEST(CogSearchTest, TheRollAxisMovesLeast)
{
    // A point t to starboard of the roll axis rises and falls 2 t sin r between epochs.
    const double roll = 3.0;
    const auto epochs = rolling(11, roll);
    EXPECT_NEAR(CogSearch::travel(epochs, { 0.0, 1.0, 0.0 }), 10 * 2.0 * std::sin(roll / degPerRad), 1e-9);
    EXPECT_NEAR(CogSearch::travel(epochs, { 4.0, 0.0, 0.0 }), 0.0, 1e-9);
    EXPECT_LT(CogSearch::travel(rolling(2, roll), { 0.0, 1.0, 0.0 }), 0.0);
    // The source, on the roll axis, sits 2 m to port of the vessel origin: the best candidate is
    // the source's own place.
    const auto results = CogSearch::search(
        epochs, { 0.0, -2.0, 0.0 }, { 0.0, 0.0 }, { -5.0, 5.0 }, 0.0, 0.5, nullptr);
    ASSERT_EQ(results.size(), 21u);
    EXPECT_DOUBLE_EQ(results.front().starboard, -2.0);
    EXPECT_NEAR(results.front().quality, 0.0, 1e-9);
    EXPECT_LE(results.front().quality, results.back().quality);

    int calls = 0;
    EXPECT_TRUE(CogSearch::search(epochs, {}, { 0.0, 0.0 }, { -5.0, 5.0 }, 0.0, 0.5, [&calls] { return ++calls == 3; })
                    .empty());
    EXPECT_EQ(calls, 3);
}

TEST(CogSearchTest, OneDirectionFillsWholeRowsOrColumns)
{
    const auto epochs = rolling(5, 2.0);
    const CogSearch::Range range { -2.0, 2.0 };
    const CogSearch::Range none { 0.0, 0.0 };
    const auto along = CogSearch::search(epochs, {}, range, none, 0.0, 1.0, nullptr);
    ASSERT_EQ(along.size(), 5u);
    const QImage rows = CogSearch::gridImage(along, true, false, range, none, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(rows.pixel(x, y), rows.pixel(0, y));
    const auto across = CogSearch::search(epochs, {}, none, range, 0.0, 1.0, nullptr);
    const QImage columns = CogSearch::gridImage(across, false, true, none, range, 5);
    for (int x = 0; x < 5; ++x)
        for (int y = 1; y < 5; ++y)
            EXPECT_EQ(columns.pixel(x, y), columns.pixel(x, 0));
    // The best, at starboard 0, takes the lowest colour; the edges the highest.
    EXPECT_NE(columns.pixel(2, 0), columns.pixel(0, 0));
    EXPECT_EQ(columns.pixel(0, 0), columns.pixel(4, 0));

    // Neither direction: black apart from the crosshair through the middle.
    const auto single = CogSearch::search(epochs, {}, none, none, 0.0, 1.0, nullptr);
    ASSERT_EQ(single.size(), 1u);
    const QImage black = CogSearch::gridImage(single, false, false, none, none, 1);
    EXPECT_EQ(QColor(black.pixel(0, 0)), QColor(Qt::black));
    const QImage marked = CogSearch::markedImage(black, QSize(21, 11), single.front(), none, none);
    EXPECT_EQ(QColor(marked.pixel(10, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(marked.pixel(0, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(marked.pixel(3, 2)), QColor(Qt::black));
}

} // namespace
