/*
 * Checks how the combo box fills from a collection, keeps its choice over a refill and answers an
 * unknown name. The expected names and positions rest on the built-in maps, so a change to that
 * set changes the numbers here. Signal spies are attached after the first selection and count only
 * what follows it.
 */
#include "view/colormaps/ColorMapCollection.h"
#include "view/colorwidgets/ColorMapComboBox.h"

#include "Screenshots.h"

#include <gtest/gtest.h>


#include <QSignalSpy>

using Tvl::View::ColorMapCollection;
using Tvl::View::ColorMapComboBox;

TEST(ColorMapComboBoxTest, FillsByNameWithGradients)
{
    ColorMapCollection maps;
    maps.addBuiltInColorMaps();
    ColorMapComboBox box;
    box.resize(200, 30);
    box.fillFromCollection(maps);
    ASSERT_EQ(box.count(), 12);
    EXPECT_EQ(box.itemText(0), "ALA_carte_1");
    EXPECT_EQ(box.itemData(8).toString(), "Polar");
    EXPECT_EQ(box.iconSize(), QSize(72, 18));
    EXPECT_FALSE(box.itemIcon(0).isNull());
    EXPECT_EQ(box.currentName(), "ALA_carte_1");
    box.setCurrentName("Polar");
    box.show();
    saveScreenshot(box, "ColorMapComboBox");
}

TEST(ColorMapComboBoxTest, RefillKeepsTheCurrentMapSilently)
{
    ColorMapCollection maps;
    maps.addBuiltInColorMaps();
    ColorMapComboBox box;
    box.fillFromCollection(maps);
    box.setCurrentName("Polar");
    // One spy covers both refills, also the second, which has to move the selection because the
    // smaller collection holds no Polar.
    QSignalSpy spy(&box, SIGNAL(currentIndexChanged(int)));
    box.fillFromCollection(maps);
    EXPECT_EQ(box.currentName(), "Polar");

    ColorMapCollection fewer;
    fewer.addBuiltIn(3);
    fewer.addBuiltIn(5);
    box.fillFromCollection(fewer);
    EXPECT_EQ(box.currentName(), "Grayscale");
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColorMapComboBoxTest, UnknownNameSelectsTheFirstEntry)
{
    ColorMapCollection maps;
    maps.addBuiltInColorMaps();
    ColorMapComboBox box;
    box.fillFromCollection(maps);
    box.setCurrentName("Thermal");
    QSignalSpy spy(&box, SIGNAL(currentIndexChanged(int)));
    // The lookup is case-sensitive: "thermal" does not match "Thermal", so the selection moves to
    // entry 0 and the index changes once.
    box.setCurrentName("thermal");
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(spy.count(), 1);

    ColorMapComboBox empty;
    EXPECT_TRUE(empty.currentName().isEmpty());
    EXPECT_GT(empty.sizeHint().width(), empty.fontMetrics().horizontalAdvance("Def Gradient"));
}
