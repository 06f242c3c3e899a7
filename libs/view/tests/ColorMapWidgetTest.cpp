/*
 * Drives the colour map bar together with its popup: choosing a map by name, changing it in the
 * popup and passing an edited collection on to other bars in the same window. The fixture gives
 * each test its own temporary folder and a collection loaded from it. The popup's widgets can be
 * reached through popup() before it has been shown, which lets tests inspect the combo box without
 * a click.
 */
#include "Screenshots.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view/colorwidgets/ColorMapComboBox.h"
#include "view/colorwidgets/ColorMapWidget.h"
#include "view/colorwidgets/ColorPickerPopup.h"
#include "widgets/combos/QColorComboBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using Tvl::View::ColorMap;
using Tvl::View::ColorMapCollection;
using Tvl::View::ColorMapComboBox;
using Tvl::View::ColorMapWidget;
using Tvl::View::ColorPickerPopup;

namespace {

// dir is declared before seeded, so the folder is created first and removed last.
class ColorMapWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override { seeded.loadFolder(dir.path(), true); }
    ColorMapComboBox *popupCombo(ColorMapWidget &bar) { return bar.popup()->findChild<ColorMapComboBox *>(); }

    QTemporaryDir dir;
    ColorMapCollection seeded;
};

QImage painted(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w.render(&image);
    return image;
}

} // namespace

TEST_F(ColorMapWidgetTest, WithoutACollectionShowsDefault)
{
    ColorMapWidget bar;
    EXPECT_EQ(bar.colorMap().name(), "Default");
    EXPECT_EQ(bar.caption(), "Default");
    EXPECT_EQ(popupCombo(bar)->count(), 0);
    // With no collection the name cannot be found and the Default map stays, but the end colours
    // and the inversion are still applied to it.
    bar.setColorMapByName("Polar", Qt::green, Qt::yellow, true);
    EXPECT_EQ(bar.colorMap().name(), "Default");
    EXPECT_EQ(bar.colorMap().underflowColor(), QColor(Qt::green));
    EXPECT_EQ(bar.colorMap().overflowColor(), QColor(Qt::yellow));
    EXPECT_TRUE(bar.colorMap().isInverted());
}

TEST_F(ColorMapWidgetTest, InvertedNameAndEndColours)
{
    ColorMapWidget bar;
    bar.setColorMapCollection(seeded);
    bar.setColorMapByName("Polar", Qt::green, Qt::yellow, true);
    EXPECT_EQ(bar.caption(), "Polar[Inv.]");
    EXPECT_EQ(bar.colorMap().stops.size(), 7u);
    bar.resize(300, 24);
    bar.show();
    const QImage image = painted(bar);
    // Inverting the map leaves the end colours in place: the left end still shows green, the
    // underflow colour.
    EXPECT_EQ(image.pixelColor(10, 12), QColor(Qt::green));
    // The outline's cosmetic pen is antialiased over the edge pixels.
    EXPECT_LT(qGray(image.pixel(0, 12)), 140);
    saveScreenshot(bar, "ColorMapWidget");
}

TEST_F(ColorMapWidgetTest, PopupChangesApplyAtOnce)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new ColorMapWidget(&window);
    auto *other = new ColorMapWidget(&window);
    layout->addWidget(bar);
    layout->addWidget(other);
    bar->setColorMapCollection(seeded);
    bar->setColorMapByName("Geo", Qt::blue, Qt::red, false);
    window.resize(500, 80);
    window.show();

    // The button is disabled while the popup is open and comes back after it closes.
    bar->findChild<QToolButton *>()->click();
    EXPECT_TRUE(bar->isPopupShown());
    EXPECT_FALSE(bar->findChild<QToolButton *>()->isEnabled());
    ColorPickerPopup *popup = bar->popup();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->width(), bar->width());
    EXPECT_EQ(popup->currentName(), "Geo");
    saveScreenshot(*popup, "ColorPickerPopup");

    // The item data holds the map name, so findData locates the entry whatever its position in the
    // list.
    popupCombo(*bar)->setCurrentIndex(popupCombo(*bar)->findData("Thermal"));
    EXPECT_EQ(bar->colorMap().name(), "Thermal");
    popup->findChild<QCheckBox *>()->click();
    EXPECT_TRUE(bar->colorMap().isInverted());

    // Closing the popup does not undo anything: the last choice stays in the bar.
    popup->hide();
    EXPECT_FALSE(bar->isPopupShown());
    EXPECT_EQ(bar->colorMap().name(), "Thermal");
    // The wait runs the event loop for up to a second, so the button need not be enabled by the
    // time hide() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->findChild<QToolButton *>()->isEnabled(); }, 1000));
    // The other bar was never given a collection: an edit would hand it the reloaded one.
    EXPECT_EQ(popupCombo(*other)->count(), 0);
}

TEST_F(ColorMapWidgetTest, EditsReachEveryBarOfTheWindow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new ColorMapWidget(&window);
    auto *other = new ColorMapWidget(&window);
    layout->addWidget(bar);
    layout->addWidget(other);
    bar->setColorMapCollection(seeded);
    ColorMap added;
    added.setBuiltIn(104);
    // The file has to be in the folder before the signal goes out, because the bar finds the new
    // map by reloading that folder.
    ASSERT_TRUE(added.writeXml(dir.filePath("Added.xml")));
    // What the popup sends after an edit in the colour map editor.
    emit bar->popup()->changed("Added", true, Qt::blue, Qt::red, false);
    EXPECT_EQ(bar->colorMap().name(), "Added");
    // The 12 seeded maps and the added one make 13, although this bar was never given a collection
    // itself.
    EXPECT_EQ(popupCombo(*other)->count(), 13);
}

TEST_F(ColorMapWidgetTest, SizeHintFollowsTheButton)
{
    // The hint is five times as wide as it is high: a button 24 pixels high gives 120 by 24.
    ColorMapWidget bar;
    const int h = bar.findChild<QToolButton *>()->height();
    EXPECT_EQ(bar.sizeHint(), QSize(5 * h, h));
}
