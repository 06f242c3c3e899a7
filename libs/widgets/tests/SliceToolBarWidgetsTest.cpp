#include "widgets/bars/QColorLabel.h"
#include "widgets/bars/SliderToolBar.h"
#include "widgets/bars/TextBoxToolBar.h"
#include "widgets/colors/ContrastingPalette.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Tvl::Widgets;

TEST(SliderToolBar, SetRangeTakesMinimumOneAndEmitsNothing)
{
    const struct
    {
        int min, max, value, pageStep;
    } cases[] = { { 1, 10, 3, 2 }, { 5, 10, 3, 1 }, { 1, 1, 1, 0 } };
    for (const auto &c : cases) {
        SliderToolBar bar;
        QSignalSpy spy(&bar, &SliderToolBar::valueChanged);
        bar.setRange(c.min, c.max, c.value);
        EXPECT_EQ(bar.slider()->minimum(), 1);
        EXPECT_EQ(bar.slider()->maximum(), c.max);
        EXPECT_EQ(bar.slider()->pageStep(), c.pageStep) << c.min << " " << c.max;
        EXPECT_EQ(bar.slider()->singleStep(), 1);
        EXPECT_EQ(bar.slider()->value(), c.value);
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST(SliderToolBar, RelaysTheSliderAndFollowsTheOrientation)
{
    SliderToolBar bar;
    EXPECT_EQ(bar.objectName(), "SliceBoxSliderToolBar");
    EXPECT_EQ(bar.windowTitle(), "Slice box Slider");
    bar.setRange(1, 10, 3);
    QSignalSpy spy(&bar, &SliderToolBar::valueChanged);
    bar.slider()->setValue(7);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 7);
    bar.setOrientation(Qt::Vertical);
    EXPECT_EQ(bar.slider()->orientation(), Qt::Vertical);
    bar.setText("3/12 [2.0]");
    EXPECT_EQ(bar.text(), "3/12 [2.0]");
    EXPECT_TRUE(bar.findChild<QLineEdit *>()->isReadOnly());
}

TEST(TextBoxToolBar, NamesAndReadOnlyText)
{
    TextBoxToolBar bar;
    EXPECT_EQ(bar.objectName(), "TextBoxToolbar");
    EXPECT_EQ(bar.windowTitle(), "Text Box Toolbar");
    bar.setText("Points: 3");
    EXPECT_EQ(bar.text(), "Points: 3");
    EXPECT_TRUE(bar.findChild<QLineEdit *>()->isReadOnly());
}

TEST(QColorLabel, SwatchOfHeightLessFourWithBlackBorder)
{
    QColorLabel label;
    label.resize(100, 20);
    label.setColor(Qt::red);
    const QPixmap pixmap = label.swatchLabel()->pixmap(Qt::ReturnByValue);
    ASSERT_EQ(pixmap.width(), 16);
    ASSERT_EQ(pixmap.height(), 16);
    const QImage image = pixmap.toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    label.setSwatchVisible(false);
    EXPECT_FALSE(label.isSwatchVisible());
    label.setText("File 3");
    EXPECT_EQ(label.text(), "File 3");
}

namespace {

std::vector<QColor> hsv(std::initializer_list<std::array<int, 3>> values)
{
    std::vector<QColor> colors;
    for (const auto &v : values)
        colors.push_back(QColor::fromHsv(v[0], v[1], v[2]));
    return colors;
}

} // namespace

TEST(ContrastingPalette, BrightOnlyIsTheSixHues)
{
    const auto expected = hsv({ { 115, 255, 255 }, { 180, 255, 255 }, { 220, 255, 255 },
        { 60, 255, 255 }, { 280, 255, 255 }, { 35, 255, 255 } });
    for (const QColor &background : { QColor(Qt::black), QColor(Qt::white), QColor(192, 192, 192) })
        EXPECT_EQ(Tvl::Colors::contrastingPalette(background, true), expected);
}

TEST(ContrastingPalette, BlackDropsOnlyTheDarkBlue)
{
    const auto colors = Tvl::Colors::contrastingPalette(Qt::black, false);
    ASSERT_EQ(colors.size(), 50u);
    EXPECT_EQ(std::count(colors.begin(), colors.end(), QColor::fromHsv(220, 255, 160)), 0);
    // Candidate order: saturation 90, value 160, hue 115 first; the grey 90 after the values.
    EXPECT_EQ(colors[0], QColor::fromHsv(115, 90, 160));
    EXPECT_EQ(colors[12], QColor(90, 90, 90));
}

TEST(ContrastingPalette, WhiteDropsTenColours)
{
    const auto colors = Tvl::Colors::contrastingPalette(Qt::white, false);
    ASSERT_EQ(colors.size(), 41u);
    const auto dropped = hsv({ { 115, 90, 255 }, { 180, 90, 255 }, { 220, 90, 255 },
        { 60, 90, 255 }, { 280, 90, 255 }, { 35, 90, 255 }, { 180, 145, 255 }, { 60, 145, 255 },
        { 60, 200, 255 }, { 60, 255, 255 } });
    for (const QColor &color : dropped)
        EXPECT_EQ(std::count(colors.begin(), colors.end(), color), 0) << color.name().toStdString();
}
