#include "display/DisplayTypes.h"
#include "display/OXDockPanel.h"
#include "displaybase/OrvixWidgetBase.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Display;

TEST(DisplayFactory, NamesAndTitles)
{
    EXPECT_EQ(displayTypeName(1000), QString());
    EXPECT_EQ(displayTypeTitle(1000), QStringLiteral(" Display"));
    EXPECT_EQ(displayTypeName(111), QStringLiteral("???"));
    EXPECT_EQ(displayTypeTitle(105), QStringLiteral("Chart Display"));
    EXPECT_EQ(displayTypes().size(), 10);
    EXPECT_EQ(displayTypeNames().begin()->second, QStringLiteral("I/O Status"));
    EXPECT_TRUE(displayTypeIcon(111).isNull());
    EXPECT_FALSE(displayTypeIcon(101).isNull());
    EXPECT_EQ(createDisplayWidget(1000), nullptr);
    EXPECT_EQ(createDisplayWidget(1001), nullptr);
    for (int type : displayTypes()) {
        std::unique_ptr<OrvixWidgetBase> display(createDisplayWidget(type));
        ASSERT_NE(display, nullptr) << type;
        EXPECT_EQ(display->displayType(), type);
    }
}

TEST(DockPanel, NumberAndCaptions)
{
    OXDockPanel panel(105, QStringLiteral("Main"), 12, QVariantMap());
    EXPECT_EQ(panel.objectName(), QStringLiteral("Panel_12"));
    EXPECT_EQ(panelNumberOf(panel.objectName()), 12);
    EXPECT_EQ(panelNumberOf(QStringLiteral("Panel_x")), 0);
    EXPECT_EQ(panel.caption(), QStringLiteral("Main - Chart"));
    EXPECT_NE(panel.display(), nullptr);
    EXPECT_EQ(panel.deviceWidget(), nullptr);
    panel.setCaption(QStringLiteral("kept"));
    panel.setTitle(QStringLiteral("Main"));
    EXPECT_EQ(panel.caption(), QStringLiteral("kept"));
}

TEST(DockPanel, LockingFeatureBits)
{
    OXDockPanel panel(101, QStringLiteral("IO"), 1, QVariantMap());
    panel.setPanelFeatures(0x3F);
    panel.setLocked(true, false);
    EXPECT_EQ(panel.panelFeatures(), 0x08);
    panel.setPanelFeatures(0x00);
    panel.setLocked(false, true);
    EXPECT_EQ(panel.panelFeatures(), 0x37);
}

TEST(DockPanel, UpdateRateFallsBackToTheGlobalRate)
{
    OXDockPanel panel(101, QStringLiteral("IO"), 1, QVariantMap());
    panel.setDisplayUpdateRate(0, 2.0);
    EXPECT_EQ(panel.display()->updateInterval(), 500);
    panel.setDisplayUpdateRate(5, 2.0);
    EXPECT_EQ(panel.display()->updateInterval(), 200);
    EXPECT_EQ(panel.dockStateCode(), 2);
}

TEST(DockPanel, DevicePanelLeavesItsWidgetAlive)
{
    auto *device = new QLabel(QStringLiteral("GPS data"));
    {
        OXDockPanel panel(1000, QStringLiteral("GPS"), 10005, device, QVariantMap());
        EXPECT_EQ(panel.caption(), QStringLiteral("GPS - Device"));
        EXPECT_EQ(panel.deviceWidget(), device);
        EXPECT_EQ(panel.display(), nullptr);
        EXPECT_FALSE(panel.icon().isNull());
        EXPECT_TRUE(panel.windowState().isEmpty());
    }
    EXPECT_EQ(device->parent(), nullptr);
    delete device;
}
