#include "editing/operations/SystemSelectionGuard.h"

#include "math/OrientedBox2D.h"
#include "store/Index.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SystemSelectionGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(index.create(folder.path(), QStringLiteral("P")));
        Tvl::Data::ESSystemInfoContainer systems;
        for (const int id : { 1, 2, 3 })
            systems.addSystemInfo(id, L"Sonar " + std::to_wstring(id), 3);
        const Tvl::Math::OrientedBox2D box(Tvl::Math::Rect2D(-10.0, 10.0, 10.0, -10.0));
        ASSERT_GE(index.addFile(folder.filePath(QStringLiteral("a.tvlres")), 1, Tvl::Sp::SpatialTree(),
                      box.boundingRect(), box, 5, 45.0, -2.0, 100.0, 200.0, systems, false),
            0);
        // The user has switched off sonar 1.
        index.setSystemEnabled(1, L"Sonar 1", false);
    }

    // Which of sonars 1 to 3 are let through.
    std::vector<bool> enabled() const
    {
        return { index.isSystemEnabled(1, L"Sonar 1"), index.isSystemEnabled(2, L"Sonar 2"),
            index.isSystemEnabled(3, L"Sonar 3") };
    }

    QTemporaryDir folder;
    Tvl::Sp::Index index;
};

} // namespace

TEST_F(SystemSelectionGuardTest, EverySystemWhileItLivesThenTheUsersChoice)
{
    {
        const SystemSelectionGuard guard(index);
        EXPECT_EQ(enabled(), (std::vector<bool> { true, true, true }));
    }
    EXPECT_EQ(enabled(), (std::vector<bool> { false, true, true }));
}

TEST_F(SystemSelectionGuardTest, AllButTheExcludedWhileItLivesThenTheUsersChoice)
{
    {
        const SystemSelectionGuard guard(index, { { 2, L"Sonar 2" }, { 3, L"Sonar 3" } });
        EXPECT_EQ(enabled(), (std::vector<bool> { true, false, false }));
    }
    EXPECT_EQ(enabled(), (std::vector<bool> { false, true, true }));
}
