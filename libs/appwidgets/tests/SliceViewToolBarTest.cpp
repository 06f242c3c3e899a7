/*
 * Drives the slice view's tool bar through its actions and its selection button, once with an
 * empty name suffix and once with "Sbe". The selection mode is a number that follows the checked
 * action: 1 lasso, 2 polygon, 3 rectangle. Setting the mode from code stays silent, while a click
 * on the button is signalled.
 */
#include "appwidgets/SliceViewToolBar.h"

#include "widgets/buttons/ToggleToolButton.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::AppWidgets::SliceViewToolBar;

TEST(SliceViewToolBar, NamesOrderAndStartStates)
{
    SliceViewToolBar bar(QString {});
    EXPECT_EQ(bar.zoomAllAction()->objectName(), "actionZoomAllslice");
    EXPECT_EQ(bar.clipSelectedAction()->objectName(), "actionClipSelected");
    EXPECT_EQ(bar.lassoAction()->toolTip(), "Select by Lasso");
    EXPECT_EQ(bar.undoAction()->text(), "Undo Edit (Slice)");
    EXPECT_TRUE(bar.isClipMode());
    EXPECT_TRUE(bar.showRejectedAction()->isChecked());
    EXPECT_FALSE(bar.clipSelectedAction()->isChecked());
    // Rectangle is current after construction, until the owner sets the mode.
    EXPECT_EQ(bar.selectionMode(), 3);
    EXPECT_TRUE(bar.rectangleAction()->isChecked());
    // The order of actions() is the order on screen, and the selection button appears there only
    // through the action that wraps it, hence widgetForAction().
    const QList<QAction *> actions = bar.actions();
    ASSERT_EQ(actions.size(), 6); // the selection button's widget action, then the five
    EXPECT_EQ(actions[0], bar.zoomAllAction());
    EXPECT_EQ(bar.widgetForAction(actions[1]), bar.selectionButton());
    EXPECT_EQ(actions[2], bar.clipModeAction());
    EXPECT_EQ(actions[5], bar.clipSelectedAction());
}

TEST(SliceViewToolBar, SingleBeamSuffix)
{
    SliceViewToolBar bar(QStringLiteral("Sbe"));
    // With this suffix there is no clip-selected action, which leaves five entries; callers must
    // expect null here.
    EXPECT_EQ(bar.clipSelectedAction(), nullptr);
    EXPECT_EQ(bar.zoomAllAction()->objectName(), "actionZoomAllsliceSbe");
    EXPECT_EQ(bar.rectangleAction()->objectName(), "actionSelectRectangleSliceSbe");
    EXPECT_EQ(bar.actions().size(), 5);
}

TEST(SliceViewToolBar, SetSelectionModeEmitsNothing)
{
    SliceViewToolBar bar(QString {});
    QSignalSpy spy(&bar, &SliceViewToolBar::selectionModeChanged);
    bar.setSelectionMode(2);
    EXPECT_EQ(bar.selectionMode(), 2);
    EXPECT_TRUE(bar.polygonAction()->isChecked());
    EXPECT_FALSE(bar.rectangleAction()->isChecked());
    // 5 is refused and the mode stays at 2. The spy covers both calls, so neither the accepted nor
    // the refused one may emit.
    bar.setSelectionMode(5);
    EXPECT_EQ(bar.selectionMode(), 2);
    EXPECT_EQ(spy.count(), 0);
}

TEST(SliceViewToolBar, ClickAfterRectangleGivesLasso)
{
    SliceViewToolBar bar(QString {});
    // Shown first so that the button is laid out before the simulated click.
    bar.show();
    QSignalSpy spy(&bar, &SliceViewToolBar::selectionModeChanged);
    QTest::mouseClick(bar.selectionButton(), Qt::LeftButton);
    // One click may emit more than once, but each emission must already carry the new mode 1.
    ASSERT_GE(spy.count(), 1);
    for (const auto &args : spy)
        EXPECT_EQ(args.at(0).toInt(), 1);
    EXPECT_EQ(bar.selectionMode(), 1);
    EXPECT_TRUE(bar.lassoAction()->isChecked());
}

TEST(SliceViewToolBar, ClipModeImageFollowsItsState)
{
    SliceViewToolBar bar(QString {});
    const QImage close = QIcon(":/Resources/dialog-close.png").pixmap(24).toImage();
    const QImage apply = QIcon(":/Resources/dialog-apply.png").pixmap(24).toImage();
    // Missing resources would give two null images that compare equal, so this makes the icon
    // comparisons below meaningful.
    ASSERT_FALSE(close.isNull());
    EXPECT_NE(close, apply);
    EXPECT_EQ(bar.clipModeAction()->icon().pixmap(24).toImage(), close);
    // Triggering switches clip mode off, and the icon must change from the close image to the
    // apply image with it.
    bar.clipModeAction()->trigger();
    EXPECT_FALSE(bar.isClipMode());
    EXPECT_EQ(bar.clipModeAction()->icon().pixmap(24).toImage(), apply);
}
