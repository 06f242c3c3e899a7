/*
 * Tests the dialog that edits grid feature criteria, and the text table made from the markers
 * found. Each criterion is a table row: column 0 switches it on or off, 2 holds the attribute, 3
 * the comparison, and 4 and 5 the values. The tests change these cell widgets and read the result
 * back through definition(). Questions go to a recording prompt, so no message box opens.
 */
#include "areas/DiaGridFeatureFinding.h"
#include "areas/GridFeatureReport.h"

#include "testing/RecordingPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sends the default settings to an INI file in a temporary directory, a new one for each test, so
// a user's own settings are neither read nor changed.
class DiaGridFeatureFindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Format and path must be set before a QSettings object is made, since objects that
        // already exist do not take up the change.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }
    QTemporaryDir dir;
};

// Ok is the button that shows the markers; Discard is the one that hides them.
QPushButton *button(DiaGridFeatureFinding &d, QDialogButtonBox::StandardButton which)
{
    return d.findChild<QDialogButtonBox *>("buttonBox")->button(which);
}

} // namespace

TEST_F(DiaGridFeatureFindingTest, EmptyDefinitionOpensWithTheDefaultsAndShowNeedsAConditionOn)
{
    DiaGridFeatureFinding dialog(GridFeatureDef(), false, false, false);
    auto *table = dialog.findChild<QTableWidget *>("tableDefinitions");
    // An empty definition is filled with the two default criteria rather than opening an empty
    // table. The checks below index both rows, so a wrong count has to stop the test.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(qobject_cast<QComboBox *>(table->cellWidget(0, 2))->currentText(), "Hit Count");
    EXPECT_EQ(qobject_cast<QComboBox *>(table->cellWidget(0, 3))->currentText(), "Is Smaller Than");
    // Without a reference layer no reference attributes are offered.
    EXPECT_EQ(qobject_cast<QComboBox *>(table->cellWidget(0, 2))->findData(9), -1);
    EXPECT_TRUE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    // With one criterion still on, Ok would stay enabled; it takes both rows at OFF to disable it.
    for (int row = 0; row < 2; ++row)
        qobject_cast<QComboBox *>(table->cellWidget(row, 0))->setCurrentIndex(0); // OFF
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(table->cellWidget(0, 4)->isEnabled());
}

TEST_F(DiaGridFeatureFindingTest, RangesAreTurnedRoundAndHideDoesNotShow)
{
    GridFeatureDef def;
    // The fields are attribute, on/off, comparison, the two values and the colour. A range is used
    // because it needs the second value field.
    def.conditions.append({ 6, 1, GridFeatureCondition::InsideRange, 1.0, 5.0, QColor(Qt::red) });
    DiaGridFeatureFinding dialog(def, true, false, false);
    auto *table = dialog.findChild<QTableWidget *>("tableDefinitions");
    EXPECT_TRUE(table->cellWidget(0, 5)->isEnabled());
    // Entered the wrong way round, 4 then 2. definition() returns them as 2 and 4.
    qobject_cast<QDoubleSpinBox *>(table->cellWidget(0, 4))->setValue(4.0);
    qobject_cast<QDoubleSpinBox *>(table->cellWidget(0, 5))->setValue(2.0);
    const GridFeatureDef read = dialog.definition();
    EXPECT_EQ(read.conditions[0].value1, 2.0);
    EXPECT_EQ(read.conditions[0].value2, 4.0);
    // A new row takes the palette colour of its own index, here 1, so it differs from the row
    // before it.
    dialog.OnBtnAdd();
    ASSERT_EQ(dialog.definition().conditions.size(), 2);
    EXPECT_EQ(dialog.definition().conditions[1].color, DiaGridFeatureFinding::paletteColour(1));
    EXPECT_EQ(DiaGridFeatureFinding::paletteColour(1), QColor(Qt::darkBlue));
    EXPECT_EQ(DiaGridFeatureFinding::paletteColour(21), QColor("orange"));
    // Hiding also closes the dialog as Accepted. A caller has to ask showMarkers() as well to tell
    // the two buttons apart.
    dialog.Accept(button(dialog, QDialogButtonBox::Discard));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.showMarkers());
}

TEST_F(DiaGridFeatureFindingTest, RemovingNeedsACriterionOffAndAsks)
{
    // Shared with the dialog, so the test can change the answer between calls and read what was
    // asked.
    auto prompt = std::make_shared<Tvl::Testing::RecordingPrompt>();
    DiaGridFeatureFinding dialog(GridFeatureDef(), false, false, false, nullptr, prompt);
    // Both default criteria are on, so there is nothing to remove: the user gets a hint and the
    // table stays as it is.
    dialog.OnBtnDelete();
    EXPECT_EQ(prompt->shown,
        QStringList {
            "Only disabled criteria can be removed, so please set Usage to OFF for one or "
            "more first." });
    EXPECT_EQ(dialog.definition().conditions.size(), 2);

    auto *table = dialog.findChild<QTableWidget *>("tableDefinitions");
    qobject_cast<QComboBox *>(table->cellWidget(0, 0))->setCurrentIndex(0); // OFF
    // Emptied so that the next comparison sees the question alone and not the earlier hint.
    prompt->shown.clear();
    prompt->answer = QMessageBox::No;
    dialog.OnBtnDelete();
    EXPECT_EQ(prompt->shown, QStringList { "Remove the disabled problem criteria?" });
    EXPECT_EQ(dialog.definition().conditions.size(), 2);
    prompt->answer = QMessageBox::Yes;
    // Only the row at OFF goes; the other criterion stays.
    dialog.OnBtnDelete();
    EXPECT_EQ(dialog.definition().conditions.size(), 1);
}

TEST(GridFeatureReport, ClipboardTable)
{
    GridFeatureMarker m;
    m.name = "Criterion1-Marker1";
    // The heights -4.0 and -4.25 show that the table always writes two decimals.
    m.cells.addPoint(Tvl::Math::Point3D(1.5, 2.5, -4.0));
    m.cells.addPoint(Tvl::Math::Point3D(2.5, 3.5, -4.25));
    // Set by hand, because the table prints this field and does not work out a median.
    m.medianCell = m.cells.at(0);
    const GridFeatureResult result { { m } };
    EXPECT_EQ(GridFeatureReport::markerTable(result, true),
        "description\tCell Count\tMedian Cell X\tMedian Cell Y\tMedian Cell Z\n"
        "Criterion1-Marker1\t2\t1.50\t2.50\t-4.00\n");
    // With false the cells follow in the same row, three fields for each. The heading has a single
    // column for them, so two cells give six fields under one title.
    EXPECT_EQ(GridFeatureReport::markerTable(result, false),
        "description\tCell Count\tMedian Cell X\tMedian Cell Y\tMedian Cell Z\tAll Cells XYZ\n"
        "Criterion1-Marker1\t2\t1.50\t2.50\t-4.00\t1.50\t2.50\t-4.00\t2.50\t3.50\t-4.25\n");
}
