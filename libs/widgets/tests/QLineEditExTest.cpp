#include "widgets/forms/QLineEditEx.h"

#include <gtest/gtest.h>

using Tvl::Widgets::QLineEditEx;

TEST(QLineEditExTest, ReadOnlyTakesTheDisabledColourAndGivesItsOwnBack)
{
    QLineEditEx edit;
    QPalette colours = edit.palette();
    const QPalette::ColorRole role = edit.backgroundRole();
    colours.setColor(QPalette::Active, role, Qt::yellow);
    colours.setColor(QPalette::Inactive, role, Qt::cyan);
    colours.setColor(QPalette::Disabled, role, Qt::gray);
    edit.setPalette(colours);

    edit.setReadOnly(true);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Active, role), QColor(Qt::gray));
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, role), QColor(Qt::gray));
    // A second switch keeps the colours stored on the first.
    edit.setReadOnly(true);
    edit.setReadOnly(false);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Active, role), QColor(Qt::yellow));
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, role), QColor(Qt::cyan));
}
