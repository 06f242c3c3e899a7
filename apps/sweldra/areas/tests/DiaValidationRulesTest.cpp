/*
 * Tests the dialog for validation rules: how a ValidationRules value is shown in the widgets and
 * what getRules() gives back after changes. Combo boxes hold ids that differ from their row
 * positions, so the tests select entries by findData. Choosing a standard, an accuracy mode or a
 * height source also enables fields or rewrites their values, and several tests follow those side
 * effects. The last ones check that the dialog fits on small screens.
 */
#include "areas/DiaValidationRules.h"

#include "FramedScreenTests.h"
#include "testing/ShownOnScreen.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test empty settings in its own temporary directory and a collection with one
// boundary, id 4.
class DiaValidationRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        Tvl::Util::GeometryEntry boundary;
        boundary.id = 4;
        boundary.name = QStringLiteral("Berth");
        areas.append(boundary);
    }

    template<typename T>
    static T *child(QWidget &w, const char *name)
    {
        // Searches nested widgets too, so a field is found whichever group box holds it.
        return w.findChild<T *>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    Tvl::Util::TvlGeometryCollection areas;
};

} // namespace

TEST_F(DiaValidationRulesTest, UnknownStandardAndBoundaryOpenWithTheFirstItems)
{
    ValidationRules rules;
    // Neither 77 nor 99 exists in the lists, as may happen with stored rules whose boundary is
    // gone.
    rules.SurveyStandard = 77;
    rules.SurveyBoundaryID = 99;
    DiaValidationRules dialog(rules, areas, -3.5);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbSurveyStandard")->currentText(), "IHO Special Order");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbSurveyBoundary")->currentText(), "Not Used (use all cells)");
    // The entry for no boundary plus the one from the fixture.
    EXPECT_EQ(child<QComboBox>(dialog, "cmbSurveyBoundary")->count(), 2);
    // The replacement is not only shown: reading the rules back without any user action already
    // gives 1 and 0 in place of the unknown ids.
    const ValidationRules read = dialog.getRules();
    EXPECT_EQ(read.SurveyStandard, 1);
    EXPECT_EQ(read.SurveyBoundaryID, 0);
    // A known id passes through unchanged, which shows that 0 above came from the missing entry.
    rules.SurveyBoundaryID = 4;
    EXPECT_EQ(DiaValidationRules(rules, areas, 0.0).getRules().SurveyBoundaryID, 4);
}

TEST_F(DiaValidationRulesTest, UserDefinedCoefficientsAndStandardOnes)
{
    ValidationRules rules;
    // 100 is the id of the user-defined standard, the one whose two coefficients can be edited.
    rules.SurveyStandard = 100;
    rules.UserDefinedA = 0.3;
    rules.UserDefinedB = 0.02;
    DiaValidationRules dialog(rules, areas, 0.0);
    auto *a = child<QDoubleSpinBox>(dialog, "spStandardA");
    auto *b = child<QDoubleSpinBox>(dialog, "spStandardB");
    EXPECT_EQ(a->text(), "0.3000");
    EXPECT_EQ(b->text(), "0.0200");
    EXPECT_TRUE(a->isEnabled());
    auto *standard = child<QComboBox>(dialog, "cmbSurveyStandard");
    // Id 4 brings its own coefficients, 1.0 and 0.023, and locks both fields.
    standard->setCurrentIndex(standard->findData(4));
    EXPECT_EQ(standard->currentText(), "IHO Norm 2");
    EXPECT_EQ(a->text(), "1.0000");
    EXPECT_EQ(b->text(), "0.0230");
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(dialog.getRules().UserDefinedA, 0.3); // still the stored pair
    // Going back to user-defined does not restore 0.3 and 0.02. The fields keep the numbers of the
    // standard shown last, and from now on getRules() reads the pair from the fields.
    standard->setCurrentIndex(standard->findData(100));
    EXPECT_EQ(a->text(), "1.0000");
    const ValidationRules read = dialog.getRules();
    EXPECT_EQ(read.SurveyStandard, 100);
    EXPECT_DOUBLE_EQ(read.UserDefinedA, 1.0);
    EXPECT_DOUBLE_EQ(read.UserDefinedB, 0.023);
}

TEST_F(DiaValidationRulesTest, FixedConfidenceAndTransducerHeight)
{
    ValidationRules rules;
    // Mode 2 works with a fixed confidence level, so the survey standard and its coefficients are
    // disabled and the confidence field is enabled.
    rules.AccuracyMode = 2;
    rules.TransducerHeightSource = 2;
    rules.UserDefinedTransducerHeight = 1.25;
    DiaValidationRules dialog(rules, areas, -3.5);
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbSurveyStandard")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbUserDefTD")->isEnabled());
    EXPECT_FALSE(child<QDoubleSpinBox>(dialog, "spStandardA")->isEnabled());
    EXPECT_TRUE(child<QDoubleSpinBox>(dialog, "spConfidenceLevel")->isEnabled());
    // The user's own height is shown even though its check box is disabled in this mode.
    EXPECT_EQ(child<QDoubleSpinBox>(dialog, "spUserDefTD")->value(), 1.25);
    // Has to come first: click() does nothing on a disabled button, and the height check box
    // becomes usable only in this mode.
    child<QRadioButton>(dialog, "rbUseSurveyStandard")->click();
    child<QCheckBox>(dialog, "cbUserDefTD")->click(); // off: the project's height comes back
    EXPECT_EQ(child<QDoubleSpinBox>(dialog, "spUserDefTD")->value(), -3.5);
    const ValidationRules read = dialog.getRules();
    // Source 1 is the project's height, and the rules then carry that height, -3.5, instead of the
    // old 1.25.
    EXPECT_EQ(read.TransducerHeightSource, 1);
    EXPECT_EQ(read.UserDefinedTransducerHeight, -3.5);
    EXPECT_EQ(read.AccuracyMode, 1);
    dialog.reject();
    // Cancelling still stores the window geometry.
    EXPECT_TRUE(QSettings().contains("DiaValidationRules/geometry"));
}

// The 1280x720 of room a 1920x1080 laptop screen at 150 % leaves: every field and button on it.
TEST_F(DiaValidationRulesTest, FitsALaptopScreen)
{
    ValidationRules rules;
    DiaValidationRules dialog(rules, areas, -3.5);
    // The string names this case; the framed test below uses a name of its own.
    EXPECT_TRUE(Tvl::Testing::shownOnScreen(dialog, QSize(1280, 720), QStringLiteral("quality_settings_1280x720")));
}

namespace {

using QualitySettingsOnFramedScreen = Tvl::Testing::OnFramedScreenOf<DiaValidationRulesTest>;

} // namespace

// On laptop screens whose window manager frames the dialog: its frame and buttons on them.
TVL_FRAMED_SCREENS_RUN(QualitySettingsOnFramedScreen)

TEST_F(QualitySettingsOnFramedScreen, TheDialog)
{
    ValidationRules rules;
    DiaValidationRules dialog(rules, areas, -3.5);
    // No size is passed here, unlike in the laptop test above.
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("quality_settings"))));
}
