/*
 * Checks the contouring options form by itself and then the contour layer page that contains it.
 * Options go in as a ContouringOptions struct through setOptions and come out of options(), while
 * the page translates the same boxes to and from a layer's property map. The choice between a
 * fixed interval and specific levels decides whether the level text counts at all, and many of the
 * expectations follow from that.
 */
#include "view/widgets/ContourLayerSettingsWidget.h"
#include "view/widgets/ContouringOptionsWidget.h"

#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::ContourLayerSettingsWidget;
using Tvl::ViewLayers::ContouringOptions;
using Tvl::ViewLayers::ContouringOptionsWidget;

namespace {

// The search goes down through all descendants, so the boxes of the options form are also found
// when the parent is the whole layer page. A missing child fails the test but still returns null.
template <typename T>
T *childOf(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(ContouringOptionsWidget, FormDefaultsBeforeAnyOptions)
{
    ContouringOptionsWidget widget;
    EXPECT_EQ(childOf<QLineEdit>(widget, "edtLevels")->text(), "1,2,3,4,5,10,20");
    EXPECT_TRUE(childOf<QRadioButton>(widget, "rbFixed")->isChecked());
    EXPECT_FALSE(childOf<QCheckBox>(widget, "cbIgnoreSmallContours")->isChecked());
    EXPECT_DOUBLE_EQ(childOf<QDoubleSpinBox>(widget, "spMinContourDim")->value(), 20.0);
    // The cell sizes are not listed until options are set, whereas the attributes are there from
    // the start.
    EXPECT_EQ(childOf<QComboBox>(widget, "cmbGridCellSize")->count(), 0);
    EXPECT_GT(childOf<QComboBox>(widget, "cmbGridCellAttribute")->count(), 0);
    // Fixed interval: no levels whatever the line edit holds, and nothing to complain about.
    EXPECT_TRUE(widget.options().levels.isEmpty());
    QString message;
    EXPECT_TRUE(widget.validate(message));
    EXPECT_TRUE(message.isEmpty());
}

TEST(ContouringOptionsWidget, LevelsKeepOrderAndRepeats)
{
    ContouringOptionsWidget widget;
    ContouringOptions options;
    // A list with levels in it selects the specific mode. The levels are neither sorted nor
    // stripped of repeats, and only the interval box is disabled, as the base stays in use.
    options.levels = { 5, 1, 5 };
    widget.setOptions(options);
    EXPECT_EQ(childOf<QLineEdit>(widget, "edtLevels")->text(), "5,1,5");
    EXPECT_TRUE(childOf<QRadioButton>(widget, "rbSpecific")->isChecked());
    EXPECT_EQ(widget.options().levels, (QVector<double> { 5, 1, 5 }));
    EXPECT_FALSE(childOf<QDoubleSpinBox>(widget, "spInterval")->isEnabled());
    EXPECT_TRUE(childOf<QDoubleSpinBox>(widget, "spBase")->isEnabled());
}

TEST(ContouringOptionsWidget, UnreadablePartsAreDroppedAndNothingReadableFailsValidation)
{
    ContouringOptionsWidget widget;
    widget.show();
    childOf<QRadioButton>(widget, "rbSpecific")->click();
    EXPECT_TRUE(childOf<QLineEdit>(widget, "edtLevels")->isEnabled());
    // The text is split at commas only, giving "1", " 2;3", " x" and " 4". The second and third
    // parts are not numbers and are dropped, while spaces around a number do no harm, which leaves
    // 1 and 4.
    childOf<QLineEdit>(widget, "edtLevels")->setText("1, 2;3, x, 4");
    EXPECT_EQ(widget.options().levels, (QVector<double> { 1, 4 }));
    QString message;
    EXPECT_TRUE(widget.validate(message));
    // One readable level was enough to pass above. Validation fails once the specific mode is on
    // and no level is left.
    childOf<QLineEdit>(widget, "edtLevels")->setText("");
    EXPECT_FALSE(widget.validate(message));
    EXPECT_EQ(message,
        "Contour levels empty or could not be read, use a comma seperated list to specify the contour heights.");
}

TEST(ContouringOptionsWidget, CellSizesAndAttributes)
{
    ContouringOptionsWidget widget;
    auto *sizes = childOf<QComboBox>(widget, "cmbGridCellSize");
    auto *attributes = childOf<QComboBox>(widget, "cmbGridCellAttribute");
    ContouringOptions options;
    // A cell size of 0.0 stands for the project's own size, both when set and when read back.
    options.cellSize = 0.0;
    widget.setOptions(options);
    EXPECT_EQ(sizes->currentText(), "<Same As Project>");
    EXPECT_EQ(widget.options().cellSize, 0.0);
    // The size is shown with two decimals, so 0.3 appears as "0.30" and still reads back as 0.3.
    options.cellSize = 0.3;
    options.cellAttribute = 6;
    widget.setOptions(options);
    EXPECT_EQ(sizes->currentText(), "0.30");
    EXPECT_DOUBLE_EQ(widget.options().cellSize, 0.3);
    EXPECT_EQ(widget.options().cellAttribute, 6);
    // After this refill, asking for attribute 12 ends on the first entry, and options() reports
    // the value held by that entry.
    widget.fillCellAttributes(false, false, false, false);
    options.cellAttribute = 12;
    widget.setOptions(options);
    EXPECT_EQ(attributes->currentIndex(), 0);
    EXPECT_EQ(widget.options().cellAttribute, attributes->itemData(0).toInt());
    // The size box can be edited freely. Text that is not a number reads as 0.0, the same as
    // choosing the project's size.
    sizes->setEditText("coarse");
    EXPECT_EQ(widget.options().cellSize, 0.0);
    widget.hideCellSize();
    // The form was never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the box itself was hidden.
    EXPECT_TRUE(sizes->isHidden());
}

TEST(ContouringOptionsWidget, MinimumSizeCheckBoxTogglesTheSizeBox)
{
    ContouringOptionsWidget widget;
    // Default options leave the size box enabled, so the first click has to disable it and the
    // second to bring it back.
    widget.setOptions(ContouringOptions());
    widget.show();
    auto *check = childOf<QCheckBox>(widget, "cbIgnoreSmallContours");
    auto *size = childOf<QDoubleSpinBox>(widget, "spMinContourDim");
    EXPECT_TRUE(size->isEnabled());
    check->click();
    EXPECT_FALSE(size->isEnabled());
    check->click();
    EXPECT_TRUE(size->isEnabled());
}

TEST(ContourLayerSettingsWidget, EmptyMapShowsDefaultsAndWritesNineKeys)
{
    ContourLayerSettingsWidget page;
    EXPECT_EQ(page.layerKind(), 10);
    LayerSettings layer;
    layer.Type = 10;
    // This key is not one of the contour page's own. For the page the map is as good as empty, and
    // the stray key must be gone after writeTo.
    layer.properties = { { "GridLinePen", "x" } };
    page.readFrom(layer);
    EXPECT_EQ(childOf<QSpinBox>(page, "spPenWidth")->value(), 1);
    // A missing CellSize shows as 10.00, which differs from a size of 0.0 set through the options.
    EXPECT_EQ(childOf<QComboBox>(page, "cmbGridCellSize")->currentText(), "10.00");
    EXPECT_TRUE(childOf<QRadioButton>(page, "rbFixed")->isChecked());
    page.writeTo(layer);
    const QStringList keys { "Base", "CellAttribute", "CellSize", "FixedInterval", "IgnoreSmallContours", "Levels",
        "MinContourDimension", "PenColor", "PenWidth" };
    EXPECT_EQ(layer.properties.keys(), keys);
    EXPECT_EQ(layer.properties.value("PenWidth").toInt(), 1);
    // In fixed interval mode the level list is empty, so an empty string is stored whatever the
    // line edit shows.
    EXPECT_EQ(layer.properties.value("Levels").toString(), "");
}

TEST(ContourLayerSettingsWidget, StoredValuesComeBack)
{
    ContourLayerSettingsWidget page;
    LayerSettings layer;
    layer.Type = 10;
    // There is no FixedInterval key here, yet the stored levels must be kept and written back in
    // their order, with the repeated 5. The pen width of 0 lies below the box's minimum and comes
    // back as 1.
    layer.properties = { { "Base", 2.0 }, { "Levels", "10,5,5" }, { "PenColor", QColor(Qt::red) },
        { "PenWidth", 0 }, { "CellSize", 0.3 } };
    page.readFrom(layer);
    EXPECT_EQ(childOf<Tvl::Widgets::QColorComboBox>(page, "cmbPenColor")->currentColor(), QColor(Qt::red));
    EXPECT_EQ(childOf<QComboBox>(page, "cmbGridCellSize")->currentText(), "0.30");
    page.writeTo(layer);
    EXPECT_EQ(layer.properties.value("Levels").toString(), "10,5,5");
    EXPECT_EQ(layer.properties.value("PenWidth").toInt(), 1);
    EXPECT_EQ(layer.properties.value("PenColor").value<QColor>(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(layer.properties.value("Base").toDouble(), 2.0);

    page.resize(360, 420);
    page.show();
    const QImage image = page.grab().toImage();
    // Without this variable the page is rendered but no picture is saved.
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("ContourLayerSettingsWidget.png"));
}
