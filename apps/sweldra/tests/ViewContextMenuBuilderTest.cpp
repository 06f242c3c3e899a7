/*
 * Builds context menus from plain fact structures and compares their entries, enabled states and
 * action properties. The builder gets a menu and a list of receivers; an entry whose command no
 * receiver offers is still added, so most tests pass no receivers and compare texts alone. Where a
 * command has to run, the Commands object stands in as receiver and records the call. Values such
 * as a position travel as dynamic properties on the action, and the slots read them through
 * sender(). Commands is a Q_OBJECT class defined in a source file, which is why the generated moc
 * file is included at the end.
 */
#include "shell/ViewContextMenuBuilder.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Stands for the window: records which command ran with which action values.
class Commands : public QObject
{
    Q_OBJECT

public:
    // Holds one word per command run, in order, so a test can check both which commands ran and
    // how often.
    QStringList ran;
    QVariant pos;
    QVariant positionZ;
    bool enable = false;

public slots:
    void OnRecenterInspectionArea()
    {
        ran << QStringLiteral("recenter");
        // sender() is the triggered action only while the slot runs through a signal; a direct
        // call would give a null pointer here.
        pos = sender()->property("pos");
    }
    void OnEnableSelectedLine(bool on)
    {
        ran << QStringLiteral("enable");
        enable = on;
    }
    void onGLMove()
    {
        ran << QStringLiteral("move");
        positionZ = sender()->property("positionZ");
    }
};

// Flattens the menu to its texts with "-" for a separator, so one list comparison covers entries,
// order and grouping.
QStringList texts(const QMenu &menu)
{
    QStringList list;
    for (QAction *entry : menu.actions())
        list << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return list;
}

// Returns the first action with exactly this text, or null. Most callers use the result at once,
// so a changed menu text ends in a null access rather than a failed comparison.
QAction *entry(const QMenu &menu, const QString &text)
{
    for (QAction *a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

TEST(ViewContextMenuBuilder, ChartOutsideTheAreaWithoutProject)
{
    QMenu menu;
    Commands commands;
    ViewContextMenuBuilder(&menu, { &commands })
        .addChartEntries(ChartMenuFacts(), QPointF(7.0, 8.0));
    EXPECT_EQ(texts(menu), (QStringList { "Place Inspection Area Here", "Add Geo Locator..." }));
    // The recentre command finds the click on its action.
    QAction *here = entry(menu, "Place Inspection Area Here");
    ASSERT_TRUE(here->isEnabled());
    here->trigger();
    EXPECT_EQ(commands.ran, QStringList { "recenter" });
    EXPECT_EQ(commands.pos.toPointF(), QPointF(7.0, 8.0));
    // No receiver offers the geo-locator command: shown, but disabled.
    EXPECT_FALSE(entry(menu, "Add Geo Locator...")->isEnabled());
    // The disabled entry still carries the clicked position.
    EXPECT_EQ(
        entry(menu, "Add Geo Locator...")->property("positionXY").toPointF(), QPointF(7.0, 8.0));
    // The facts hold no cell height, so the property is absent rather than 0.
    EXPECT_FALSE(entry(menu, "Add Geo Locator...")->property("positionZ").isValid());
}

TEST(ViewContextMenuBuilder, ChartEntriesByTheFacts)
{
    struct Case
    {
        const char *name;
        ChartMenuFacts facts;
        QStringList expected;
    };
    ChartMenuFacts inArea;
    inArea.pointsLoaded = true;
    inArea.insideArea = true;
    inArea.selectedLine = 4;
    inArea.selectedLineAny = 4;
    ChartMenuFacts disabledLine = inArea;
    disabledLine.selectedLine = -1;
    disabledLine.selectedLineAny = 9;
    ChartMenuFacts tile;
    tile.drawValidationRectangles = true;
    tile.hasTile = true;
    tile.tileLabel = QStringLiteral(" [2, 3]");
    tile.manualAccept = true;
    ChartMenuFacts sameTile = tile;
    // Both flags together replace the tile's select and accept entries with the plain entry for
    // placing the area.
    sameTile.pointsLoaded = true;
    sameTile.tileAccepted = true;
    ChartMenuFacts inSlice = inArea;
    inSlice.insideSlice = true;
    // Copied from inArea, so the line ids have to be cleared to keep the line entries out. What
    // remains shows that inside the slice there is no "Place Slice".
    inSlice.selectedLine = -1;
    inSlice.selectedLineAny = -1;
    const Case cases[] = {
        { "area and line", inArea,
            { "Place Slice", "Place Inspection Area Here",
                "Place Inspection Area Around Selected File [ID:4]", "Disable Line [ID:4]", "-",
                "Shift Pings To Neighbors [ID:4]", "Manual Height Shift [ID:4]...",
                "Reset Ping Shifts [ID:4]", "Reject Pings [ID:4]", "Add Geo Locator..." } },
        { "disabled line", disabledLine,
            { "Place Slice", "Place Inspection Area Here", "Enable Line [ID:9]",
                "Add Geo Locator..." } },
        { "tile, nothing loaded", tile,
            { "Select Validation Rectangle  [2, 3]", "Accept Validation Rectangle  [2, 3]",
                "Add Geo Locator..." } },
        { "the loaded tile, accepted", sameTile,
            { "Place Inspection Area Here", "Add Geo Locator..." } },
        { "on the slice", inSlice, { "Place Inspection Area Here", "Add Geo Locator..." } },
    };
    for (const Case &c : cases) {
        // A new menu for each case, because the builder adds to what the menu already holds.
        QMenu menu;
        ViewContextMenuBuilder(&menu, {}).addChartEntries(c.facts, QPointF());
        EXPECT_EQ(texts(menu), c.expected) << c.name;
    }
}

TEST(ViewContextMenuBuilder, EnableAndDisableLineCarryTheirValue)
{
    Commands commands;
    ChartMenuFacts facts;
    facts.selectedLineAny = 9;
    QMenu enableMenu;
    ViewContextMenuBuilder(&enableMenu, { &commands }).addChartEntries(facts, QPointF());
    entry(enableMenu, "Enable Line [ID:9]")->trigger();
    EXPECT_TRUE(commands.enable);
    facts.selectedLine = 9;
    QMenu disableMenu;
    ViewContextMenuBuilder(&disableMenu, { &commands }).addChartEntries(facts, QPointF());
    entry(disableMenu, "Disable Line [ID:9]")->trigger();
    // The flag was true after the first trigger, so false can only come from the second. Both
    // entries run the same slot, hence "enable" twice below.
    EXPECT_FALSE(commands.enable);
    EXPECT_EQ(commands.ran, (QStringList { "enable", "enable" }));
}

TEST(ViewContextMenuBuilder, GeoLocatorMovedOverAnEmptyCellCarriesHeightZero)
{
    Commands commands;
    ChartMenuFacts facts;
    facts.geoLocator = SelectedGeoLocatorFacts { QStringLiteral("Wreck") };
    QMenu menu;
    ViewContextMenuBuilder(&menu, { &commands }).addChartEntries(facts, QPointF(1.0, 2.0));
    EXPECT_EQ(texts(menu),
        (QStringList { "Place Inspection Area Here", "-", "Add Geo Locator...",
            "Remove Geo Loc 'Wreck'", "Edit Geo Loc 'Wreck'", "Move Geo Loc 'Wreck' here" }));
    QAction *move = entry(menu, "Move Geo Loc 'Wreck' here");
    EXPECT_EQ(move->property("positionXY").toPointF(), QPointF(1.0, 2.0));
    move->trigger();
    EXPECT_EQ(commands.positionZ.toDouble(), 0.0);
    // An invalid QVariant also converts to 0.0, so this check is what proves that a height was
    // really passed.
    EXPECT_TRUE(commands.positionZ.isValid());

    // Over a cell with data the height comes along.
    facts.cellHeight = -12.5;
    QMenu withHeight;
    ViewContextMenuBuilder(&withHeight, {}).addChartEntries(facts, QPointF(1.0, 2.0));
    // The properties are set on the actions even without a receiver.
    EXPECT_EQ(entry(withHeight, "Add Geo Locator...")->property("positionZ").toDouble(), -12.5);
    EXPECT_EQ(
        entry(withHeight, "Move Geo Loc 'Wreck' here")->property("positionZ").toDouble(), -12.5);
}

TEST(ViewContextMenuBuilder, SliceEntries)
{
    QMenu empty;
    // Default facts name neither a sounding nor a track, so nothing is added, not even a
    // separator.
    ViewContextMenuBuilder(&empty, {}).addSliceEntries(SliceMenuFacts());
    EXPECT_TRUE(empty.isEmpty());

    Tvl::Data::PingBeam rejected;
    rejected.fileId = 3;
    // The rejected flag decides the wording: this footprint gets "Accept All Points", while the
    // menu without a footprint below offers "Reject All Points".
    rejected.flags = 0x01;
    rejected.easting = 10.0;
    rejected.northing = 20.0;
    rejected.height = -7.0;
    SliceMenuFacts facts;
    facts.footprint = &rejected;
    facts.trackId = 3;
    facts.tracksShown = true;
    facts.chartSelectedLine = 1;
    facts.cellAtFootprint = true;
    QMenu menu;
    ViewContextMenuBuilder(&menu, {}).addSliceEntries(facts);
    EXPECT_EQ(texts(menu),
        (QStringList { "Select Track [ID:3]", "-", "Accept All Points - Track [ID:3]", "-",
            "Copy Point Info to Clipboard", "-", "Add Geo Locator...", "-", "Edit Cell Points..",
            "-" }));
    QAction *all = entry(menu, "Accept All Points - Track [ID:3]");
    EXPECT_EQ(all->toolTip(), "Accept all points inside the slice box for the track");
    EXPECT_EQ(all->property("SelectedTrackID").toInt(), 3);
    EXPECT_TRUE(all->property("Accept").toBool());
    // The action carries the pointer itself and not a copy of the sounding, so the sounding must
    // live as long as the menu is used.
    EXPECT_EQ(
        entry(menu, "Edit Cell Points..")->property("fp").value<const Tvl::Data::PingBeam *>(),
        &rejected);
    // Here the height comes from the footprint, -7, and not from a grid cell as in the chart menu.
    EXPECT_DOUBLE_EQ(entry(menu, "Add Geo Locator...")->property("positionZ").toDouble(), -7.0);

    // Tracks hidden: the track entries are there but cannot be used.
    facts.tracksShown = false;
    facts.footprint = nullptr;
    QMenu hidden;
    ViewContextMenuBuilder(&hidden, {}).addSliceEntries(facts);
    EXPECT_EQ(texts(hidden),
        (QStringList { "<Tracks are hidden>", "-", "Reject All Points - Track [ID:3]", "-" }));
    // Positions 0 and 2 are the two texts; 1 and 3 are separators.
    EXPECT_FALSE(hidden.actions().at(0)->isEnabled());
    EXPECT_FALSE(hidden.actions().at(2)->isEnabled());
}

TEST(ViewContextMenuBuilder, PanelEntriesWithAndWithoutPreview)
{
    Tvl::Data::PingBeam beam;
    beam.fileId = 5;
    PanelMenuFacts facts;
    facts.tracksShown = true;
    facts.footprint = &beam;
    facts.insideArea = true;
    facts.pointsLoaded = true;
    QMenu menu;
    ViewContextMenuBuilder(&menu, {}).addPanelEntries(facts, QPointF());
    EXPECT_EQ(texts(menu),
        (QStringList { "Select Track [ID:5]", "-", "Place Slice", "-",
            "Copy Point Info to Clipboard", "-", "Add Geo Locator (Shallowest)...", "-",
            "Add Geo Locator..." }));
    // The same facts with only the preview switched on, so the missing track entry can come from
    // nothing else.
    facts.previewOn = true;
    QMenu preview;
    ViewContextMenuBuilder(&preview, {}).addPanelEntries(facts, QPointF());
    EXPECT_FALSE(texts(preview).contains("Select Track [ID:5]"));
}

#include "ViewContextMenuBuilderTest.moc"
