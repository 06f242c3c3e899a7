#include "widgets/slider/QSpanSlider.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::Widgets::QSpanSlider;

namespace {

class QSpanSliderTest : public testing::Test
{
protected:
    QSpanSliderTest()
    {
        slider.setRange(0, 100);
        slider.resize(400, 30);
    }

    // The pixel of a value along the groove, as the style places a handle.
    QPoint handleCentre(int value)
    {
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = Qt::Horizontal;
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = value;
        option.sliderValue = value;
        return slider.style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
            .center();
    }

    QSpanSlider slider;
};

} // namespace

TEST_F(QSpanSliderTest, SetSpanOrdersAndClamps)
{
    slider.setSpan(80, 20);
    EXPECT_EQ(slider.lowerValue(), 20);
    EXPECT_EQ(slider.upperValue(), 80);
    QSignalSpy span(&slider, &QSpanSlider::spanChanged);
    slider.setSpan(80, 20);
    EXPECT_EQ(span.count(), 0);
    slider.setSpan(-5, 500);
    EXPECT_EQ(slider.lowerValue(), 0);
    EXPECT_EQ(slider.upperValue(), 100);
    EXPECT_EQ(span.count(), 1);
}

TEST_F(QSpanSliderTest, ShrinkingTheRangeClipsTheSpan)
{
    slider.setSpan(20, 80);
    QSignalSpy lower(&slider, &QSpanSlider::lowerValueChanged);
    QSignalSpy upper(&slider, &QSpanSlider::upperValueChanged);
    QSignalSpy span(&slider, &QSpanSlider::spanChanged);
    slider.setRange(30, 50);
    EXPECT_EQ(slider.lowerValue(), 30);
    EXPECT_EQ(slider.upperValue(), 50);
    EXPECT_EQ(lower.count(), 1);
    EXPECT_EQ(upper.count(), 1);
    ASSERT_EQ(span.count(), 1);
    EXPECT_EQ(span.at(0).at(0).toInt(), 30);
    EXPECT_EQ(span.at(0).at(1).toInt(), 50);
}

TEST_F(QSpanSliderTest, KeysMoveTheHandles)
{
    slider.setSpan(20, 80);
    slider.setSingleStep(5);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.lowerValue(), 25);
    QTest::keyClick(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.upperValue(), 85);
    QTest::keyClick(&slider, Qt::Key_Home);
    QTest::keyClick(&slider, Qt::Key_End);
    EXPECT_EQ(slider.lowerValue(), 0);
    EXPECT_EQ(slider.upperValue(), 100);
}

TEST_F(QSpanSliderTest, NoOverlappingStopsOneBelow)
{
    slider.setHandleMovementMode(QSpanSlider::NoOverlapping);
    slider.setSpan(48, 50);
    slider.setSingleStep(5);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.lowerValue(), 49);
    EXPECT_EQ(slider.upperValue(), 50);
}

TEST_F(QSpanSliderTest, FreeDragPastTheUpperHandleSwapsRoles)
{
    slider.setSpan(20, 60);
    slider.show();
    QSignalSpy upperMoved(&slider, &QSpanSlider::upperPositionChanged);
    int pressed = 0;
    QObject::connect(&slider, &QSpanSlider::sliderPressed, [&] { ++pressed; });
    const QPoint start = handleCentre(20);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(pressed, 1) << start.x();
    for (const int value : { 40, 80 }) {
        // Offscreen, QTest's moves do not reach the widget: send them with the button held.
        QMouseEvent move(
            QEvent::MouseMove, handleCentre(value), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &move);
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, handleCentre(80));
    EXPECT_GT(upperMoved.count(), 0);
    EXPECT_EQ(slider.lowerValue(), 60);
    EXPECT_NEAR(slider.upperValue(), 80, 1);
}

TEST_F(QSpanSliderTest, KeysPastTheOtherHandleSwapRoles)
{
    // The crossing handle takes the upper role, the other keeps its value as the lower one.
    slider.setSpan(50, 52);
    slider.setSingleStep(5);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.lowerValue(), 52);
    EXPECT_EQ(slider.upperValue(), 55);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_EQ(slider.lowerValue(), 52);
    EXPECT_EQ(slider.upperValue(), 60);
}

TEST_F(QSpanSliderTest, CoincidingHandlesFollowTheDragDirection)
{
    slider.show();
    for (const int target : { 30, 70 }) {
        slider.setSpan(50, 50);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, handleCentre(50));
        QMouseEvent move(
            QEvent::MouseMove, handleCentre(target), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slider, &move);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, handleCentre(target));
        EXPECT_NEAR(target < 50 ? slider.lowerValue() : slider.upperValue(), target, 1) << target;
        EXPECT_EQ(target < 50 ? slider.upperValue() : slider.lowerValue(), 50) << target;
    }
}

TEST_F(QSpanSliderTest, PressOnAnEmptyRangeIsIgnored)
{
    slider.setRange(10, 10);
    slider.show();
    int pressed = 0;
    QObject::connect(&slider, &QSpanSlider::sliderPressed, [&] { ++pressed; });
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(5, 15));
    EXPECT_EQ(pressed, 0);
}

TEST_F(QSpanSliderTest, Screenshot)
{
    slider.setSpan(25, 70);
    slider.show();
    const QImage image = slider.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString out = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!out.isEmpty())
        image.save(out + "/spanslider.png");
}
