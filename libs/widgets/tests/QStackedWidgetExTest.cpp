#include "widgets/forms/QStackedWidgetEx.h"

#include <gtest/gtest.h>

using Tvl::Widgets::QStackedWidgetEx;

TEST(QStackedWidgetEx, WithoutPagesBothHintsAreInvalid)
{
    QStackedWidgetEx stack;
    EXPECT_FALSE(stack.sizeHint().isValid());
    EXPECT_FALSE(stack.minimumSizeHint().isValid());
}

TEST(QStackedWidgetEx, HintsFollowTheCurrentPage)
{
    QStackedWidgetEx stack;
    auto *small = new QWidget;
    small->setMinimumSize(40, 30);
    auto *large = new QWidget;
    large->setMinimumSize(300, 200);
    stack.addWidget(small);
    stack.addWidget(large);
    EXPECT_EQ(stack.sizeHint(), QSize(40, 30));
    stack.setCurrentIndex(1);
    EXPECT_EQ(stack.sizeHint(), QSize(300, 200));
    EXPECT_EQ(stack.minimumSizeHint(), large->minimumSizeHint());
}
