#include "widgets/QProgressBarEx.h"

#include <QPushButton>

#include <gtest/gtest.h>

using Tvl::Widgets::QProgressBarEx;

TEST(QProgressBarEx, LabelShowsCaptionAndRawValue)
{
    QProgressBarEx bar;
    EXPECT_EQ(bar.labelText(), "0%");
    bar.setText("Loading");
    bar.setValue(42);
    EXPECT_EQ(bar.labelText(), "Loading (42%)");
    bar.setText(QString());
    EXPECT_EQ(bar.labelText(), "42%");
    bar.setRange(0, 1000);
    bar.setValue(500);
    EXPECT_EQ(bar.labelText(), "500%");
    EXPECT_EQ(bar.text(), "");
}

TEST(QProgressBarEx, SlotsDriveBarAndLabel)
{
    QProgressBarEx bar;
    ASSERT_TRUE(QMetaObject::invokeMethod(&bar, "setRange", Q_ARG(int, 0), Q_ARG(int, 100)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&bar, "setValue", Q_ARG(int, 40)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&bar, "setText", Q_ARG(QString, "Exporting")));
    ASSERT_TRUE(QMetaObject::invokeMethod(&bar, "showCancelButton", Q_ARG(bool, false)));
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 40);
    EXPECT_EQ(bar.text(), "Exporting");
    EXPECT_EQ(bar.labelText(), "Exporting (40%)");
    EXPECT_FALSE(bar.isCancelButtonVisible());
}

TEST(QProgressBarEx, CancelButtonEmitsCanceledOnly)
{
    QProgressBarEx bar;
    bar.setValue(30);
    bar.setText("Busy");
    int canceled = 0;
    QObject::connect(&bar, &QProgressBarEx::canceled, [&] { ++canceled; });
    auto *button = bar.findChild<QPushButton *>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Cancel");
    button->click();
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(bar.value(), 30);
    EXPECT_EQ(bar.text(), "Busy");
}

TEST(QProgressBarEx, CancelButtonVisibility)
{
    QProgressBarEx without(nullptr, false);
    EXPECT_FALSE(without.isCancelButtonVisible());
    without.showCancelButton(true);
    EXPECT_TRUE(without.isCancelButtonVisible());
    QProgressBarEx with;
    EXPECT_TRUE(with.isCancelButtonVisible());
}
