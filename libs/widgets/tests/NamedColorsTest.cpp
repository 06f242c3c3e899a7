#include "widgets/colors/NamedColors.h"
#include "widgets/colors/ColorDistance.h"

#include <QImage>

#include <gtest/gtest.h>

namespace Colors = Tvl::Colors;

TEST(NamedColors, OutOfRangeIds)
{
    EXPECT_FALSE(Colors::standardColor(99).isValid());
    EXPECT_FALSE(Colors::standardColor(137).isValid());
    EXPECT_EQ(Colors::namedColor(999), QColor(Qt::white));
    EXPECT_EQ(Colors::namedColor(1145), QColor(Qt::white));
    for (int id : { 99, 137 })
        EXPECT_EQ(Colors::standardColorName(id), "???");
    for (int id : { 999, 1145 })
        EXPECT_EQ(Colors::namedColorName(id), "???");
}

TEST(NamedColors, TableEntriesAsListed)
{
    const struct
    {
        int id;
        const char *name;
        QRgb rgb;
    } cases[] = {
        { 100, "Black", 0x000000 },
        { 103, "LightBlue", 0x008080 },
        { 116, "DarkYellow", 0x808000 },
        { 120, "DarkOrange", 0xFFC06F },
        { 136, "DodgerBlue", 0x1E90FF },
        { 1000, "AliceBlue", 0xF0F8FF },
        { 1050, "Gray", 0xBEBEBE },
        { 1083, "WebMaroon", 0x7F0000 },
        { 1144, "YellowGreen", 0x9ACD32 },
    };
    for (const auto &c : cases) {
        const QColor color = c.id < 1000 ? Colors::standardColor(c.id) : Colors::namedColor(c.id);
        const QString name
            = c.id < 1000 ? Colors::standardColorName(c.id) : Colors::namedColorName(c.id);
        EXPECT_EQ(name, c.name) << c.id;
        EXPECT_EQ(color, QColor(c.rgb)) << c.id;
        EXPECT_EQ(color.alpha(), 255);
    }
}

TEST(NamedColors, StandardColorId)
{
    EXPECT_EQ(Colors::standardColorId(QColor(0x80, 0x80, 0x00)), 106);
    EXPECT_EQ(Colors::standardColorId(QColor(255, 0, 0, 128)), 100);
    EXPECT_EQ(Colors::standardColorId(QColor(0xFF, 0, 0)), 112);
    // Another colour model is another colour.
    EXPECT_EQ(Colors::standardColorId(QColor(0xFF, 0, 0).toHsv()), 100);
}

TEST(NamedColors, Cycles)
{
    EXPECT_EQ(Colors::cycleStandardColor(37), Colors::standardColor(100));
    EXPECT_EQ(Colors::standardColorName(Colors::standardColorId(Colors::cycleStandardColor(36))),
        "DodgerBlue");
    EXPECT_FALSE(Colors::cycleStandardColor(-1).isValid());
    EXPECT_EQ(Colors::cycleStandardColor(-37), Colors::standardColor(100));
    EXPECT_EQ(Colors::cycleBasicColor(17), Colors::standardColor(101));
    EXPECT_EQ(Colors::standardColorName(101), "DarkBlue");
}

TEST(NamedColors, MidGrey)
{
    EXPECT_TRUE(Colors::isMidGrey(QColor(125, 129, 127)));
    EXPECT_FALSE(Colors::isMidGrey(QColor(124, 127, 127)));
    EXPECT_FALSE(Colors::isMidGrey(QColor(127, 127, 130)));
}

TEST(NamedColors, FillingTwiceGivesOneTable)
{
    QStringList names;
    std::vector<int> ids;
    std::vector<QColor> colors;
    Colors::standardColorTable(names, ids, colors);
    Colors::standardColorTable(names, ids, colors);
    EXPECT_EQ(names.size(), 37);
    ASSERT_EQ(ids.size(), 37u);
    EXPECT_EQ(ids.front(), 100);
    EXPECT_EQ(ids.back(), 136);
    Colors::namedColorList(names, colors);
    Colors::namedColorList(names, colors);
    EXPECT_EQ(names.size(), 145);
    EXPECT_EQ(colors.size(), 145u);
    Colors::namedColors(colors);
    EXPECT_EQ(colors.size(), 145u);
    EXPECT_EQ(Colors::standardColorNames().size(), 37);
}

TEST(NamedColors, ColorDistance)
{
    // (0.3*10)^2 + (0.59*20)^2 + (0.11*30)^2 = 9 + 139.24 + 10.89
    EXPECT_DOUBLE_EQ(Colors::colorDistance(QColor(0, 0, 0), QColor(10, 20, 30)), 159.13);
    EXPECT_DOUBLE_EQ(Colors::colorDistance(QColor(10, 20, 30), QColor(0, 0, 0)), 159.13);
    EXPECT_DOUBLE_EQ(Colors::colorDistance(QColor(), QColor(0, 0, 0)), 0.0);
}

TEST(NamedColors, SwatchIcons)
{
    const QImage swatch = Colors::colorSwatchIcon(Qt::black, Qt::red, 12).pixmap(12, 12).toImage();
    EXPECT_EQ(swatch.pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(swatch.pixelColor(0, 0).alpha(), 0);
    const QImage split
        = Colors::splitColorIcon(Qt::black, Qt::red, Qt::blue, 20).pixmap(20, 20).toImage();
    EXPECT_EQ(split.pixelColor(5, 10), QColor(Qt::red));
    EXPECT_EQ(split.pixelColor(14, 10), QColor(Qt::blue));
}
