/*
 * Checks the colour scale's bar, border and value labels by rendering small images and reading
 * pixels and label rectangles. labels() is filled by render and ordered by value, so begin() is
 * the lowest label and rbegin() the highest, which stands at the top of the image. Bar tests
 * switch the labels off to read plain colours. Tests that expect exact label rows use the fixture,
 * because those rows depend on the height of a text line.
 */
#include "view/ColorScaleImage.h"

#include "view/colormaps/ColorMap.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>
#include <vector>

using Tvl::View::ColorMap;
using Tvl::View::ColorScaleImage;

namespace {

// White at the lowest value, black at the highest.
ColorMap whiteToBlack()
{
    ColorMap map;
    // The map is emptied first, so that the two stops below are its only ones and the ramp between
    // them is even.
    map.reset();
    map.setColorStopAt(0.0, Qt::white);
    map.setColorStopAt(1.0, Qt::black);
    return map;
}

// The application's font at a size whose line height is 15 pixels, for the length of a test.
class ColorScaleImageLabelsTest : public ::testing::Test
{
protected:
    // Tries pixel sizes 6 to 29 and keeps the first whose line is 15 pixels high. The font is
    // saved before the search, because TearDown runs after a skip too and must put a valid font
    // back.
    void SetUp() override
    {
        m_saved = QGuiApplication::font();
        for (int pixels = 6; pixels < 30; ++pixels) {
            QFont font = m_saved;
            font.setPixelSize(pixels);
            if (QFontMetrics(font).height() == 15) {
                QGuiApplication::setFont(font);
                return;
            }
        }
        GTEST_SKIP() << "no font size with a 15-pixel line";
    }
    void TearDown() override { QGuiApplication::setFont(m_saved); }

    // The values come out in ascending order, the order of the label container, so tests can
    // compare them with a sorted list.
    std::vector<double> labelValues(const ColorScaleImage &scale) const
    {
        std::vector<double> values;
        for (const auto &label : scale.labels())
            values.push_back(label.first);
        return values;
    }

private:
    QFont m_saved;
};

} // namespace

TEST(ColorScaleImageTest, MapWithoutStopsGivesAWhiteImage)
{
    ColorMap empty;
    empty.reset();
    ColorScaleImage scale(0.0, 10.0, 1, false, 0.0, &empty);
    const QImage image = scale.render(30, 80);
    ASSERT_EQ(image.size(), QSize(30, 80));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    for (const QPoint p : { QPoint(0, 0), QPoint(15, 40), QPoint(29, 79) })
        EXPECT_EQ(QColor(image.pixel(p)), QColor(Qt::white));
    EXPECT_TRUE(scale.labels().empty());
}

TEST(ColorScaleImageTest, BarRunsFromTheHighestValueAtTheTop)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(0.0, 10.0, 1, false, 0.0, &map);
    scale.setShowLabels(false);
    const QImage image = scale.render(20, 101);
    // With the labels off there is no border either: the outermost rows carry the pure end colours
    // and the bar reaches both side edges.
    EXPECT_EQ(QColor(image.pixel(10, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(10, 100)), QColor(Qt::white));
    // Row 50 takes entry 100 · 50 / 100 = 50 of 101, the middle of the map.
    EXPECT_NEAR(QColor(image.pixel(3, 50)).red(), 127.5, 1.0);
    EXPECT_EQ(image.pixel(0, 50), image.pixel(19, 50));
    EXPECT_TRUE(scale.labels().empty());
}

TEST(ColorScaleImageTest, GreyedBarIsMixedWithGrey)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(0.0, 10.0, 1, true, 0.0, &map);
    scale.setShowLabels(false);
    const QImage image = scale.render(20, 50);
    // Each channel ends halfway to 128: black gives (0 + 128) / 2 = 64, and white gives 191.5,
    // which is cut to 191.
    EXPECT_EQ(QColor(image.pixel(10, 0)), QColor(64, 64, 64));
    EXPECT_EQ(QColor(image.pixel(10, 49)), QColor(191, 191, 191));
}

TEST(ColorScaleImageTest, OnePixelHighBarTakesTheUnderflowColour)
{
    ColorMap map = whiteToBlack();
    // Green does not occur between white and black, so it can only come from the underflow colour.
    // A single row has no distance between top and bottom over which values could be spread.
    map.setUnderflowColor(Qt::green);
    ColorScaleImage scale(0.0, 10.0, 1, false, 0.0, &map);
    scale.setShowLabels(false);
    const QImage image = scale.render(5, 1);
    EXPECT_EQ(QColor(image.pixel(2, 0)), QColor(Qt::green));
}

TEST(ColorScaleImageTest, BorderIsDarkGrey)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(0.0, 10.0, 1, false, 0.0, &map);
    const QImage image = scale.render(40, 300);
    // Columns 1 and 38 lie equally far from the two edges of the 40-pixel image.
    EXPECT_EQ(QColor(image.pixel(1, 150)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(image.pixel(38, 150)), QColor(128, 128, 128));
}

TEST(ColorScaleImageTest, AutomaticWidthFromTheWiderBound)
{
    const ColorMap map = whiteToBlack();
    const ColorScaleImage scale(-1234.5, 7.0, 2, false, 0.0, &map);
    const QFontMetrics metrics(QGuiApplication::font());
    // With two decimals the bounds read "-1234.50" and "7.00", and the wider text counts, not the
    // larger value. The product is cut to whole pixels: a text of 61 pixels gives 91.
    const int expected = static_cast<int>(1.5 * metrics.horizontalAdvance("-1234.50"));
    EXPECT_EQ(scale.automaticWidth(), expected);
    ColorScaleImage drawn(-1234.5, 7.0, 2, false, 0.0, &map);
    // A width of 0 asks render for the automatic width.
    EXPECT_EQ(drawn.render(0, 50).width(), expected);
}

TEST_F(ColorScaleImageLabelsTest, AutomaticLabelsSpreadOverTheHeight)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(-20.0, 0.0, 1, false, 0.0, &map);
    scale.render(60, 200);
    // n = 200 / 30 + 2 = 8, step = 185 / 8: nine labels.
    ASSERT_EQ(scale.labels().size(), 9u);
    // The end labels carry the bounds themselves, not the value at their centre, which for the top
    // one would be 0 - 20 · 7 / 200 = -0.7.
    EXPECT_EQ(scale.labels().rbegin()->first, 0.0);
    EXPECT_EQ(scale.labels().rbegin()->second, QRect(0, 0, 60, 15));
    EXPECT_EQ(scale.labels().begin()->first, -20.0);
    EXPECT_EQ(scale.labels().begin()->second, QRect(0, 185, 60, 15));
    // The second label: top 23, centre (23 + 37) / 2 = 30, value 0 - 20 · 30 / 200.
    const auto second = std::next(scale.labels().rbegin());
    EXPECT_DOUBLE_EQ(second->first, -3.0);
    EXPECT_EQ(second->second.top(), 23);
}

TEST_F(ColorScaleImageLabelsTest, FixedIntervalDoublesUntilLabelsFit)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage roomy(0.0, 10.0, 0, false, 1.0, &map);
    roomy.render(40, 200);
    // 20 pixels an interval; the label of 1 overlaps the bottom one and goes.
    EXPECT_EQ(labelValues(roomy), (std::vector<double> { 0, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    // A fixed label starts at the row of its value: 200 · (10 - 4) / 10 = 120.
    EXPECT_EQ(roomy.labels().at(4).top(), 120);

    ColorScaleImage tight(0.0, 10.0, 0, false, 1.0, &map);
    tight.render(40, 100);
    // 10 pixels an interval is below the line: 2 gives 20 pixels; the label of 2 goes.
    EXPECT_EQ(labelValues(tight), (std::vector<double> { 0, 4, 6, 8, 10 }));
    // The same rule at half the height: 100 · (10 - 4) / 10 = 60. The label of 2 would cover rows
    // 80 to 94 and run into the bottom label, which starts at 85.
    EXPECT_EQ(tight.labels().at(4).top(), 60);
}

TEST_F(ColorScaleImageLabelsTest, TwoLabelsAlwaysStay)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(0.0, 10.0, 1, false, 6.0, &map);
    // Two lines of 15 pixels overlap in 20, yet both bounds keep their label. The interval of 6
    // spans only 12 pixels and doubles to 12, which is beyond the range of 10, so nothing comes
    // between them.
    scale.render(40, 20);
    EXPECT_EQ(labelValues(scale), (std::vector<double> { 0, 10 }));
}

TEST_F(ColorScaleImageLabelsTest, FixedLabelsAreRoundedToTheDecimals)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(0.0, 1.0, 1, false, 0.25, &map);
    scale.render(40, 400);
    // 1, 0.75 → 0.8, 0.5, 0.25 → 0.3 (half away from zero), then the bottom 0.
    EXPECT_EQ(labelValues(scale), (std::vector<double> { 0, 0.3, 0.5, 0.8, 1 }));
}

TEST_F(ColorScaleImageLabelsTest, EqualBoundsLabelBothEndsAlike)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(5.0, 5.0, 2, false, 0.0, &map);
    scale.render(60, 200);
    ASSERT_GE(scale.labels().size(), 2u);
    EXPECT_EQ(scale.labels().begin()->first, 5.0);
    // The upper bound is moved up by 0.001. Labels are keyed by value, so equal bounds would
    // otherwise share one entry; with two decimals both still read 5.00.
    EXPECT_NEAR(scale.labels().rbegin()->first, 5.001, 1e-12);
    EXPECT_EQ(QString::number(scale.labels().rbegin()->first, 'f', 2), "5.00");
}

TEST_F(ColorScaleImageLabelsTest, LabelsContrastWithTheBar)
{
    const ColorMap map = whiteToBlack();
    ColorScaleImage scale(0.0, 10.0, 0, false, 0.0, &map);
    const QImage image = scale.render(60, 200);
    // Saves the image for viewing only when the variable names a folder; the checks below do not
    // depend on it.
    if (qEnvironmentVariableIsSet("TVL_SAVE_IMAGES"))
        image.save(QString::fromLocal8Bit(qgetenv("TVL_SAVE_IMAGES")) + "/colorscale.png");
    // White text on the black top, black text on the white bottom.
    // Text pixels are those far from the bar's grey there (antialiased edges included).
    auto countPixels = [&image](const QRect &rect, int lowRed, int highRed) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Four columns are left out at each side to keep the border from being counted as
            // text.
            for (int x = rect.left() + 4; x <= rect.right() - 4; ++x) {
                const int red = QColor(image.pixel(x, y)).red();
                count += red >= lowRed && red <= highRed;
            }
        }
        return count;
    };
    // Rows 3 to 12 lie inside the top label's line, rows 187 to 196 inside the bottom one's, which
    // starts at 185. The bar itself is almost black or almost white there and falls outside the
    // counted range.
    EXPECT_GT(countPixels(QRect(0, 3, 60, 10), 200, 255), 5);
    EXPECT_GT(countPixels(QRect(0, 187, 60, 10), 0, 80), 5);
}
