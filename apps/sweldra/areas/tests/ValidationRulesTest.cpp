/*
 * Tests the rule set that limits survey uncertainty: how it is stored in QSettings, how it
 * describes itself, and how the check turns it into an excess in metres rounded to centimetres.
 * The storage tests share a fixture whose INI file lives in a temporary folder, so a later store()
 * call reads what an earlier one wrote. The check tests follow the allowance T = sqrt(a * a + (b *
 * d) * (b * d)), with d the depth of the cell below the reference.
 */
#include "areas/ValidationRules.h"
#include "areas/ValidationRulesCheck.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ValidationRulesTest : public ::testing::Test
{
protected:
    // A new QSettings object on the same file for each call; the caller owns it, and its
    // destructor writes pending changes to disk.
    std::unique_ptr<QSettings> store()
    {
        return std::make_unique<QSettings>(m_dir.filePath("rules.ini"), QSettings::IniFormat);
    }

    QTemporaryDir m_dir;
};

// Standard 100 makes the two coefficients given here count, as the description test below
// confirms.
ValidationRules userDefined(double a, double b)
{
    ValidationRules rules;
    rules.SurveyStandard = 100;
    rules.UserDefinedA = a;
    rules.UserDefinedB = b;
    return rules;
}

} // namespace

TEST_F(ValidationRulesTest, StoreWithoutAccuracyModeChangesNothing)
{
    auto settings = store();
    // The AccuracyMode key marks a store as holding rules. Without it load() must leave the object
    // alone, even though another key of the group is present.
    settings->setValue("validation_rules/SurveyStandard", 4);
    ValidationRules rules;
    rules.load(*settings);
    EXPECT_EQ(rules, ValidationRules());
}

TEST_F(ValidationRulesTest, AbsentExcludeHitCountReadsAsSixAndOlderKeysAreTaken)
{
    auto settings = store();
    settings->setValue("validation_rules/AccuracyMode", 2);
    // These two keys stand outside the validation_rules group, which is where load() must also
    // look for them.
    settings->setValue("TransducerHeightSource", 2);
    settings->setValue("UserDefinedTransducerHeight", -3.5);
    ValidationRules rules;
    // A new object starts with 1, whereas loading a store that lacks the key gives 6. The two
    // defaults differ and both are pinned here.
    EXPECT_EQ(rules.ExcludeHitCount, 1);
    rules.load(*settings);
    EXPECT_EQ(rules.AccuracyMode, 2);
    EXPECT_EQ(rules.ExcludeHitCount, 6);
    EXPECT_EQ(rules.HoleMinimumHitCount, 3);
    EXPECT_EQ(rules.SurveyStandard, 0);
    EXPECT_EQ(rules.MaxConfLevelInterval, 0.0);
    EXPECT_EQ(rules.TransducerHeightSource, 2);
    EXPECT_EQ(rules.UserDefinedTransducerHeight, -3.5);
    // Absent tolerance keys keep the current values.
    EXPECT_EQ(rules.UpperTolerance, 0.05);

    // A second file keeps the keys set above out of the counts below. A field added to save()
    // changes the expected 14.
    auto written = std::make_unique<QSettings>(m_dir.filePath("out.ini"), QSettings::IniFormat);
    rules.save(*written);
    written->sync();
    EXPECT_EQ(written->value("validation_rules/TransducerHeightSource").toInt(), 2);
    EXPECT_EQ(written->value("validation_rules/UserDefinedTransducerHeight").toDouble(), -3.5);
    EXPECT_FALSE(written->contains("TransducerHeightSource"));
    EXPECT_EQ(written->childGroups(), QStringList { "validation_rules" });
    EXPECT_EQ(written->allKeys().size(), 14);
}

TEST_F(ValidationRulesTest, SavedRulesReadBackEqual)
{
    ValidationRules rules = userDefined(0.3, 0.02);
    rules.AccuracyMode = 2;
    rules.ExcludeHitCount = 4;
    rules.SurveyBoundaryID = 7;
    rules.UseLowerTolerance = true;
    rules.LowerTolerance = 0.2;
    rules.UserDefinedTransducerHeight = 1.25;
    {
        // The inner scope destroys the writer, and so flushes the file, before the reader is
        // opened.
        auto settings = store();
        rules.save(*settings);
    }
    ValidationRules read;
    auto settings = store();
    read.load(*settings);
    EXPECT_EQ(read, rules);
    read.UpperTolerance = 0.06;
    EXPECT_NE(read, rules);
    // NaN differs from itself, so rules that hold one do not even equal themselves.
    ValidationRules withNan;
    withNan.UserDefinedA = std::nan("");
    EXPECT_NE(withNan, withNan);
}

TEST(ValidationRulesDescription, NamesTheStandardOrTheFixedLimit)
{
    ValidationRules rules;
    rules.SurveyStandard = 4;
    EXPECT_EQ(rules.describe(), "Survey Accuracy: Standard = IHO Norm 2, a = 1.000, b = 0.023");
    EXPECT_EQ(userDefined(0.5, 0.01).describe(),
        "Survey Accuracy: Standard = User Defined, a = 0.500, b = 0.010");
    // Both coefficients come from the defaults of ValidationRules, since nothing has set them on
    // this object.
    rules.SurveyStandard = 50; // no table entry
    EXPECT_EQ(rules.describe(), "Survey Accuracy: Standard = User Defined, a = 0.100, b = 0.010");

    ValidationRules fixed = userDefined(0.5, 0.01);
    fixed.AccuracyMode = 2;
    // Starting at -1 shows that getCoefficients() writes both values, including the zero for b.
    // The user-defined 0.5 and 0.01 must not come through in this mode.
    double a = -1;
    double b = -1;
    fixed.getCoefficients(a, b);
    EXPECT_EQ(a, 0.25);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(fixed.describe(), "Survey Accuracy: Fixed Confidence Level (95%), a = 0.250");
    fixed.AccuracyMode = 0;
    EXPECT_EQ(fixed.describe(), "Survey Accuracy: Fixed Confidence Level (95%), a = 0.000");
}

TEST(ValidationRulesCheck, ExcessOverTheAllowanceInCentimetres)
{
    ValidationRules fixed;
    fixed.AccuracyMode = 2;
    ValidationRules none;
    none.AccuracyMode = 3;
    ValidationRules special; // IHO Special Order: a 0.25, b 0.0075
    struct Case
    {
        ValidationRules rules;
        double reference, cell, confidence, expected;
    };
    // Expected is confidence minus T, rounded to two decimals, and is negative when the cell is
    // within its allowance: 0.20 against a fixed 0.25 gives -0.05. Mode 3 yields 0 even for a
    // confidence of 9.0.
    const Case cases[] = {
        // d = 20, T = sqrt(0.25 + 0.04) = 0.5385..., 0.56 - T = 0.0215
        { userDefined(0.5, 0.01), 0.0, -20.0, 0.56, 0.02 },
        // a cell above the reference has the allowance of the positive depth
        { userDefined(0.5, 0.01), 0.0, 20.0, 0.56, 0.02 },
        { userDefined(0.5, 0.01), -2.0, -22.0, 0.56, 0.02 },
        { fixed, 0.0, -5.0, 0.25, 0.0 },
        { fixed, 0.0, -5.0, 0.26, 0.01 },
        { fixed, 0.0, -5.0, 0.20, -0.05 },
        { none, 0.0, -5.0, 9.0, 0.0 },
        // T = 0.3905124837953327 at 40 m; 0.40 - T = 0.0095 rounds to 0.01
        { special, 0.0, -40.0, 0.40, 0.01 },
        // 0.381 - T = -0.0095 rounds away from zero to -0.01
        { special, 0.0, -40.0, 0.381, -0.01 },
    };
    for (const Case &c : cases) {
        const ValidationRulesCheck check(c.rules);
        EXPECT_DOUBLE_EQ(check.getSurveyAccuracy(c.reference, c.cell, c.confidence), c.expected)
            << c.rules.AccuracyMode << " " << c.cell << " " << c.confidence;
    }
}

TEST(ValidationRulesCheck, FollowsTheRulesItIsGiven)
{
    ValidationRulesCheck check;
    // Default rules: IHO Special Order, 0.25 allowed at depth 0.
    EXPECT_DOUBLE_EQ(check.getSurveyAccuracy(0.0, 0.0, 0.30), 0.05);
    // T is now 0.1 at depth 0, so 0.30 exceeds it by 0.2. Going back to the default rules must
    // restore 0.05, which would fail if coefficients of earlier rules were kept.
    check.setRules(userDefined(0.1, 0.0));
    EXPECT_DOUBLE_EQ(check.getSurveyAccuracy(0.0, 0.0, 0.30), 0.2);
    check.setRules(ValidationRules());
    EXPECT_DOUBLE_EQ(check.getSurveyAccuracy(0.0, 0.0, 0.30), 0.05);
}
