/*
 * Loads property maps into the soundings settings page and checks both what its controls show and
 * what it writes back. The helper struct owns one page: read() pushes a map in, written() pulls a
 * new one out, and the lookups reach the controls by object name, so a renamed control shows up as
 * a run-time failure and not as a build error. Every test makes its own page, so no state passes
 * from one to the next.
 */
#include "view/widgets/SoundingsLayerSettingsWidget.h"

#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::SoundingsLayerSettingsWidget;

namespace {

struct SoundingsPage
{
    SoundingsLayerSettingsWidget page;
    template <typename T>
    T *child(const char *name)
    {
        // findChild matches type and object name together. EXPECT_NE does not end the test; it
        // puts the missing control's name in the output.
        T *found = page.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox *box(const char *name) { return child<QComboBox>(name); }
    Tvl::Widgets::QColorComboBox *colors() { return child<Tvl::Widgets::QColorComboBox>("cmbColorSoundings"); }
    QDoubleSpinBox *height() { return child<QDoubleSpinBox>("spLabelHeight"); }
    void read(const QVariantMap &properties)
    {
        LayerSettings layer;
        layer.Type = 9;
        layer.properties = properties;
        page.readFrom(layer);
    }
    // Starts from a map with a foreign key, so the caller can tell whether writeTo() replaces the
    // map or only adds to it.
    QVariantMap written()
    {
        LayerSettings layer;
        layer.Type = 9;
        layer.properties = { { "Stray", 1 } };
        page.writeTo(layer);
        return layer.properties;
    }
};

} // namespace

TEST(SoundingsLayerSettingsWidget, EmptyMapShowsTheDefaults)
{
    SoundingsPage p;
    EXPECT_EQ(p.page.layerKind(), 9);
    // isHidden() is asked and not isVisible(), because children of a page that was never shown all
    // count as invisible, whatever the page decided for them.
    EXPECT_TRUE(p.child<QLabel>("lbSelectDistanceUnit")->isHidden());
    p.read({});
    EXPECT_EQ(p.box("cmbSelectMode")->currentText(), "Gridded");
    EXPECT_EQ(p.box("cmbSelDistance")->currentText(), "5.00");
    EXPECT_EQ(p.box("cmbGridCellAttribute")->currentData().toInt(), 1);
    EXPECT_EQ(p.box("cmbGridCellSize")->currentText(), "<Same As Project>");
    EXPECT_TRUE(p.child<QCheckBox>("cbIncludeInterpolated")->isChecked());
    EXPECT_TRUE(p.child<QCheckBox>("cbInvertSign")->isChecked());
    EXPECT_EQ(p.box("cmbHeightMode")->currentText(), "Automatic");
    EXPECT_EQ(p.height()->suffix(), " %");
    EXPECT_DOUBLE_EQ(p.height()->value(), 100.0);
    EXPECT_EQ(p.child<QSpinBox>("spNumDecimals")->value(), 1);
    EXPECT_EQ(p.colors()->currentColor(), QColor(Qt::black));
    // Context 0: the attribute row shows for gridded soundings, the cell size does not.
    EXPECT_FALSE(p.box("cmbGridCellAttribute")->isHidden());
    EXPECT_TRUE(p.box("cmbGridCellSize")->isHidden());
}

TEST(SoundingsLayerSettingsWidget, WriteLeavesExactlyTheTenKeys)
{
    SoundingsPage p;
    p.read({});
    const QVariantMap map = p.written();
    const QStringList keys { "GridCellAttribute", "GridCellSize", "IncludeInterpolated", "InvertSign", "LabelColor",
        "LabelDecimals", "LabelHeight", "LabelHeightMode", "SelectDistance", "SelectMode" };
    // QMap returns its keys sorted, so the expected list must stay in alphabetical order. The
    // equality also proves that "Stray" is gone.
    EXPECT_EQ(map.keys(), keys);
    // After an empty map the list shows "Gridded", which is stored as 10, and "<Same As Project>",
    // which is stored as a cell size of 0.0.
    EXPECT_EQ(map.value("SelectMode").toInt(), 10);
    EXPECT_DOUBLE_EQ(map.value("SelectDistance").toDouble(), 5.0);
    EXPECT_EQ(map.value("GridCellSize").toDouble(), 0.0);
}

TEST(SoundingsLayerSettingsWidget, DistanceOfZeroOrNoNumberIsStoredAsATenth)
{
    SoundingsPage p;
    p.read({ { "SelectMode", 1 }, { "SelectDistance", 0.0 } });
    // Reading keeps the zero on display; the replacement by 0.1 happens only on writing.
    EXPECT_EQ(p.box("cmbSelDistance")->currentText(), "0.00");
    EXPECT_DOUBLE_EQ(p.written().value("SelectDistance").toDouble(), 0.1);
    // The list is editable, so it can hold text that is no number. The distance then becomes 0.1,
    // while the cell size below becomes 0.0, the value for the project's own size.
    p.box("cmbSelDistance")->setEditText("near");
    EXPECT_DOUBLE_EQ(p.written().value("SelectDistance").toDouble(), 0.1);
    p.box("cmbGridCellSize")->setEditText("fine");
    EXPECT_EQ(p.written().value("GridCellSize").toDouble(), 0.0);
}

TEST(SoundingsLayerSettingsWidget, ChartViewContextAddsAutomaticEntriesOnce)
{
    SoundingsPage p;
    // Counts are taken before the context changes, so the test does not depend on how many entries
    // the lists start with.
    const int colorCount = p.colors()->count();
    const int attributeCount = p.box("cmbGridCellAttribute")->count();
    p.page.setViewContext(2);
    p.page.setViewContext(2);
    EXPECT_EQ(p.colors()->count(), colorCount + 1);
    EXPECT_EQ(p.box("cmbGridCellAttribute")->count(), attributeCount + 1);
    // The added entry goes in at the front and shifts the others by one, so a remembered index is
    // no longer valid after the change of context.
    EXPECT_EQ(p.box("cmbGridCellAttribute")->itemText(0), "<Same as Grid Layer>");
    EXPECT_FALSE(p.child<QLabel>("lbSelectDistanceUnit")->isHidden());
    EXPECT_TRUE(p.box("cmbSelectMode")->isHidden());
    EXPECT_TRUE(p.child<QCheckBox>("cbIncludeInterpolated")->isHidden());
    EXPECT_TRUE(p.box("cmbGridCellSize")->isHidden());

    // Attribute 0 and a colour with alpha 0 are the stored forms of the two automatic entries.
    // Both must come back as they went in, or a saved layer would lose its automatic setting.
    p.read({ { "SelectMode", 10 }, { "GridCellAttribute", 0 }, { "LabelColor", QColor(0, 0, 0, 0) } });
    EXPECT_EQ(p.box("cmbGridCellAttribute")->currentText(), "<Same as Grid Layer>");
    EXPECT_EQ(p.colors()->currentText(), "<Auto Black/White>");
    const QVariantMap map = p.written();
    EXPECT_EQ(map.value("GridCellAttribute").toInt(), 0);
    EXPECT_EQ(map.value("LabelColor").value<QColor>().alpha(), 0);

    // Leaving the context changes nothing back.
    p.page.setViewContext(0);
    EXPECT_TRUE(p.box("cmbSelectMode")->isHidden());
    EXPECT_EQ(p.box("cmbGridCellAttribute")->count(), attributeCount + 1);
}

TEST(SoundingsLayerSettingsWidget, OutsideTheChartViewAttributeZeroFallsBackToTheFirstEntry)
{
    SoundingsPage p;
    // findData() gives -1 when no entry carries the value. Attribute 0 belongs to the entry that
    // the chart view context adds, so it is absent here and the page must still select something.
    EXPECT_EQ(p.box("cmbGridCellAttribute")->findData(0), -1);
    p.read({ { "SelectMode", 10 }, { "GridCellAttribute", 0 } });
    EXPECT_EQ(p.box("cmbGridCellAttribute")->currentIndex(), 0);
}

TEST(SoundingsLayerSettingsWidget, PlotDefinitionShowsCellSizeForGriddedOnly)
{
    SoundingsPage p;
    p.page.setViewContext(1);
    p.read({});
    EXPECT_FALSE(p.box("cmbGridCellSize")->isHidden());
    // The entry is found by its stored value 2 and not by position, so the order of the list may
    // change. Selecting it must update the rows at once, without another read().
    p.box("cmbSelectMode")->setCurrentIndex(p.box("cmbSelectMode")->findData(2));
    EXPECT_TRUE(p.box("cmbGridCellSize")->isHidden());
    EXPECT_TRUE(p.box("cmbGridCellAttribute")->isHidden());
}

TEST(SoundingsLayerSettingsWidget, HeightModeChangesOnlyTheSuffix)
{
    SoundingsPage p;
    p.read({ { "SelectMode", 10 }, { "LabelHeight", 42.0 } });
    p.box("cmbHeightMode")->setCurrentIndex(2);
    EXPECT_EQ(p.height()->suffix(), " pix");
    // The number stays 42 when the unit changes from percent to pixels: nothing is converted.
    EXPECT_DOUBLE_EQ(p.height()->value(), 42.0);
    p.box("cmbHeightMode")->setCurrentIndex(1);
    EXPECT_EQ(p.height()->suffix(), " mm");

    p.page.resize(340, 380);
    p.page.show();
    // The page is drawn on every run, so painting is exercised even when no folder is set for the
    // picture.
    const QImage image = p.page.grab().toImage();
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("SoundingsLayerSettingsWidget.png"));
}
