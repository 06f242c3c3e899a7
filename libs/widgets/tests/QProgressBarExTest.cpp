#include "widgets/QProgressBarEx.h"

#include <QPushButton>

#include <gtest/gtest.h>

using Tvl::Widgets::QProgressBarEx;

TEST(QProgressBarEx, SlotsDriveBarAndLabel)
{
    QProgressBarEx bar;
    ASSERT_TRUE(QMetaObject::invokeMethod(&bar, "setRange", Q_ARG(int, 0), Q_ARG(int, 100)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&bar, "setValue", Q_ARG(int, 40)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&bar, "setText", Q_ARG(QString, "Exporting")));
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 40);
    EXPECT_EQ(bar.text(), "Exporting");
}

TEST(QProgressBarEx, CancelButtonEmitsCanceled)
{
    QProgressBarEx bar;
    int canceled = 0;
    QObject::connect(&bar, SIGNAL(canceled()), &bar, SLOT(hide()));
    QObject::connect(&bar, &QProgressBarEx::canceled, [&] { ++canceled; });
    auto *button = bar.findChild<QPushButton *>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Cancel");
    button->click();
    EXPECT_EQ(canceled, 1);
}

TEST(QProgressBarEx, CancelButtonVisibility)
{
    QProgressBarEx bar;
    EXPECT_TRUE(bar.isCancelButtonVisible());
    bar.setCancelButtonVisible(false);
    EXPECT_FALSE(bar.isCancelButtonVisible());
    bar.setCancelButtonVisible(true);
    EXPECT_TRUE(bar.isCancelButtonVisible());
}
