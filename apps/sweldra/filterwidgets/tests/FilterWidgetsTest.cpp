/*
 * Sends filter settings through their editor pages and checks what comes back. The usual path is
 * to fill a filter, load it into the page the factory builds for its type id, store that page into
 * a second filter and compare the two variant maps. Equal maps mean the page keeps the settings;
 * checks on single values pin the places where a page replaces, clamps or truncates them. Controls
 * are looked up by object name or visible text, so renaming one in a page breaks the lookup here.
 * Qt widgets need a live QApplication before the test bodies run.
 */
#include "filter/FilterFactory.h"
#include "filter/filters/FilterAcceptAll.h"
#include "filter/filters/FilterClipBadPing.h"
#include "filter/filters/FilterClipHeight.h"
#include "filter/filters/FilterClipTime.h"
#include "filter/filters/FilterLonelyCells.h"
#include "filter/filters/FilterLowHitCount.h"
#include "filter/filters/FilterNearestNeighbor.h"
#include "filter/filters/FilterRestoreRejections.h"
#include "filter/filters/FilterShiftHeight.h"
#include "filter/filters/FilterStandardDeviation.h"
#include "filter/filters/FilterVoxelReducer.h"
#include "filterwidgets/FilterWidgetFactory.h"
#include "filterwidgets/WidgetFilterBase.h"
#include "filterwidgets/widgetAcceptAll.h"

#include "PageHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::Filter;
using Tvl::Filter::Testing::page;
using Tvl::Filter::Testing::throughPage;

namespace {

// Searches the whole child tree and compares the full label exactly, including case and spaces.
// Returns null when nothing matches, and the first match if two boxes share a label.
QCheckBox *boxNamed(QWidget &widget, const QString &text)
{
    for (QCheckBox *box : widget.findChildren<QCheckBox *>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

} // namespace

TEST(FilterWidgetFactory, IdsOutsideTheTypesHaveNoPage)
{
    // 10 and 39 sit directly outside the range 11 to 38 that PagesRender walks, so widening the
    // range at either end means changing both tests.
    for (int id : { 10, 39, 0, -1 })
        EXPECT_EQ(page(id), nullptr) << id;
}

TEST(FilterWidgetFactory, ResetPageHidesPingHeight)
{
    auto widget = page(FilterAcceptAll::typeId);
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), "Tvl::Filter::widgetAcceptAll");
    EXPECT_EQ(widget->windowTitle(), "widgetAcceptAll");
    // isVisible() is false for children of a window that has not been shown. Without this call the
    // hidden check on one box would prove nothing and the visible check on the other would fail.
    widget->show();
    QCheckBox *pingHeight = boxNamed(*widget, "Ping Height");
    ASSERT_NE(pingHeight, nullptr);
    EXPECT_FALSE(pingHeight->isVisible());
    EXPECT_FALSE(pingHeight->isEnabled());
    QCheckBox *pointHeight = boxNamed(*widget, "Point Height");
    ASSERT_NE(pointHeight, nullptr);
    EXPECT_TRUE(pointHeight->isVisible());
}

TEST(FilterWidgetFactory, ResetPageStoresWhatItShows)
{
    FilterAcceptAll source;
    source.settings = { false, true, true, true, true, true, true };
    const QVariantMap stored = throughPage(source);
    // Starting from the source map means that keys not overwritten below must come through the
    // page unchanged.
    QVariantMap expected = source.toVariantMap();
    // Fixed by the page: ping heights only from the dialog, complete pings never.
    expected["ResetPingZShift"] = false;
    expected["CompletePings"] = false;
    EXPECT_EQ(stored, expected);

    // Owned by its parent when given one.
    auto owner = std::make_unique<QWidget>();
    // Calls the factory directly because page() passes no parent. The owner deletes the child, so
    // the raw pointer needs no delete.
    WidgetFilterBase *child = createFilterWidget(owner.get(), FilterAcceptAll::typeId);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), owner.get());
}

TEST(FilterWidgetFactory, ResetDialogFormStoresPingHeight)
{
    // Built with true instead of through the factory; in this form the ping height box is visible
    // and its value is stored, where the factory's page writes false.
    widgetAcceptAll widget(true);
    widget.show();
    QCheckBox *pingHeight = boxNamed(widget, "Ping Height");
    ASSERT_NE(pingHeight, nullptr);
    EXPECT_TRUE(pingHeight->isVisible());
    FilterAcceptAll source;
    source.settings.resetPingZShift = true;
    widget.loadFromFilter(&source);
    FilterAcceptAll target;
    widget.storeToFilter(&target);
    EXPECT_TRUE(target.settings.resetPingZShift);
}

TEST(FilterWidgetFactory, RestorePageWritesHistoryBits)
{
    // Covers each bit alone, all three together (2 + 4 + 8 = 14) and none, so a box wired to the
    // wrong bit shows up as a different map.
    for (quint32 flags : { 2u, 4u, 8u, 14u, 0u }) {
        FilterRestoreRejections source;
        source.rejectFlags = flags;
        const QVariantMap stored = throughPage(source);
        EXPECT_EQ(stored, source.toVariantMap()) << flags;
    }
    // The default shows only the import box and comes back as that box's bit.
    auto widget = page(FilterRestoreRejections::typeId);
    FilterRestoreRejections defaults;
    widget->loadFromFilter(&defaults);
    // The leading space belongs to the label; without it boxNamed returns null and the dereference
    // crashes.
    EXPECT_TRUE(boxNamed(*widget, " Rejected originally (from import)")->isChecked());
    EXPECT_FALSE(boxNamed(*widget, "Rejected by automated filtering")->isChecked());
    EXPECT_FALSE(boxNamed(*widget, "Rejected by manual editing")->isChecked());
    // Stores back into the filter that was loaded, so the 2 expected next comes from the one
    // ticked box.
    widget->storeToFilter(&defaults);
    EXPECT_EQ(defaults.rejectFlags, 2u);
}

TEST(FilterWidgetFactory, RejectAllPageStoresNothing)
{
    auto widget = page(15);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowTitle(), "widgetRejectOnStatus");
    // The temporary filter lives until the end of the full expression, which keeps the reference
    // held by throughPage valid.
    EXPECT_TRUE(throughPage(*createFilter(15)).isEmpty());
}

TEST(FilterWidgetFactory, LowHitCountWritesFixedBeamAngle)
{
    FilterLowHitCount source;
    source.minHitCount = 17;
    source.useBeamAngle = true;
    source.beamAngle = 45.0;
    // Only the hit count survives: 45.0 comes back as 20.0 and the enabled flag as false.
    const QVariantMap stored = throughPage(source);
    EXPECT_EQ(stored.value("MinHitCountPerCell").toInt(), 17);
    EXPECT_EQ(stored.value("BeamAngle").toDouble(), 20.0);
    EXPECT_FALSE(stored.value("UseBeamAngle").toBool());
    // A new filter starts at 60.0, which shows that the 20.0 above was written by the page and is
    // not a default left in the target.
    EXPECT_EQ(createFilter(11)->toVariantMap().value("BeamAngle").toDouble(), 60.0);
}

TEST(FilterWidgetFactory, SlopeStrengthSnapsToNormal)
{
    FilterNearestNeighbor source;
    source.numPoints = 40;
    // 2.5 matches none of the strengths the page offers, so it shows "Normal" and stores that
    // entry's 3.0. The five values in the loop below come back unchanged.
    source.multiplier = 2.5;
    auto widget = page(FilterNearestNeighbor::typeId);
    ASSERT_NE(widget, nullptr);
    widget->loadFromFilter(&source);
    EXPECT_EQ(widget->findChild<QComboBox *>("cmbStrength")->currentText(), "Normal");
    FilterNearestNeighbor target;
    widget->storeToFilter(&target);
    EXPECT_EQ(target.multiplier, 3.0);
    EXPECT_EQ(target.numPoints, 40);

    for (double m : { 4.0, 3.0, 2.0, 1.5, 1.0 }) {
        source.multiplier = m;
        EXPECT_EQ(throughPage(source), source.toVariantMap()) << m;
    }
    source.numPoints = 2; // clamped by the page's range
    widget->loadFromFilter(&source);
    widget->storeToFilter(&target);
    // The target still held 40 from the earlier store, so 5 shows that the field was rewritten
    // with the clamped 2.
    EXPECT_EQ(target.numPoints, 5);
}

TEST(FilterWidgetFactory, PagesRender)
{
    // Empty when the variable is unset; the pages are then still rendered, but no images are
    // written.
    const QString dir = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    for (int id = 11; id <= 38; ++id) {
        auto widget = page(id);
        ASSERT_NE(widget, nullptr) << id;
        // As the editor shows a new filter of the type.
        widget->loadFromFilter(createFilter(id).get());
        widget->show();
        const QPixmap shot = widget->grab();
        EXPECT_FALSE(shot.isNull());
        if (!dir.isEmpty())
            shot.save(QDir(dir).filePath(QStringLiteral("filterpage_%1.png").arg(id)));
    }
}

TEST(FilterWidgetFactory, StandardDeviationShowsConfidenceLevel)
{
    FilterStandardDeviation source;
    // The filter holds the shown level divided by 1.96: 0.75 is kept as about 0.3827 and
    // multiplied back for display.
    source.setSettings(0.75 / 1.96, 4, true);
    auto widget = page(FilterStandardDeviation::typeId);
    ASSERT_NE(widget, nullptr);
    widget->loadFromFilter(&source);
    EXPECT_EQ(widget->findChild<QDoubleSpinBox *>("spinMaxConfLevel")->value(), 0.75);
    EXPECT_EQ(widget->findChild<QComboBox *>("cmbZShift")->currentText(),
        "Relative to Mean Heights per file");
    FilterStandardDeviation target;
    widget->storeToFilter(&target);
    double maxStdDev = 0.0;
    int minHits = 0;
    bool perFile = false;
    target.getSettings(maxStdDev, minHits, perFile);
    // Compares with a tolerance of a few units in the last place, as the value has been multiplied
    // and divided again.
    EXPECT_DOUBLE_EQ(maxStdDev, 0.75 / 1.96);
    EXPECT_EQ(minHits, 4);
    EXPECT_TRUE(perFile);
    EXPECT_EQ(throughPage(FilterStandardDeviation()), FilterStandardDeviation().toVariantMap());
}

TEST(FilterWidgetFactory, BadPingMinimumShowsAtLeastOne)
{
    FilterClipBadPing source;
    source.minimumRejectCount = 120;
    EXPECT_EQ(throughPage(source), source.toVariantMap());
    // Zero lies below what the page can show, so it is stored as 1.
    source.minimumRejectCount = 0;
    EXPECT_EQ(throughPage(source).value("MinimumRejectCount").toInt(), 1);
}

TEST(FilterWidgetFactory, ClipHeightEnablesTheLimitsItsModeUses)
{
    struct Case
    {
        int mode;
        bool maxEnabled;
        bool minEnabled;
    };
    // Mode 0 uses both limits, mode 1 only the minimum and mode 2 only the maximum.
    for (const Case &c : { Case { 0, true, true }, Case { 1, false, true }, Case { 2, true, false } }) {
        FilterClipHeight source;
        source.clipMode = c.mode;
        source.maxHeight = -2.5;
        source.minHeight = -31.25;
        // Takes no arguments, so the mode and both heights have to be assigned first.
        source.updateLimits();
        auto widget = page(FilterClipHeight::typeId);
        ASSERT_NE(widget, nullptr);
        widget->loadFromFilter(&source);
        EXPECT_EQ(widget->findChild<QDoubleSpinBox *>("spinHeightMax")->isEnabled(), c.maxEnabled);
        EXPECT_EQ(widget->findChild<QDoubleSpinBox *>("spinHeightMin")->isEnabled(), c.minEnabled);
        EXPECT_EQ(throughPage(source), source.toVariantMap()) << c.mode;
    }
    FilterClipHeight unknown;
    // A mode without an entry in the combo box falls back to "Clip Outside".
    unknown.clipMode = 7;
    auto widget = page(FilterClipHeight::typeId);
    widget->loadFromFilter(&unknown);
    EXPECT_EQ(widget->findChild<QComboBox *>("cmbClipMode")->currentText(), "Clip Outside");
}

TEST(FilterWidgetFactory, ClipTimeSpanInWholeSeconds)
{
    FilterClipTime source;
    source.timeSpan = 3723.9; // 01:02:03 and a fraction
    auto widget = page(FilterClipTime::typeId);
    ASSERT_NE(widget, nullptr);
    widget->loadFromFilter(&source);
    EXPECT_EQ(widget->findChild<QTimeEdit *>("timeEditSpan")->time(), QTime(1, 2, 3));
    FilterClipTime target;
    widget->storeToFilter(&target);
    // The fraction is cut off, not rounded: 3723.9 gives 1 * 3600 + 2 * 60 + 3 = 3723, where
    // rounding would give 3724.
    EXPECT_EQ(target.timeSpan, 3723.0);
    // A whole number of seconds loses nothing, so here the full maps can be compared.
    source.timeSpan = 600.0;
    EXPECT_EQ(throughPage(source), source.toVariantMap());
}

TEST(FilterWidgetFactory, ShiftHeightAndLonelyCellsRoundTrip)
{
    FilterShiftHeight shift;
    // Negative and three decimals long, so a page limited to positive values or to two decimals
    // would change it.
    shift.shift = -0.125;
    EXPECT_EQ(throughPage(shift), shift.toVariantMap());
    EXPECT_EQ(throughPage(FilterLonelyCells()), FilterLonelyCells().toVariantMap());
    EXPECT_EQ(page(FilterLonelyCells::typeId)->windowTitle(), "widgetFilterLonelyCells");
}

TEST(FilterWidgetFactory, VoxelSizesRoundTrip)
{
    FilterVoxelReducer source;
    source.minCellCount = 120;
    source.voxelSizeH = 0.35;
    source.voxelSizeV = 0.07;
    EXPECT_EQ(throughPage(source), source.toVariantMap());
    EXPECT_EQ(throughPage(FilterVoxelReducer()), FilterVoxelReducer().toVariantMap());
    auto widget = page(FilterVoxelReducer::typeId);
    // The object name and the window title differ on this page, so each is checked separately.
    EXPECT_EQ(widget->objectName(), "WidgetFilterVoxelReducer");
    EXPECT_EQ(widget->windowTitle(), "Voxel Reduction");
}
