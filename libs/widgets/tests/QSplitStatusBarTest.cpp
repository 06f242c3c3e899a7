#include "widgets/QSplitStatusBar.h"
#include "widgets/QProgressBarEx.h"

#include <QLabel>
#include <QSplitter>

#include <gtest/gtest.h>

using Tvl::Widgets::QProgressBarEx;
using Tvl::Widgets::QSplitStatusBar;

namespace {

class HookedStatusBar : public QSplitStatusBar
{
public:
    int shown = 0;
    int hidden = 0;
    bool barVisibleInHook = false;
    QProgressBarEx *bar = nullptr;

protected:
    void progressShown() override
    {
        ++shown;
        barVisibleInHook = bar && !bar->isHidden();
    }
    void progressHidden() override
    {
        ++hidden;
        barVisibleInHook = bar && !bar->isHidden();
    }
};

class ShowProgressTest : public ::testing::TestWithParam<bool>
{ };

} // namespace

INSTANTIATE_TEST_SUITE_P(Cancel, ShowProgressTest, ::testing::Bool());

TEST_P(ShowProgressTest, ResetsAndShowsBar)
{
    const bool cancellable = GetParam();
    HookedStatusBar status;
    status.bar = status.findChild<QProgressBarEx *>();
    ASSERT_NE(status.bar, nullptr);
    EXPECT_TRUE(status.bar->isHidden());
    status.bar->setValue(70);
    status.bar->setText("old");

    QProgressBarEx *bar = status.showProgress(cancellable);
    EXPECT_EQ(bar, status.bar);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->text(), "");
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->isCancelButtonVisible(), cancellable);
    EXPECT_EQ(status.shown, 1);
    EXPECT_TRUE(status.barVisibleInHook);

    status.hideProgress();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(status.hidden, 1);
    EXPECT_FALSE(status.barVisibleInHook);
}

TEST(QSplitStatusBar, StateRestoresFieldSizes)
{
    QSplitStatusBar status;
    status.splitter()->addWidget(new QLabel("one"));
    status.splitter()->addWidget(new QLabel("two"));
    status.resize(600, 30);
    status.show();
    status.splitter()->setSizes({ 100, 300 });
    const QList<int> saved = status.splitter()->sizes();
    const QByteArray state = status.saveState();
    EXPECT_FALSE(state.isEmpty());

    status.splitter()->setSizes({ 300, 100 });
    ASSERT_NE(status.splitter()->sizes(), saved);
    EXPECT_TRUE(status.restoreState(state));
    EXPECT_EQ(status.splitter()->sizes(), saved);
}
