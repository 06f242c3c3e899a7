/*
 * Checks the settings pages of the filter types against the filters they edit. Most tests build a
 * page by type id, load a filter into it, operate the controls by object name and then read either
 * the widgets or the filter that was stored back. The central test sends whole setting maps
 * through a page and compares them key by key, while the others look at single rules: titles,
 * hidden rows, enabled controls, list contents and units. Some tests deliberately reuse one page
 * for several loads, because state left over from the previous filter is what they examine.
 */
#include "filter/FilterFactory.h"
#include "filter/filters/FilterClipMeanHeight.h"
#include "filter/filters/FilterClipPing.h"
#include "filter/filters/FilterEditClassification.h"
#include "filter/filters/FilterOverlapFix.h"
#include "filter/filters/FilterReducePing.h"
#include "filter/filters/FilterSurfaceSpline.h"
#include "math/SurveyStandards.h"
#include "widgets/combos/QCheckComboBox.h"

#include "PageHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::Filter;
using Tvl::Filter::Testing::page;
using Tvl::Filter::Testing::throughPage;

namespace {

// Settings are given as a partial map, so a test names just the keys it cares about. Callers that
// need the full set read it back with toVariantMap.
std::unique_ptr<FilterBase> filterWith(int typeId, const QVariantMap &settings)
{
    auto filter = createFilter(typeId);
    filter->fromVariantMap(settings);
    return filter;
}

void expectSameSettings(const QVariantMap &actual, const QVariantMap &expected, const char *name)
{
    // The loop below walks only the expected keys, so a surplus key in the actual map would go
    // unnoticed without this comparison. QMap returns its keys sorted, which makes the two lists
    // comparable whatever order they were filled in.
    EXPECT_EQ(actual.keys(), expected.keys()) << name;
    // Differences are reported with EXPECT, so one run lists all the settings that differ and not
    // just the first.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        EXPECT_EQ(actual.value(it.key()), it.value())
            << name << " " << it.key().toStdString() << ": "
            << actual.value(it.key()).toString().toStdString() << " instead of "
            << it.value().toString().toStdString();
    }
}

// Looks a control up by type and object name at any depth below the widget. Renaming a control in
// a form therefore breaks these tests even if the page still works. Passing QWidget as the type
// suits checks on visibility or enabled state, where the concrete class doesn't matter.
template <typename T> T *child(QWidget &widget, const char *name)
{
    T *found = widget.findChild<T *>(QString::fromLatin1(name));
    // ASSERT macros can be used only in functions returning void, so a missing control is reported
    // with EXPECT and its name.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(FilterPages, EveryTypeHasItsOwnPage)
{
    // The position in this array encodes the type id: entry 0 belongs to id 11 and entry 27 to id
    // 38. A new name has to go in at its id's place, and the loop bounds have to change along with
    // the array.
    const char *classes[] = { "widgetLowHitCount", "widgetFilterStDev", "widgetAcceptAll",
        "widgetFilterClipPing", "widgetRejectAll", "widgetRestoreRejections",
        "widgetFilterClipHeight", "widgetFilterClipMeanHeight", "widgetFilterNearestNeighbor",
        "widgetFilterOverlapFix", "widgetAreaStatOutlierReject", "widgetFilterAreaVerticalPlanes",
        "widgetFilterSurfaceSpline", "widgetFilterVoxelReducer", "widgetFilterEuclidean",
        "widgetFilterLonelyCells", "widgetFilterClipReference", "widgetFilterRefraction",
        "widgetEditClassification", "widgetFilterClipIntensity", "widgetFilterClipTime",
        "widgetFilterClipBadPing", "widgetFilterShiftHeight", "widgetFilterSmoothArea",
        "widgetFilterClipQuality", "widgetFilterInvertedCloth", "widgetFilterClipOuterBeams",
        "widgetFilterReducePing" };
    for (int id = 11; id <= 38; ++id) {
        auto widget = page(id);
        // Stops the test at the first id without a page, because the next statement dereferences
        // the pointer.
        ASSERT_NE(widget, nullptr) << id;
        // The meta-object gives the run-time class with its namespace, whatever pointer type the
        // page is returned as. A page class lacking Q_OBJECT would report its base class here and
        // fail.
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()),
            QStringLiteral("Tvl::Filter::") + QString::fromLatin1(classes[id - 11]));
    }
}

TEST(FilterPages, WindowTitles)
{
    struct Case
    {
        int typeId;
        const char *title;
    };
    // Titles aren't unique: several pages are called "Form", and types 20 and 28 are both expected
    // to show "Refraction Filter". A title therefore can't be used to tell pages apart.
    const Case cases[] = { { 14, "Form" }, { 18, "Form" }, { 20, "Refraction Filter" },
        { 21, "Spatial Outlier Rejection" }, { 22, "Vertical Planar Rejection" },
        { 23, "Surface Spline Filter" }, { 25, "widgetFilterEuclidean" }, { 27, "Form" },
        { 28, "Refraction Filter" }, { 29, "widgetEditClassification" }, { 30, "Form" },
        { 34, "Form" }, { 35, "Form" }, { 36, "widgetFilterInvertedCloth" }, { 37, "Form" },
        { 38, "Form" } };
    for (const Case &c : cases)
        EXPECT_EQ(page(c.typeId)->windowTitle(), QString::fromLatin1(c.title)) << c.typeId;
    EXPECT_EQ(page(25)->objectName(), "widgetFilterEuclidean");
    // The object name is independent of the title: this same page is expected to have the title
    // "Form" in the table above.
    EXPECT_EQ(page(34)->objectName(), "widgetFilterSmoothArea");
}

// A filter loaded into its page and stored into a fresh one comes back the same, but for
// what the page writes as fixed values or leaves to the fresh filter.
TEST(FilterPages, SettingsComeBackThroughThePage)
{
    struct Case
    {
        const char *name;
        int typeId;
        // Only the keys that matter to the case. The complete expected map is taken from the
        // source filter later, so defaults needn't be listed here.
        QVariantMap settings;
        QVariantMap changed; // expected in place of the source's values
    };
    // An empty last entry means that the page must return the source unchanged. The others record
    // where it doesn't. Limits of an unchecked ping window aren't stored, so a depth minimum of
    // 5.0 gives way to the fresh filter's 1.0. Values that a list doesn't offer fall back to a
    // listed one: 7 neighbours become 3, smoothing 25 becomes 500 and class 40 becomes 0. Hidden
    // settings come back fixed, such as a cloth resolution of -2.0 returning as 0.0. An overlap
    // mode of 3 comes back from a new page as 1.
    const Case cases[] = {
        { "ping windows on", 14,
            { { "ClipDepth", true }, { "MinDepth", 2.5 }, { "MaxDepth", 80.0 },
                { "ClipRange", true }, { "MinRange", 3.0 }, { "MaxRange", 150.0 },
                { "ClipSector", true }, { "MinSector", -50.0 }, { "MaxSector", 40.0 },
                { "ClipAcross", true }, { "MinAcross", -60.25 }, { "MaxAcross", 70.0 } },
            {} },
        { "ping windows off keep the target's limits", 14,
            { { "ClipDepth", false }, { "MinDepth", 5.0 }, { "MaxDepth", 7.0 },
                { "ClipRange", false }, { "MinRange", 5.0 }, { "MaxRange", 7.0 },
                { "ClipSector", false }, { "MinSector", 5.0 }, { "MaxSector", 7.0 },
                { "ClipAcross", false }, { "MinAcross", 5.0 }, { "MaxAcross", 7.0 } },
            { { "MinDepth", 1.0 }, { "MaxDepth", 100.0 }, { "MinRange", 1.0 },
                { "MaxRange", 200.0 }, { "MinSector", -60.0 }, { "MaxSector", 60.0 },
                { "MinAcross", -100.0 }, { "MaxAcross", 100.0 } } },
        { "mean height", 18,
            { { "ThresholdMode", 0 }, { "Threshold", 0.35 }, { "NeighborCount", 2 } }, {} },
        { "mean height by deviation", 18,
            { { "ThresholdMode", 2 }, { "Threshold", 0.5 }, { "Multiplier", 2.5 },
                { "NeighborCount", 7 } },
            { { "ThresholdMode", 0 }, { "Multiplier", 1.0 }, { "NeighborCount", 3 } } },
        { "overlap weighted", 20,
            { { "OverlapMode", 1 }, { "WeightingBeamAngle", 7 }, { "MinimumBeamAngle", 50.0 } },
            {} },
        { "overlap reject steep", 20,
            { { "OverlapMode", 2 }, { "WeightingBeamAngle", 12 }, { "MinimumBeamAngle", 45.75 } },
            { { "MinimumBeamAngle", 45.0 } } },
        { "overlap keep lowest", 20, { { "OverlapMode", 3 } }, { { "OverlapMode", 1 } } },
        { "area outlier", 21, { { "NumPoints", 12 }, { "Multiplier", 2.5 } }, {} },
        { "vertical plane", 22,
            { { "VerticalAngle", 12.5 }, { "PlaneThickness", 0.3 }, { "MinimumHeight", 1.0 },
                { "RemoveBehindPlane", false }, { "ClassifyBehindPlane", true },
                { "ClassIDBehindPlane", 7 }, { "RemoveInsidePlane", true },
                { "ClassifyInsidePlane", true }, { "ClassIDInsidePlane", 12 } },
            { { "MinimumHeight", 0.1 } } },
        { "vertical plane, class out of the list", 22,
            { { "VerticalAngle", 10.0 }, { "ClassIDInsidePlane", 40 } },
            { { "MinimumHeight", 0.1 }, { "ClassIDInsidePlane", 0 } } },
        { "spline all points by standard", 23,
            { { "UseOnlyCellCenters", false }, { "Mode", 0 }, { "Standard", 3 },
                { "MaxZOffset", 0.4 }, { "Smoothing", 15 } },
            {} },
        { "spline unnamed smoothing", 23, { { "Smoothing", 25 } }, { { "Smoothing", 500 } } },
        { "isolated cluster", 25,
            { { "Distance", 0.75 }, { "UseZScale", true }, { "ZScale", 1.5 } }, {} },
        { "grid reference", 27, { { "LowerLimit", 0.5 }, { "UpperLimit", 2.25 } }, {} },
        { "refraction", 28,
            { { "RefractorDepth", 12.5 }, { "RefractorSoundVelocity", -4.5 },
                { "HorizontalCorrection", false } },
            {} },
        { "edit classification", 29,
            { { "InputCondition", 6 }, { "LimitInputClasses", true }, { "InputClasses", "2,7" },
                { "OutputClass", 9 }, { "ChangeClass", true }, { "ChangeStatus", 1 } },
            {} },
        { "edit classification to accepted", 29,
            { { "InputCondition", 0 }, { "InputClasses", "" }, { "OutputClass", 31 },
                { "ChangeClass", false }, { "ChangeStatus", 2 } },
            {} },
        { "edit classification unknown status", 29, { { "ChangeStatus", 3 } },
            { { "ChangeStatus", 2 } } },
        { "intensity relative", 30,
            { { "Mode", 3 }, { "AbsMin", 10.0 }, { "AbsMax", 50.0 }, { "SDMultiplier", 1.5 },
                { "NeighborCount", 2 } },
            {} },
        { "smooth intensity", 34, { { "SearchCellCount", 3.0 }, { "SmoothIntensity", true } }, {} },
        { "smooth weak", 34, { { "SearchCellCount", 0.5 } }, {} },
        { "smooth unlisted strength", 34, { { "SearchCellCount", 2.5 } },
            { { "SearchCellCount", 1.0 } } },
        { "quality list", 35,
            { { "Mode", 1 }, { "AbsMin", 10.0 }, { "AbsMax", 20.0 }, { "CustomRange", "1-2,4-6" } },
            {} },
        { "cloth", 36,
            { { "SceneType", 1 }, { "UseSlopeProcessing", false }, { "ClipThreshold", 0.25 },
                { "ClothResolution", -2.0 }, { "MaxIterations", 100 } },
            { { "UseSlopeProcessing", true }, { "ClothResolution", 0.0 } } },
        { "outer beams port, absolute", 37,
            { { "ClipPort", true }, { "ClipStarboard", false }, { "UseRelativeRange", false },
                { "ClipPercentage", 20 }, { "ClipDistance", 1.5 } },
            {} },
        { "outer beams starboard, relative", 37,
            { { "ClipPort", false }, { "ClipStarboard", true }, { "ClipPercentage", 30 } }, {} },
        { "outer beams neither side", 37, { { "ClipPort", false }, { "ClipStarboard", false } },
            { { "ClipPort", true }, { "ClipStarboard", true } } },
        { "ping reducer by transducer distance", 38,
            { { "PingMode", 2 }, { "PingInterval", 5.25 }, { "PingKeep", true }, { "BeamMode", 1 },
                { "BeamInterval", 3.0 }, { "BeamKeep", true } },
            {} },
        { "ping reducer by time", 38,
            { { "PingMode", 4 }, { "PingInterval", 3.125 }, { "BeamMode", 2 },
                { "BeamInterval", 0.75 } },
            {} },
        { "ping reducer unused", 38, { { "PingMode", 0 }, { "BeamMode", 0 } }, {} },
    };
    for (const Case &c : cases) {
        auto source = filterWith(c.typeId, c.settings);
        // Taken from the source filter and not from the case's map, so the settings the case
        // leaves out are compared too.
        QVariantMap expected = source->toVariantMap();
        // Overwrites just the listed keys. A misspelled key would be added as a new entry and then
        // fail the comparison of the key lists, so a typing error in the table can't pass
        // silently.
        for (auto it = c.changed.cbegin(); it != c.changed.cend(); ++it)
            expected[it.key()] = it.value();
        expectSameSettings(throughPage(*source), expected, c.name);
    }
    // Every type's defaults come back unchanged, the fixed values aside.
    for (int id : { 14, 18, 20, 21, 23, 25, 27, 28, 29, 30, 34, 35, 36, 37, 38 }) {
        // Type 22 isn't in this list. It is covered by its two cases above, where the stored
        // MinimumHeight is expected to be 0.1 even though one source holds 1.0.
        auto source = createFilter(id);
        expectSameSettings(throughPage(*source), source->toVariantMap(), "defaults");
    }
}

// A user may type the larger number into the minimum box. The page must accept that while editing
// and put the two in order when it stores: 5.0 and 2.0 typed as depth limits are stored as a
// minimum of 2.0 and a maximum of 5.0.
TEST(FilterPages, ReversedLimitsAreStoredInOrder)
{
    struct Case
    {
        int typeId;
        const char *minimum;
        const char *maximum;
        const char *minKey;
        const char *maxKey;
    };
    const Case cases[] = { { 14, "spinDepthMin", "spinDepthMax", "MinDepth", "MaxDepth" },
        { 30, "spMinimum", "spMaximum", "AbsMin", "AbsMax" },
        { 35, "spMinimum", "spMaximum", "AbsMin", "AbsMax" } };
    for (const Case &c : cases) {
        auto widget = page(c.typeId);
        auto filter = createFilter(c.typeId);
        widget->loadFromFilter(filter.get());
        // Uses findChild directly because a missing box is no error here; the helper would report
        // a failure for pages without it. Where the box exists it must be on, since the limits of
        // an unchecked window aren't written to the filter.
        if (auto *box = widget->findChild<QCheckBox *>("cbDepth"))
            box->setChecked(true);
        // The minimum is set first and may already lie above the current maximum. If the page
        // clamped one box to the other, the values stored below would not be the ones entered.
        child<QDoubleSpinBox>(*widget, c.minimum)->setValue(c.typeId == 14 ? 5.0 : 80.0);
        child<QDoubleSpinBox>(*widget, c.maximum)->setValue(c.typeId == 14 ? 2.0 : 20.0);
        widget->storeToFilter(filter.get());
        const QVariantMap stored = filter->toVariantMap();
        // The expected values swap sides compared with what was entered above. They are whole
        // numbers, which a double holds exactly, so a plain equality check is enough.
        EXPECT_EQ(stored.value(c.minKey).toDouble(), c.typeId == 14 ? 2.0 : 20.0) << c.typeId;
        EXPECT_EQ(stored.value(c.maxKey).toDouble(), c.typeId == 14 ? 5.0 : 80.0) << c.typeId;
    }
}

TEST(FilterPages, ChoiceRowsFollowTheirMode)
{
    struct Case
    {
        int typeId;
        const char *combo;
        // A QVariant because the combos carry different kinds of data: types 30 and 35 use integer
        // modes, while type 37 uses a boolean.
        QVariant data;
        std::vector<const char *> shown;
        std::vector<const char *> hidden;
    };
    const Case cases[] = {
        { 30, "cmbMode", 0, { "spMinimum", "labelMinimum", "spMaximum", "labelMaximum" },
            { "cmbNeighbors", "labelNeighbors", "spMultiplier", "labelMultiplier" } },
        { 30, "cmbMode", 2, { "cmbNeighbors", "labelNeighbors", "spMultiplier", "labelMultiplier" },
            { "spMinimum", "labelMinimum", "spMaximum", "labelMaximum" } },
        { 35, "cmbMode", 0, { "spMinimum", "labelMinimum", "spMaximum", "labelMaximum" },
            { "leQualities", "labelQualities" } },
        { 35, "cmbMode", 1, { "leQualities", "labelQualities" },
            { "spMinimum", "labelMinimum", "spMaximum", "labelMaximum" } },
        { 37, "cmbMethod", false, { "spDistance", "labelDistance" },
            { "spPercentage", "labelPercentage" } },
        { 37, "cmbMethod", true, { "spPercentage", "labelPercentage" },
            { "spDistance", "labelDistance" } },
    };
    for (const Case &c : cases) {
        // Each case gets a new page, so rows shown or hidden by an earlier choice can't influence
        // the result.
        auto widget = page(c.typeId);
        auto *combo = child<QComboBox>(*widget, c.combo);
        // The entry is found by its data and not by its position, so reordering the list doesn't
        // disturb the test. If the entry is already current, Qt emits no change signal, and the
        // case then checks the rows as the page first set them up.
        combo->setCurrentIndex(combo->findData(c.data));
        // The page is never shown, so isVisible would be false for all its controls. isHidden
        // reports whether the control itself was hidden, which is what the mode decides.
        for (const char *name : c.shown)
            EXPECT_FALSE(child<QWidget>(*widget, name)->isHidden()) << c.typeId << name;
        for (const char *name : c.hidden)
            EXPECT_TRUE(child<QWidget>(*widget, name)->isHidden()) << c.typeId << name;
    }
    // Rows the user never sees.
    auto plane = page(22);
    EXPECT_TRUE(child<QWidget>(*plane, "lblMinHeight")->isHidden());
    EXPECT_TRUE(child<QWidget>(*plane, "spMinimumHeight")->isHidden());
    auto cloth = page(36);
    for (const char *name : { "cmbSlope", "cmbResolution", "lbSlope", "lbResolution" })
        EXPECT_TRUE(child<QWidget>(*cloth, name)->isHidden()) << name;
    // The counterpart to the four controls above: hiding the slope and resolution rows must not
    // take the scene type with them.
    EXPECT_FALSE(child<QWidget>(*cloth, "cmbSceneType")->isHidden());
    auto refraction = page(28);
    // Hidden but still in use: the refraction case of the round trip expects a
    // HorizontalCorrection of false to come back as false. The page therefore has to keep loading
    // and storing this setting.
    EXPECT_TRUE(child<QWidget>(*refraction, "cbHorizontalCorrection")->isHidden());
}

TEST(FilterPages, ControlsAreEnabledByTheirSwitch)
{
    struct Case
    {
        int typeId;
        const char *button; // clicked to switch on
        std::vector<const char *> enabled;
        std::vector<const char *> disabled;
    };
    // The paired rows for types 20 and 23 test both directions of a radio choice: switching to one
    // button must enable its own control and disable the one belonging to the other.
    const Case cases[] = {
        { 14, "cbRange", { "spinRangeMin", "spinRangeMax" }, { "spinDepthMin", "spAcrossMax" } },
        { 20, "rbRejectHighBeamAngles", { "spBeamAngle" }, { "spWeightingAngle" } },
        { 20, "rbShift", { "spWeightingAngle" }, { "spBeamAngle" } },
        { 22, "cbChangeClassBehind", { "cmbClassBehind" }, { "cmbClassInside" } },
        { 23, "rbStandard", { "cmbStandard" }, { "spGate" } },
        { 23, "rbGate", { "spGate" }, { "cmbStandard" } },
        { 25, "cbUseZScale", { "spZScale" }, {} },
        { 29, "cbChangeStatus", { "rbToRejected", "rbToAccepted" },
            { "cmbInputClasses", "cmbCondition", "cmbNewClass" } },
    };
    for (const Case &c : cases) {
        auto widget = page(c.typeId);
        // Start from everything switched off.
        QVariantMap off { { "ChangeClass", false }, { "OverlapMode", 1 }, { "Mode", 1 },
            { "InputClasses", "" } };
        // One map serves all the types, so it mixes their keys: OverlapMode is a setting of type
        // 20 and InputClasses of type 29. The temporary filter is destroyed at the end of this
        // statement, so the page has to read what it needs during the call.
        widget->loadFromFilter(filterWith(c.typeId, off).get());
        auto *button = child<QAbstractButton>(*widget, c.button);
        // Clicking a check box that is already on would switch it off. It is clicked off first, so
        // the click that follows is a real change from off to on.
        if (button->isChecked())
            button->click(); // a check box that was on
        // click() acts like the user and emits clicked, which setChecked does not, so handlers
        // connected to either clicked or toggled get to run.
        button->click();
        // A disabled button ignores click(), so this also catches a switch that can't be operated.
        // Without it the checks below would fail with a less helpful message.
        ASSERT_TRUE(button->isChecked()) << c.button;
        // isEnabled is true only if the parents are enabled as well, so a disabled group box
        // around a control would count as disabled here.
        for (const char *name : c.enabled)
            EXPECT_TRUE(child<QWidget>(*widget, name)->isEnabled()) << c.typeId << name;
        for (const char *name : c.disabled)
            EXPECT_FALSE(child<QWidget>(*widget, name)->isEnabled()) << c.typeId << name;
    }
}

TEST(FilterPages, PingWindowsShowTheFilterAndEnableChecked)
{
    FilterClipPing filter;
    // The three values are the check box, the minimum and the maximum of one window.
    filter.depth = { true, 1.0, 100.0 };
    filter.sector = { false, -30.0, 30.0 };
    auto widget = page(FilterClipPing::typeId);
    widget->loadFromFilter(&filter);
    EXPECT_TRUE(child<QCheckBox>(*widget, "cbDepth")->isChecked());
    EXPECT_TRUE(child<QWidget>(*widget, "spinDepthMax")->isEnabled());
    EXPECT_FALSE(child<QWidget>(*widget, "spinSectorMin")->isEnabled());
    // The limits of an unchecked window are still shown, though disabled, so the user sees the
    // filter's numbers before switching the window on. Storing is different: the page then leaves
    // the target's limits alone.
    EXPECT_EQ(child<QDoubleSpinBox>(*widget, "spinSectorMin")->value(), -30.0);
    EXPECT_EQ(child<QDoubleSpinBox>(*widget, "spinSectorMin")->decimals(), 2);
    // The step is coarser than the precision: one arrow click moves -30.00 to -28.00, while
    // hundredths have to be typed.
    EXPECT_EQ(child<QDoubleSpinBox>(*widget, "spinSectorMin")->singleStep(), 2.0);
}

TEST(FilterPages, MeanHeightOffersNoToFiveNeighbours)
{
    auto widget = page(FilterClipMeanHeight::typeId);
    auto *neighbours = child<QComboBox>(*widget, "cmbNeighbors");
    // Stops here if the count is wrong, because the checks below rely on fixed positions. The
    // position equals the number of neighbours, from 0 to 5.
    ASSERT_EQ(neighbours->count(), 6);
    EXPECT_EQ(neighbours->itemText(0), "No Neighbors");
    // The singular is a special case, so entries 1 and 5 are both checked.
    EXPECT_EQ(neighbours->itemText(1), "1 Neighbor");
    EXPECT_EQ(neighbours->itemText(5), "5 Neighbors");
    FilterClipMeanHeight filter;
    // Seven isn't among the entries, so the page shows its fallback of 3. Storing after such a
    // load writes 3 as well, as the round trip test expects.
    filter.neighbourCount = 7;
    widget->loadFromFilter(&filter);
    EXPECT_EQ(neighbours->currentText(), "3 Neighbors");
}

TEST(FilterPages, SplineListsNamesAndStandards)
{
    auto widget = page(FilterSurfaceSpline::typeId);
    auto *bottom = child<QComboBox>(*widget, "cmbBottom");
    const QStringList names { "Very Flat", "Flat", "Normal", "Rough", "Very Rough" };
    ASSERT_EQ(bottom->count(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(bottom->itemText(i), names[i]);
    auto *standards = child<QComboBox>(*widget, "cmbStandard");
    // The same call with the same argument gives the expected number of entries, so adding a
    // standard to the library needs no change here. The check below makes sure that the user
    // defined entry is left out.
    const auto ids = Tvl::Math::surveyStandardIds(false);
    ASSERT_EQ(standards->count(), int(ids.size()));
    EXPECT_EQ(standards->findText("User Defined"), -1);
    // The standard's id is kept as item data. Code must read that id and not the row number, since
    // the two needn't agree.
    EXPECT_EQ(standards->itemData(standards->findText("IHO Special Order")).toInt(), 1);
    FilterSurfaceSpline filter;
    // The filter stores a number while the list shows names. 25 has no name, so the page falls
    // back to "Very Flat", and the round trip test expects such a filter to be stored with a
    // smoothing of 500.
    filter.smoothing = 25;
    widget->loadFromFilter(&filter);
    EXPECT_EQ(bottom->currentText(), "Very Flat");
}

TEST(FilterPages, ClassificationListsAndNote)
{
    auto widget = page(FilterEditClassification::typeId);
    auto *classes = child<Tvl::Widgets::QCheckComboBox>(*widget, "cmbInputClasses");
    auto *newClass = child<QComboBox>(*widget, "cmbNewClass");
    // Classes run from 0 to 31, so the row, the item data and the number in brackets are checked
    // to agree at the sampled entries.
    ASSERT_EQ(newClass->count(), 32);
    EXPECT_EQ(newClass->itemText(2), "[2] Ground");
    EXPECT_EQ(newClass->itemData(31).toInt(), 31);
    EXPECT_TRUE(classes->hasSelectAllItems());
    auto *condition = child<QComboBox>(*widget, "cmbCondition");
    ASSERT_EQ(condition->count(), 7);
    EXPECT_EQ(condition->itemText(5), "Is Rejected By Current Filter Group");

    struct Case
    {
        int inputCondition; // 0 leaves the condition box clear
        int shownCondition; // chosen in the list afterwards
        bool noteVisible;
    };
    // The note depends on both the loaded filter and the choice in the list. Condition 6 shows it
    // when the filter was loaded with that condition, but not when the condition box is clear.
    // Condition 7 shows it in both situations, and condition 2 doesn't show it.
    const Case cases[]
        = { { 6, 6, true }, { 0, 6, false }, { 0, 7, true }, { 7, 7, true }, { 2, 2, false } };
    // The page is reused, and the expected results alternate between shown and hidden. A page that
    // only ever switched the note on would therefore fail at the second case.
    for (const Case &c : cases) {
        FilterEditClassification filter;
        filter.inputCondition = c.inputCondition;
        widget->loadFromFilter(&filter);
        // Has to come after the load, which sets the controls from the filter and would undo an
        // earlier choice.
        condition->setCurrentIndex(condition->findData(c.shownCondition));
        EXPECT_EQ(!child<QLabel>(*widget, "labelNote")->isHidden(), c.noteVisible)
            << c.inputCondition << " " << c.shownCondition;
    }

    // Classes checked in the list are the filter's input classes.
    FilterEditClassification filter;
    filter.limitInputClasses = true;
    filter.inputClasses = { 2, 7 };
    widget->loadFromFilter(&filter);
    // The result is a set of class ids, so the order of checking doesn't matter. The outer
    // parentheses are needed because the preprocessor would otherwise split the macro argument at
    // the comma inside the braces.
    EXPECT_EQ(classes->checkedItemIdSet(), (std::set<int> { 2, 7 }));
}

TEST(FilterPages, PingReducerRowsReadAsPhrases)
{
    struct Case
    {
        int mode;
        double interval;
        bool enabled;
        const char *unit;
        const char *suffix;
        int decimals;
        double minimum;
    };
    // The number, its suffix and the unit label read together, as in "2nd ping" or "3rd ping". 11
    // is included because it takes "th" although it ends in 1. Counting allows whole numbers from
    // 2, the distance modes two decimals from 0.01, and the time mode three decimals with "sec".
    // Mode 0 disables the row and leaves the texts empty, but the interval is still shown.
    const Case cases[] = { { 0, 2.0, false, "", "", 2, 0.0 },
        { 1, 2.0, true, "ping", "nd", 0, 2.0 }, { 1, 3.0, true, "ping", "rd", 0, 2.0 },
        { 1, 11.0, true, "ping", "th", 0, 2.0 }, { 2, 5.0, true, "", "", 2, 0.01 },
        { 3, 5.0, true, "", "", 2, 0.01 }, { 4, 1.5, true, "sec", "", 3, 0.01 } };
    auto widget = page(FilterReducePing::typeId);
    for (const Case &c : cases) {
        FilterReducePing filter;
        filter.pingMode = c.mode;
        filter.pingInterval = c.interval;
        // All the cases go through one page, so each load must also reset what the previous mode
        // set, such as the suffix and the number of decimals.
        widget->loadFromFilter(&filter);
        auto *interval = child<QDoubleSpinBox>(*widget, "spIntervalPing");
        EXPECT_EQ(interval->isEnabled(), c.enabled) << c.mode;
        EXPECT_EQ(child<QWidget>(*widget, "cmbKeepPing")->isEnabled(), c.enabled) << c.mode;
        EXPECT_EQ(child<QLabel>(*widget, "lbSuffixPing")->text(), c.unit) << c.mode;
        EXPECT_EQ(interval->suffix(), c.suffix) << c.mode;
        EXPECT_EQ(interval->decimals(), c.decimals) << c.mode;
        EXPECT_DOUBLE_EQ(interval->minimum(), c.minimum) << c.mode;
        // A spin box rounds to its decimals and clamps to its range, so this also shows that the
        // limits checked above leave the filter's interval intact.
        EXPECT_DOUBLE_EQ(interval->value(), c.interval) << c.mode;
    }
    // The beam row has its own unit.
    FilterReducePing filter;
    // A filter with default settings is enough here. Its beam row is an ordinal count too, so only
    // the unit word differs from the ping row.
    widget->loadFromFilter(&filter);
    EXPECT_EQ(child<QLabel>(*widget, "lbSuffixBeam")->text(), "beam");
    EXPECT_EQ(child<QDoubleSpinBox>(*widget, "spIntervalBeam")->suffix(), "nd");
}

TEST(FilterPages, PingReducerReloadKeepsTheFractionOfTheNewMode)
{
    // The editor reuses one page: a counter filter shown first must not round the next
    // filter's distance to whole pings.
    auto widget = page(FilterReducePing::typeId);
    FilterReducePing counter;
    counter.pingInterval = 3.0;
    widget->loadFromFilter(&counter);
    FilterReducePing distance;
    distance.pingMode = FilterReducePing::TransducerInterval;
    distance.pingInterval = 2.5;
    distance.beamMode = FilterReducePing::BeamDistance;
    distance.beamInterval = 0.25;
    // The order of the page's own steps matters in this call. A spin box rounds and clamps a value
    // when it is set, and widening the limits afterwards doesn't bring the lost part back. The
    // decimals and the minimum of the new mode must therefore be in place before 2.5 and 0.25 are
    // set; with a minimum of 2, for example, 0.25 would turn into 2.
    widget->loadFromFilter(&distance);
    // Storing into a new filter makes sure that the numbers come from the page and not from the
    // filter that was loaded.
    FilterReducePing stored;
    widget->storeToFilter(&stored);
    EXPECT_EQ(stored.pingInterval, 2.5);
    EXPECT_EQ(stored.beamInterval, 0.25);
}

// The page has no button for KeepLowest, so loading it leaves the buttons as they were. What gets
// stored then depends on the filter shown before: here it is RejectSteep, whereas a new page in
// the round trip test gives mode 1.
TEST(FilterPages, OverlapModeWithoutButtonKeepsTheShownChoice)
{
    auto widget = page(FilterOverlapFix::typeId);
    FilterOverlapFix reject;
    reject.overlapMode = FilterOverlapFix::RejectSteep;
    widget->loadFromFilter(&reject);
    FilterOverlapFix lowest;
    lowest.overlapMode = FilterOverlapFix::KeepLowest;
    widget->loadFromFilter(&lowest);
    EXPECT_TRUE(child<QRadioButton>(*widget, "rbRejectHighBeamAngles")->isChecked());
    FilterOverlapFix stored;
    widget->storeToFilter(&stored);
    // Storing reads the checked button and doesn't remember the mode that was loaded, so
    // KeepLowest is replaced as soon as the page is stored.
    EXPECT_EQ(stored.overlapMode, FilterOverlapFix::RejectSteep);
}
