/*
 * Checks that the spinner's text steps through four bracketed characters and starts over on the
 * fifth call, whether the first character is an en dash or a plain hyphen.
 */
#include "acquisition/drivers/ActivitySpinner.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::ActivitySpinner;

TEST(ActivitySpinnerTest, TurnsThroughFourCharactersAndWraps)
{
    for (const bool enDash : { true, false }) {
        ActivitySpinner spinner(enDash);
        const QString first = enDash ? QString(QChar(0x2013)) : QStringLiteral("-");
        const QStringList expected = { "(" + first + ")", QStringLiteral("(\\)"),
            QStringLiteral("(|)"), QStringLiteral("(/)"), "(" + first + ")",
            QStringLiteral("(\\)") };
        for (const QString &text : expected)
            EXPECT_EQ(spinner.nextText(), text) << enDash;
    }
}
