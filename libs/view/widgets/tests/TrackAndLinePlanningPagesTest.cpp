/*
 * Checks how the track page and the line planning page translate between stored layer properties
 * and their controls. Each test builds a record with a matching type, passes it through readFrom()
 * or writeTo(), and looks at the controls or the resulting map. Pen widths are stored one lower
 * than they are shown. The pages differ when their marker property is missing: the track page goes
 * back to its defaults, while the line planning page keeps what it already shows.
 */
#include "view/widgets/LinePlanningLayerSettingsWidget.h"
#include "view/widgets/TrackLayerSettingsWidget.h"

#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::LinePlanningLayerSettingsWidget;
using Tvl::ViewLayers::TrackLayerSettingsWidget;

namespace {

template <typename T>
T *childOf(QWidget &parent, const char *name)
{
    // The search covers all descendants, so a control is found however deeply the form's layout
    // nests it.
    T *found = parent.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

LayerSettings layerOf(int type, const QVariantMap &properties)
{
    LayerSettings layer;
    layer.Type = type;
    layer.properties = properties;
    return layer;
}

// Shows and draws the page in every run; only the saving depends on the environment variable. The
// page stays shown afterwards.
void saveShot(QWidget &page, const char *name)
{
    page.show();
    const QImage image = page.grab().toImage();
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
}

} // namespace

TEST(TrackLayerSettingsWidget, WidthsShowOneMoreThanStored)
{
    TrackLayerSettingsWidget page;
    EXPECT_EQ(page.layerKind(), 12);
    auto *width = childOf<QSpinBox>(page, "spPenWidth");
    auto *selected = childOf<QSpinBox>(page, "spSelPenWidth");
    struct Case
    {
        int stored, selectedStored, shown, selectedShown, written, selectedWritten;
    };
    // The first row shows 0 and 3 as 1 and 4 and writes them back unchanged. In the second, 120
    // and 99 are held at the upper limit of 99, so both are written as 98. In the third, -4 and -1
    // would give -3 and 0, are raised to the lower limit of 1 and are written as 0.
    for (const Case &c : { Case { 0, 3, 1, 4, 0, 3 }, Case { 120, 99, 99, 99, 98, 98 }, Case { -4, -1, 1, 1, 0, 0 } }) {
        // "DrawDisabledTracks" has to be in the record, whatever its value, for the widths to be
        // read at all; the next test leaves it out.
        LayerSettings layer = layerOf(12, { { "DrawDisabledTracks", false }, { "TrackPenWidth", c.stored },
            { "SelectedTrackPenWidth", c.selectedStored } });
        page.readFrom(layer);
        EXPECT_EQ(width->value(), c.shown) << c.stored;
        EXPECT_EQ(selected->value(), c.selectedShown) << c.selectedStored;
        page.writeTo(layer);
        EXPECT_EQ(layer.properties.value("TrackPenWidth").toInt(), c.written);
        EXPECT_EQ(layer.properties.value("SelectedTrackPenWidth").toInt(), c.selectedWritten);
    }
    // Sets the control directly, so the subtraction on writing is checked without a preceding
    // readFrom().
    width->setValue(1);
    LayerSettings layer = layerOf(12, {});
    page.writeTo(layer);
    EXPECT_EQ(layer.properties.value("TrackPenWidth").toInt(), 0);
}

TEST(TrackLayerSettingsWidget, WithoutTheMarkerTheDefaultsShowAndFiveKeysAreWritten)
{
    TrackLayerSettingsWidget page;
    // Unchecked beforehand, so the check mark found after reading must come from readFrom() and
    // not from the form's initial state.
    childOf<QCheckBox>(page, "cbDrawArrows")->setChecked(false);
    // The colour and both widths are present but must be ignored, since the marker is missing.
    // Otherwise the widths would show as 6 and 8 instead of 1 and 4.
    LayerSettings layer = layerOf(12, { { "TrackColor", QColor(Qt::red) }, { "TrackPenWidth", 5 },
        { "SelectedTrackPenWidth", 7 }, { "Stray", 1 } });
    page.readFrom(layer);
    EXPECT_TRUE(childOf<QCheckBox>(page, "cbDrawArrows")->isChecked());
    EXPECT_TRUE(childOf<QCheckBox>(page, "cbDrawDisabledLines")->isChecked());
    EXPECT_EQ(childOf<Tvl::Widgets::QColorComboBox>(page, "cmbTrackColor")->currentColor(), QColor(Qt::black));
    EXPECT_EQ(childOf<QSpinBox>(page, "spPenWidth")->value(), 1);
    EXPECT_EQ(childOf<QSpinBox>(page, "spSelPenWidth")->value(), 4);
    // Writing puts the displayed defaults over the record: red becomes black, the selected width
    // goes from 7 to 3, and the foreign key disappears.
    page.writeTo(layer);
    const QStringList keys { "DrawDirectionArrows", "DrawDisabledTracks", "SelectedTrackPenWidth", "TrackColor",
        "TrackPenWidth" };
    EXPECT_EQ(layer.properties.keys(), keys);
    EXPECT_EQ(layer.properties.value("TrackColor").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(layer.properties.value("SelectedTrackPenWidth").toInt(), 3);
    saveShot(page, "TrackLayerSettingsWidget.png");
}

TEST(LinePlanningLayerSettingsWidget, MainWidthShowsOneMoreAndComesBack)
{
    LinePlanningLayerSettingsWidget page;
    EXPECT_EQ(page.layerKind(), 7);
    // "MainLineColor" is this page's marker: without it none of the other values would be taken
    // over.
    LayerSettings layer = layerOf(7, { { "MainLineColor", QColor(Qt::magenta) }, { "MainLineWidth", 3 },
        { "OtherLinesWidth", 0 } });
    page.readFrom(layer);
    EXPECT_EQ(childOf<QSpinBox>(page, "spActiveLineWidth")->value(), 4);
    EXPECT_EQ(childOf<QSpinBox>(page, "spOtherLineWidth")->value(), 1);
    // The record's default, not the form's 20.
    EXPECT_DOUBLE_EQ(childOf<QDoubleSpinBox>(page, "spRIOLength")->value(), 25.0);
    // Writes into the record that was read, so 3 shown as 4 must return as 3, and 0 shown as 1 as
    // 0. A lost subtraction would make lines thicker with every save.
    page.writeTo(layer);
    EXPECT_EQ(layer.properties.value("MainLineWidth").toInt(), 3);
    EXPECT_EQ(layer.properties.value("OtherLinesWidth").toInt(), 0);
}

TEST(LinePlanningLayerSettingsWidget, FixedColoursAndExactlyFifteenKeys)
{
    LinePlanningLayerSettingsWidget page;
    // All three colours differ from what the page writes for transit lines and recording area, so
    // a value merely passed through would be noticed.
    LayerSettings layer = layerOf(7, { { "MainLineColor", QColor(Qt::blue) }, { "TransitLineColor", QColor(Qt::green) },
        { "RecordingAreaColor", QColor(Qt::yellow) }, { "Stray", 2 } });
    page.readFrom(layer);
    page.writeTo(layer);
    EXPECT_EQ(layer.properties.size(), 15);
    EXPECT_FALSE(layer.properties.contains("Stray"));
    // These two colours are fixed on writing and ignore the record: green turns into orange, and
    // yellow into a partly transparent red. The main line colour is the user's and comes back as
    // blue.
    EXPECT_EQ(layer.properties.value("TransitLineColor").value<QColor>(), QColor("orange"));
    EXPECT_EQ(layer.properties.value("RecordingAreaColor").value<QColor>(), QColor(255, 0, 0, 175));
    EXPECT_EQ(layer.properties.value("MainLineColor").value<QColor>(), QColor(Qt::blue));
}

TEST(LinePlanningLayerSettingsWidget, WithoutMainColourTheFormStaysAsItWas)
{
    LinePlanningLayerSettingsWidget page;
    LayerSettings first = layerOf(7, { { "MainLineColor", QColor(Qt::red) }, { "MaxOffTrack", 9.0 } });
    page.readFrom(first);
    // Has no main colour, so its 2.0 must not reach the form.
    LayerSettings second = layerOf(7, { { "MaxOffTrack", 2.0 } });
    page.readFrom(second);
    EXPECT_DOUBLE_EQ(childOf<QDoubleSpinBox>(page, "spMaxOfftrack")->value(), 9.0);
    // The page writes what it shows, so the second record receives the 9.0 and the red that came
    // from the first one.
    page.writeTo(second);
    EXPECT_DOUBLE_EQ(second.properties.value("MaxOffTrack").toDouble(), 9.0);
    EXPECT_EQ(second.properties.value("MainLineColor").value<QColor>(), QColor(Qt::red));
}

TEST(LinePlanningLayerSettingsWidget, CheckBoxesEnableTheirFieldsOnly)
{
    LinePlanningLayerSettingsWidget page;
    page.show();
    auto *box = childOf<QCheckBox>(page, "cbMaxOfftrack");
    // click() toggles the box as a user would. One click leaves the stored flag false, so the box
    // starts out checked.
    box->click();
    EXPECT_FALSE(childOf<QDoubleSpinBox>(page, "spMaxOfftrack")->isEnabled());
    EXPECT_FALSE(childOf<QLabel>(page, "lbMaxOfftrack")->isEnabled());
    EXPECT_TRUE(childOf<QDoubleSpinBox>(page, "spRIOLength")->isEnabled());
    // A disabled field can still be set from code, and its value is still written. The distance is
    // therefore kept beside a flag that is off.
    childOf<QDoubleSpinBox>(page, "spMaxOfftrack")->setValue(7.5);
    LayerSettings layer = layerOf(7, {});
    page.writeTo(layer);
    EXPECT_FALSE(layer.properties.value("ShowOffTrackBox").toBool());
    EXPECT_DOUBLE_EQ(layer.properties.value("MaxOffTrack").toDouble(), 7.5);
    childOf<QCheckBox>(page, "cbShowNameOther")->click();
    EXPECT_FALSE(childOf<QSpinBox>(page, "spOtherFontHeight")->isEnabled());
    childOf<QCheckBox>(page, "cbShowOtherLines")->click();
    // The colour list remains usable after the click on the box for the other lines, unlike the
    // fields tested above.
    EXPECT_TRUE(childOf<Tvl::Widgets::QColorComboBox>(page, "cmbOtherLinesColor")->isEnabled());
    EXPECT_EQ(childOf<QDoubleSpinBox>(page, "spMaxOfftrack")->toolTip(),
        "Enter Maximum off track distance.\nTotal Box width is twice this distance.");
    saveShot(page, "LinePlanningLayerSettingsWidget.png");
}
