/*
 * Drives the new color map dialog through its child widgets and checks the colour stops it
 * returns, together with which controls are enabled. A test builds the dialog with make(), picks a
 * method and a colour source, sets the level controls and then reads colorStops(). The widgets are
 * looked up by object name, so renaming one in the dialog breaks these tests at run time and not
 * at compile time. The dialog must exist before any helper is called, because the helpers
 * dereference it without a check.
 */
#include "ColorMapSettingsFolder.h"
#include "Screenshots.h"
#include "view/colormaps/ColorMap.h"
#include "view/colorwidgets/DiaNewColorMap.h"
#include "widgets/combos/QColorComboBox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using Tvl::View::ColorMap;
using Tvl::View::ColorStopList;
using Tvl::View::DiaNewColorMap;

namespace {

// The 16-colour VGA palette by number.
const QColor kVga[16] = {{0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 0, 0},
    {128, 0, 128}, {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},
    {0, 255, 255}, {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

// The folder is declared before the dialog, so it is constructed first and destroyed last, and
// outlives the dialog that works with its files.
class NewColorMapTest : public ::testing::Test
{
protected:
    // findChild gives null when the name or the type does not match, and the callers use the
    // result at once, so both must fit the dialog's widget.
    template <typename T>
    T *child(const char *name)
    {
        return dialog->findChild<T *>(name);
    }
    // Kept out of the fixture's constructor so that a test can put files into the folder before
    // the dialog is built.
    void make() { dialog = std::make_unique<DiaNewColorMap>(); }
    // The values pass through the spin boxes, so each is subject to its box's range and decimals
    // before the dialog sees it.
    void setLevels(int count, double max, double min, double step)
    {
        child<QSpinBox>("spCount")->setValue(count);
        child<QDoubleSpinBox>("spMaxHeight")->setValue(max);
        child<QDoubleSpinBox>("spMinHeight")->setValue(min);
        child<QDoubleSpinBox>("spStepSize")->setValue(step);
    }
    // Selects by the item's data and not by its position. A method without an entry makes findData
    // return -1, which clears the selection.
    void setMethod(int method)
    {
        QComboBox *box = child<QComboBox>("cmbCreationMethod");
        box->setCurrentIndex(box->findData(method));
    }
    std::vector<double> values() const
    {
        std::vector<double> v;
        for (const auto &s : dialog->colorStops())
            v.push_back(s.value);
        return v;
    }

    ColorMapSettingsFolder folder;
    std::unique_ptr<DiaNewColorMap> dialog;
};

} // namespace

TEST_F(NewColorMapTest, DefaultsGiveElevenVgaLevels)
{
    ASSERT_TRUE(folder.isScratch()) << folder.colorScales().toStdString();
    make();
    EXPECT_EQ(dialog->windowTitle(), "New Color Map");
    EXPECT_TRUE(QFileInfo::exists(folder.colorScales() + "/Polar.xml"));
    const ColorStopList stops = dialog->colorStops();
    ASSERT_EQ(stops.size(), 11u);
    // Eleven levels are spread over sixteen colours: level k takes 15 * k / 10 rounded down, so k
    // = 1 gives 1, k = 5 gives 7 and k = 10 gives 15.
    const int numbers[] = {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15};
    for (int k = 0; k < 11; ++k) {
        EXPECT_DOUBLE_EQ(stops[k].value, 20.0 - 2.0 * k);
        EXPECT_EQ(stops[k].color, kVga[numbers[k]]) << k;
        EXPECT_TRUE(stops[k].blendToNext);
    }
    dialog->show();
    saveScreenshot(*dialog, "DiaNewColorMap");
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    saveScreenshot(*dialog, "DiaNewColorMapColors");
}

TEST_F(NewColorMapTest, LevelLayouts)
{
    make();
    struct Case
    {
        int method;
        int count;
        double max, min, step;
        std::vector<double> expected;
    };
    // Method 2 spaces the count evenly between the limits, whichever is larger: 0 and 20 still run
    // from 20 down. With equal limits it falls back on the step, giving 5, 4.5, 4. Method 3
    // ignores the count and steps down until the minimum is reached or passed, so 20 by 3 ends at
    // -1. Method 1 gives no stops.
    const Case cases[] = {
        {2, 11, 0, 20, 1, {20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}},
        {2, 1, 20, 0, 1, {20}},
        {2, 3, 5, 5, 0.5, {5, 4.5, 4}},
        {3, 3, 5, 5, 0.5, {5}},
        {3, 1, 20, 0, 3, {20, 17, 14, 11, 8, 5, 2, -1}},
        {1, 11, 20, 0, 1, {}},
    };
    for (const Case &c : cases) {
        setMethod(c.method);
        setLevels(c.count, c.max, c.min, c.step);
        EXPECT_EQ(values(), c.expected) << c.method << " " << c.count;
    }
    child<QRadioButton>("rbHSV")->click();
    setMethod(1);
    EXPECT_TRUE(dialog->colorStops().empty());
}

TEST_F(NewColorMapTest, TwentyVgaLevelsRepeatThePalette)
{
    make();
    setLevels(20, 19, 0, 1);
    const ColorStopList stops = dialog->colorStops();
    ASSERT_EQ(stops.size(), 20u);
    // With more levels than colours the palette is taken in order and starts again: level 16 is
    // colour 0 and level 19 is colour 3.
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(stops[k].color, kVga[k % 16]) << k;
}

TEST_F(NewColorMapTest, HsvHues)
{
    make();
    child<QRadioButton>("rbHSV")->click();
    const ColorStopList stops = dialog->colorStops();
    ASSERT_EQ(stops.size(), 11u);
    // The hue step is 360 / 11 in whole degrees, which is 32. The last level therefore has hue 320
    // and does not come round to the red of level 0.
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(stops[k].color, QColor::fromHsv(32 * k, 255, 255)) << k;
}

TEST_F(NewColorMapTest, GradientFromTopToBottom)
{
    make();
    child<QRadioButton>("rbGradient")->click();
    setLevels(3, 10, 0, 1);
    ColorStopList stops = dialog->colorStops();
    EXPECT_EQ(stops[0].color, QColor(Qt::red));
    // Halfway between red and green each channel is 127.5, which is cut to 127.
    EXPECT_EQ(stops[1].color, QColor(127, 127, 0));
    EXPECT_EQ(stops[2].color, QColor(Qt::green));
    // A single level has no top and bottom to run between, and gets the halfway colour.
    setLevels(1, 10, 0, 1);
    stops = dialog->colorStops();
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].color, QColor(127, 127, 0));
}

TEST_F(NewColorMapTest, CopyingColoursFromAMap)
{
    make();
    child<QRadioButton>("rbColorMap")->click();
    child<QComboBox>("cmbColorMapForColors")->setCurrentIndex(
        child<QComboBox>("cmbColorMapForColors")->findData("Grayscale"));
    setLevels(3, 2, 0, 1);
    const ColorStopList stops = dialog->colorStops();
    // Grayscale runs from white at 0 to black at 1; index 999 is black, 499 mid-grey.
    EXPECT_EQ(stops[0].color, QColor(0, 0, 0));
    EXPECT_EQ(stops[1].color, QColor(127, 127, 127));
    EXPECT_EQ(stops[2].color, QColor(255, 255, 255));
}

TEST_F(NewColorMapTest, CloneKeepsTheSourceColours)
{
    ColorMap five;
    five.reset();
    for (int i = 0; i < 5; ++i)
        five.stops.addStop(i, QColor(10 * i, 0, 0), i % 2 == 0);
    // The file has to be in place before make(), so that the dialog can offer it as a source to
    // clone.
    QDir().mkpath(folder.colorScales());
    ASSERT_TRUE(five.writeXml(folder.colorScales() + "/Five.xml"));
    make();
    QComboBox *method = child<QComboBox>("cmbCreationMethod");
    const int index = method->findData("Five");
    // Rules out -1 for a missing entry as well as the first item.
    ASSERT_GT(index, 0);
    EXPECT_EQ(method->itemText(index), " Clone From 'Five'");
    method->setCurrentIndex(index);
    EXPECT_EQ(child<QSpinBox>("spCount")->value(), 5);
    EXPECT_TRUE(child<QRadioButton>("rbColorMap")->isChecked());
    EXPECT_FALSE(child<QWidget>("tabColors")->isEnabled());
    // The count stays at the source's five, so stops pair up one to one. The values come out one
    // apart, 20 to 16, and not 5 apart as an even spread from 20 to 0 would be.
    setLevels(5, 20, 0, 1);
    const ColorStopList stops = dialog->colorStops();
    const ColorMap stored(folder.colorScales() + "/Five.xml");
    ASSERT_EQ(stops.size(), 5u);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(stops[j].value, 20.0 - j);
        EXPECT_EQ(stops[j].color, stored.stops[j].color);
        EXPECT_EQ(stops[j].blendToNext, stored.stops[j].blendToNext);
    }
    // The stop added last, at value 4, comes first: stops run from the highest value down, so its
    // red is 10 * 4 = 40.
    EXPECT_EQ(stops[0].color, QColor(40, 0, 0));
}

TEST_F(NewColorMapTest, ControlsFollowTheMethods)
{
    make();
    EXPECT_TRUE(child<QSpinBox>("spCount")->isEnabled());
    EXPECT_FALSE(child<QDoubleSpinBox>("spStepSize")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("cmbGradientStart")->isEnabled());
    // Count and step size are alternatives: method 3 works out the number of levels from the step,
    // so the two boxes swap their enabled state.
    setMethod(3);
    EXPECT_FALSE(child<QSpinBox>("spCount")->isEnabled());
    EXPECT_TRUE(child<QDoubleSpinBox>("spStepSize")->isEnabled());
    setMethod(1);
    EXPECT_FALSE(child<QDoubleSpinBox>("spMaxHeight")->isEnabled());
    EXPECT_FALSE(child<QWidget>("tabColors")->isEnabled());
    // Method 1 left the colours tab disabled, and click() does nothing on a disabled button, so
    // the method is changed back first.
    setMethod(2);
    child<QRadioButton>("rbGradient")->click();
    EXPECT_TRUE(child<QComboBox>("cmbGradientEnd")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("cmbColorMapForColors")->isEnabled());
}
