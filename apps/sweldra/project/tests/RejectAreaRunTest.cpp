#include "project/RejectAreaRun.h"

#include "filter/filters/FilterRejectAll.h"
#include "math/OrientedBox2D.h"
#include "store/Index.h"

#include <gtest/gtest.h>

#include <optional>

using Tvl::Filter::FilterRejectAll;
using Tvl::Math::OrientedBox2D;
using Tvl::Math::PolyLine3D;
using Tvl::Math::Rect2D;

namespace {

// The area of every case: the square 0..10 by 0..10, anticlockwise.
PolyLine3D square()
{
    PolyLine3D line;
    line.addPoint({ 0.0, 0.0, 0.0 });
    line.addPoint({ 10.0, 0.0, 0.0 });
    line.addPoint({ 10.0, 10.0, 0.0 });
    line.addPoint({ 0.0, 10.0, 0.0 });
    line.close();
    return line;
}

const FilterRejectAll &onlyFilter(const RejectAreaRun &run)
{
    EXPECT_EQ(run.group().filters.size(), 1u);
    const auto *reject = dynamic_cast<const FilterRejectAll *>(run.group().filters.at(0).get());
    EXPECT_NE(reject, nullptr);
    return *reject;
}

} // namespace

TEST(RejectAreaRun, AnInsideRejectKeepsToTheAreaWhateverTheOutsideChoices)
{
    RejectAreaRun::Choice choice;
    choice.inside = true;
    choice.area = square();
    choice.outsideLimit = 3.0;
    choice.fileId = 7;
    choice.wholePings = true;
    const OrientedBox2D footprint(Rect2D(-5.0, 20.0, 30.0, -5.0));
    const RejectAreaRun run(choice, &footprint);

    EXPECT_EQ(run.group().description, QStringLiteral("Reject Inside Area"));
    ASSERT_NE(run.outline(), nullptr);
    const Rect2D bounds = run.outline()->boundingRect();
    EXPECT_DOUBLE_EQ(bounds.left, 0.0);
    EXPECT_DOUBLE_EQ(bounds.right, 10.0);
    EXPECT_EQ(run.outerLimit().count(), 0u);

    const FilterRejectAll &reject = onlyFilter(run);
    EXPECT_TRUE(reject.rejectInside);
    EXPECT_TRUE(reject.asManualEdit);
    EXPECT_TRUE(reject.wholePings);
    EXPECT_EQ(reject.fileId, 7);
    EXPECT_TRUE(reject.area.contains(5.0, 5.0));
    EXPECT_FALSE(reject.area.contains(11.0, 5.0));
}

// An outside reject is bounded by the area grown by the distance (mitred: the square -2..12),
// else by the chosen file's footprint (the rectangle -5..30 by -5..20), else not at all.
TEST(RejectAreaRun, AnOutsideRejectIsBoundedByTheDistanceElseByTheFootprint)
{
    const OrientedBox2D footprint(Rect2D(-5.0, 20.0, 30.0, -5.0));
    const OrientedBox2D nullBox;
    struct Case
    {
        const char *name;
        double outsideLimit;
        const OrientedBox2D *footprint;
        std::optional<Rect2D> limit; // left, top, right, bottom
    };
    const Case cases[] = {
        { "distance before footprint", 2.0, &footprint, Rect2D(-2.0, 12.0, 12.0, -2.0) },
        { "distance, no file", 2.0, nullptr, Rect2D(-2.0, 12.0, 12.0, -2.0) },
        { "no distance: footprint", 0.0, &footprint, Rect2D(-5.0, 20.0, 30.0, -5.0) },
        { "negative distance: footprint", -1.0, &footprint, Rect2D(-5.0, 20.0, 30.0, -5.0) },
        { "no distance, no file", 0.0, nullptr, std::nullopt },
        { "no distance, file without footprint", 0.0, &nullBox, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RejectAreaRun::Choice choice;
        choice.inside = false;
        choice.area = square();
        choice.outsideLimit = c.outsideLimit;
        choice.fileId = 3;
        const RejectAreaRun run(choice, c.footprint);

        EXPECT_EQ(run.group().description, QStringLiteral("Reject Outside Area"));
        const FilterRejectAll &reject = onlyFilter(run);
        EXPECT_FALSE(reject.rejectInside);
        EXPECT_TRUE(reject.asManualEdit);
        EXPECT_FALSE(reject.wholePings);
        EXPECT_EQ(reject.fileId, 3);
        EXPECT_TRUE(reject.area.contains(5.0, 5.0));
        if (!c.limit) {
            EXPECT_EQ(run.outline(), nullptr);
            EXPECT_EQ(run.outerLimit().count(), 0u);
            continue;
        }
        ASSERT_EQ(run.outline(), &run.outerLimit());
        EXPECT_TRUE(run.outerLimit().isClosed());
        const Rect2D bounds = run.outerLimit().boundingRect();
        EXPECT_NEAR(bounds.left, c.limit->left, 1e-9);
        EXPECT_NEAR(bounds.right, c.limit->right, 1e-9);
        EXPECT_NEAR(bounds.top, c.limit->top, 1e-9);
        EXPECT_NEAR(bounds.bottom, c.limit->bottom, 1e-9);
        // Just inside and just outside the limit's right edge, halfway up the area.
        EXPECT_TRUE(reject.outerLimit.contains(c.limit->right - 0.5, 5.0));
        EXPECT_FALSE(reject.outerLimit.contains(c.limit->right + 0.5, 5.0));
    }
}

TEST(RejectAreaRun, TheFootprintOfAFileNotInTheIndexIsNone)
{
    const Tvl::Sp::Index index;
    EXPECT_EQ(RejectAreaRun::footprintOf(index, -1), nullptr);
    EXPECT_EQ(RejectAreaRun::footprintOf(index, 4), nullptr);
}
