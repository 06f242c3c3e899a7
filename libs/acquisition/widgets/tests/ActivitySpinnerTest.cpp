/*
 * Checks that the spinner runs through four texts and starts over on the fifth call, and that one
 * made with false begins with a hyphen, not an en dash.
 */
#include "acquisition/widgets/ActivitySpinner.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::ActivitySpinner;

TEST(ActivitySpinnerTest, TurnsThroughFourCharacters)
{
    ActivitySpinner spinner;
    const QString expected[] = { QStringLiteral("(\u2013)"), QStringLiteral("(\\)"),
        QStringLiteral("(|)"), QStringLiteral("(/)"), QStringLiteral("(\u2013)") };
    for (const QString &text : expected)
        EXPECT_EQ(spinner.nextText(), text);
    EXPECT_EQ(ActivitySpinner(false).nextText(), QStringLiteral("(-)"));
}
