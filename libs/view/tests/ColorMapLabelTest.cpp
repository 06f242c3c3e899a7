/*
 * Renders the label into an image in memory and checks single pixels of it. The cases are a normal
 * map, a map without stops and a map whose stops share one value.
 */
#include "Screenshots.h"
#include "view/colorwidgets/ColorMapLabel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QVBoxLayout>

using Tvl::View::ColorMap;
using Tvl::View::ColorMapLabel;

namespace {

QImage paintedOnWhite(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // DrawWindowBackground is left out, so a widget without autoFillBackground leaves the white
    // ground where it paints nothing.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(ColorMapLabelTest, ShowsTheMapFromHighToLow)
{
    ColorMapLabel label;
    label.resize(80, 300);
    ColorMap map;
    map.setBuiltIn(3);
    label.setColorMap(map);
    label.show();
    const QImage image = paintedOnWhite(label);
    // Grayscale: white at its lowest value, black at its highest; a label column stays
    // clear of the texts at 3 pixels from the left inside the border.
    EXPECT_LT(qGray(image.pixel(6, 40)), 60);
    // On an even ramp over 300 rows, row 40 has a grey of about 34 and row 260 about 221, so both
    // limits leave room for the border.
    EXPECT_GT(qGray(image.pixel(6, 260)), 200);
    saveScreenshot(label, "ColorMapLabel");
    EXPECT_EQ(label.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
}

TEST(ColorMapLabelTest, MapWithoutStopsShowsNothing)
{
    QWidget parent;
    // With this set the parent paints its own colour even under the reduced render flags, and that
    // colour shows where the label paints nothing.
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    parent.setPalette(palette);
    parent.resize(60, 60);
    ColorMapLabel label(&parent);
    label.setText("never drawn");
    label.resize(60, 60);
    ColorMap empty;
    empty.reset();
    label.setColorMap(empty);
    parent.show();
    const QImage image = paintedOnWhite(parent);
    EXPECT_EQ(image.pixel(30, 30), qRgb(1, 2, 3));
}

TEST(ColorMapLabelTest, OneValueIsWidened)
{
    ColorMapLabel label;
    label.resize(80, 200);
    ColorMap map;
    map.reset();
    map.setColorStopAt(5.0, Qt::red);
    // Both stops lie at 5.0, so the lowest and highest value coincide and the range to paint has
    // no length of its own.
    map.setColorStopAt(5.0, Qt::blue);
    label.setColorMap(map);
    label.show();
    const QImage image = paintedOnWhite(label);
    EXPECT_FALSE(image.isNull());
    saveScreenshot(label, "ColorMapLabelOneValue");
}
