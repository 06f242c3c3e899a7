/*
 * Exercises the filter setup dialog and the filter tool bar through their real widgets, using
 * clicks, key presses and signal spies. Most cases start from one two-group collection, so indices
 * and filter types in the checks refer back to it. The dialog tests follow an edit from the button
 * or line edit to the group data, the modified state, the delayed preview signal and the save
 * signal. The preview tests depend on real elapsed time and need a running event loop, which
 * QTest::qWait and QSignalSpy::wait provide.
 */
#include "Screenshot.h"

#include "filter/FilterFactory.h"
#include "filter/FilterGroupCollection.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "filterwidgets/setup/FilterTypeOrder.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::Filter;

namespace {

// Index 0 is "Coarse" with types 12 and 17 in that order, index 1 is "Empty" with no filters. The
// tests address groups by these indices and expect 17 as the last type, so a change here changes
// their expected values.
FilterGroupCollection twoGroups()
{
    FilterGroupCollection groups;
    FilterGroup coarse(QStringLiteral("Coarse"), QStringLiteral("me"));
    coarse.filters.push_back(createFilter(12));
    coarse.filters.push_back(createFilter(17));
    groups.groups.push_back(coarse);
    groups.groups.push_back(FilterGroup(QStringLiteral("Empty"), QStringLiteral("me")));
    return groups;
}

} // namespace

TEST(FilterTypeOrder, StartsWithTheCommonOnesAndNeverOffers15Or16)
{
    const std::vector<int> types = offeredFilterTypes();
    // ASSERT ends the test when there are fewer than three entries, because the next lines index 0
    // to 2 directly.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types[0], 13);
    EXPECT_EQ(types[1], 12);
    EXPECT_EQ(types[2], 11);
    EXPECT_EQ(std::count(types.begin(), types.end(), 15), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), 16), 0);
    for (int id : types)
        EXPECT_FALSE(filterTypeName(id).isEmpty()) << id;
}

TEST(WidgetFilterSetup, TypeComboAndAddingToAnEmptyGroup)
{
    WidgetFilterSetup setup(twoGroups());
    EXPECT_EQ(setup.typeCombo()->itemData(0).toInt(), 13);
    EXPECT_EQ(setup.typeCombo()->itemData(1).toInt(), 12);
    EXPECT_EQ(setup.typeCombo()->itemData(2).toInt(), 11);
    EXPECT_EQ(setup.typeCombo()->findData(15), -1);
    EXPECT_EQ(setup.typeCombo()->findData(16), -1);
    EXPECT_FALSE(setup.isModified());
    EXPECT_FALSE(setup.buttonBox()->button(QDialogButtonBox::Save)->isEnabled());
    setup.resize(420, 640);
    // Taken before any edit, so the picture shows the first group with Save still disabled.
    saveScreenshot(&setup, QStringLiteral("WidgetFilterSetup"));

    setup.groupCombo()->setCurrentIndex(1);
    ASSERT_EQ(setup.currentGroup()->description, "Empty");
    EXPECT_EQ(setup.filterList()->count(), 0);
    // The empty group has no last filter to copy. The expected type is then 12, not 13, although
    // 13 is the first entry in the combo.
    setup.addFilterButton()->click();
    ASSERT_EQ(setup.currentGroup()->filters.size(), 1u);
    EXPECT_EQ(setup.currentGroup()->filters[0]->getTypeId(), 12);
    EXPECT_TRUE(setup.isModified());
    EXPECT_TRUE(setup.buttonBox()->button(QDialogButtonBox::Save)->isEnabled());

    // On a group with filters, a copy of the last one, whatever is selected.
    setup.groupCombo()->setCurrentIndex(0);
    // Row 0 is type 12 and the last row is type 17, so a new filter of type 17 shows that the
    // selected row was not the source.
    setup.filterList()->setCurrentRow(0);
    setup.addFilterButton()->click();
    ASSERT_EQ(setup.currentGroup()->filters.size(), 3u);
    EXPECT_EQ(setup.currentGroup()->filters[2]->getTypeId(), 17);
    // The new filter becomes the selected row. As row 2 is the last of three, it cannot move
    // further down.
    EXPECT_EQ(setup.filterList()->currentRow(), 2);
    EXPECT_FALSE(setup.moveDownButton()->isEnabled());
    setup.moveUpButton()->click();
    EXPECT_EQ(setup.currentGroup()->filters[1]->getTypeId(), 17);
}

TEST(WidgetFilterSetup, TwoChangesHalfASecondApartGiveOneRefresh)
{
    WidgetFilterSetup setup(twoGroups());
    setup.SetFilterPreview(true);
    EXPECT_TRUE(setup.isPreviewOn());
    QSignalSpy spy(&setup, &WidgetFilterSetup::OnFilterPreviewChanged);
    QElapsedTimer clock;
    clock.start();
    // QLineEdit::setText emits textChanged but not textEdited, while the key clicks emit both.
    setup.creatorEdit()->setText("a");
    QTest::keyClick(setup.creatorEdit(), Qt::Key_B);
    QTest::qWait(500);
    QTest::keyClick(setup.creatorEdit(), Qt::Key_C);
    const qint64 second = clock.elapsed();
    // By the end of this wait about 1100 ms have passed since the first changes but only 600 ms
    // since the last one, so silence here shows that the later key restarted the delay.
    QTest::qWait(600);
    EXPECT_EQ(spy.count(), 0); // 600 ms after the second change
    // wait() returns as soon as the signal arrives, so the clock read on the next line is close to
    // the moment of the refresh.
    ASSERT_TRUE(spy.wait(1000));
    const qint64 fired = clock.elapsed();
    // The clock reads the second change a little after the timer restarted.
    EXPECT_GE(fired - second, WidgetFilterSetup::PreviewDelayMs - 10);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<WidgetFilterSetup::ePreviewChange>(),
        WidgetFilterSetup::PreviewRefresh);
    // A second refresh left over from the earlier changes would show up in this extra time.
    QTest::qWait(900);
    EXPECT_EQ(spy.count(), 1);
}

TEST(WidgetFilterSetup, PausedChangesGiveOneRefreshOnRelease)
{
    WidgetFilterSetup setup(twoGroups());
    setup.SetFilterPreview(true);
    QSignalSpy spy(&setup, &WidgetFilterSetup::OnFilterPreviewChanged);
    setup.pauseButton()->click(); // pressed in
    for (const char *key : { "x", "y", "z" })
        QTest::keyClicks(setup.creatorEdit(), QString::fromLatin1(key));
    // The pause has to hold the refresh back even after the typing has been idle for 900 ms.
    QTest::qWait(900);
    EXPECT_EQ(spy.count(), 0);
    setup.pauseButton()->click(); // released
    // There is no wait before this check, so the held refresh must be emitted during the click
    // that releases the button.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<WidgetFilterSetup::ePreviewChange>(),
        WidgetFilterSetup::PreviewRefresh);
    setup.pauseButton()->click();
    setup.pauseButton()->click(); // nothing pending
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(setup.pauseButton()->toolTip(), "Pause the live preview");
}

TEST(WidgetFilterSetup, SaveEmitsTheEditedCollection)
{
    WidgetFilterSetup setup(twoGroups());
    QSignalSpy saved(&setup, &WidgetFilterSetup::OnFilterSaved);
    QSignalSpy selected(&setup, &WidgetFilterSetup::OnFilterGroupSelected);
    // No row is selected first. The check below only needs "Coarse" to go from two filters to one,
    // not a particular one to be removed.
    setup.removeFilterButton()->click();
    setup.buttonBox()->button(QDialogButtonBox::Save)->click();
    ASSERT_EQ(saved.count(), 1);
    EXPECT_FALSE(setup.isModified());
    EXPECT_EQ(setup.getFilterGroups().groups[0].filters.size(), 1u);
    // The group signal may come more than once, so only its last value is compared.
    ASSERT_GE(selected.count(), 1);
    EXPECT_EQ(selected.last().at(0).toString(), "Coarse");
}

TEST(FilterToolBar, KeepsTheIndexAndSelectsSilently)
{
    FilterToolBar bar;
    EXPECT_EQ(bar.objectName(), "FilterToolBar");
    EXPECT_EQ(bar.windowTitle(), "Filtering");
    FilterGroupCollection groups = twoGroups();
    // Gives the bar a group at index 2, which no longer exists once the first group is erased
    // below.
    groups.groups.push_back(FilterGroup(QStringLiteral("Third"), QString()));
    bar.setFilterGroups(groups);
    QSignalSpy spy(&bar, &FilterToolBar::OnChangedFilterGroup);
    bar.SelectFilterGroup("Third");
    EXPECT_EQ(bar.currentGroupName(), "Third");
    EXPECT_EQ(spy.count(), 0);
    // An unknown name leaves the current selection as it was.
    bar.SelectFilterGroup("Nowhere");
    EXPECT_EQ(bar.currentGroupName(), "Third");
    EXPECT_EQ(bar.combo()->toolTip(), "Active Filter Group:Third");
    // Leaves "Empty" at 0 and "Third" at 1. The bar is expected to fall back to index 0 rather
    // than look for "Third" by name.
    groups.groups.erase(groups.groups.begin());
    bar.setFilterGroups(groups); // index 2 is gone: the first
    EXPECT_EQ(bar.currentGroupName(), "Empty");
    // Changing the combo directly does emit. The total of one also shows that the second
    // setFilterGroups call was silent.
    bar.combo()->setCurrentIndex(1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "Third");
}
