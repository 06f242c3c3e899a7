#include "shell/commands/FilterCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "filter/FilterGroup.h"
#include "filter/FilterGroupCollection.h"
#include "filter/filters/FilterRejectAll.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "shell/commands/IFilterViews.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts what the commands ask of the window.
class CountingFilterViews : public IFilterViews
{
public:
    void inspectionFiltered(bool footprintStates) override
    {
        ++filtered;
        withStates = footprintStates;
    }
    void showPreview(bool, bool) override { ++previews; }
    void setPreviewChecked(bool) override { }
    void menusChanged() override { ++menus; }

    int filtered = 0;
    bool withStates = false;
    int previews = 0;
    int menus = 0;
};

Tvl::Math::PolyLine3D rectangle(double x0, double y0, double x1, double y1)
{
    Tvl::Math::PolyLine3D line;
    for (const auto &[x, y] : { std::pair { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } })
        line.addPoint(Tvl::Math::Point3D(x, y));
    return line;
}

// The group rejecting every sounding inside the rectangle.
Tvl::Filter::FilterGroup rejectGroup(const QString &name, const Tvl::Math::PolyLine3D &inside)
{
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(inside, true);
    Tvl::Filter::FilterGroup group(name, QStringLiteral("t"));
    group.addFilter(&reject);
    return group;
}

class FilterCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraFilterCommandsTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        index = makeHarbourLineProject(folder.path(), nullptr);
        ASSERT_FALSE(index.isEmpty());
    }

    void open()
    {
        ASSERT_EQ(context.project().openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
    }
    // The project's groups, the named one current.
    void useGroups(const std::vector<Tvl::Filter::FilterGroup> &groups, const QString &current)
    {
        Tvl::Filter::FilterGroupCollection collection;
        for (const Tvl::Filter::FilterGroup &group : groups)
            collection.add(group);
        context.project().setFilterGroups(collection);
        context.project().selectFilterGroup(current);
    }
    std::vector<Tvl::Data::PingResult> pings() { return storedPings(context.project(), 1); }

    QTemporaryDir folder;
    QString index;
    WindowlessCommandContext context;
    Tvl::Filter::WidgetFilterSetup setup { Tvl::Filter::FilterGroupCollection() };
    Tvl::Filter::FilterToolBar toolBar;
    CountingFilterViews views;
    FilterCommands commands { context, context.runner(), setup, toolBar, views };
};

} // namespace

TEST_F(FilterCommandsTest, EachCommandChecksTheProjectTheGroupAndItsAreaBeforeRunning)
{
    const Tvl::Filter::FilterGroup empty(QStringLiteral("Empty"), QStringLiteral("t"));
    const Tvl::Filter::FilterGroup reject = rejectGroup(QStringLiteral("Reject"), rectangle(0, 0, 8, 2));
    struct Case
    {
        const char *name;
        bool openProject;
        std::vector<Tvl::Filter::FilterGroup> groups;
        QString current;
        void (FilterCommands::*command)();
        QString told;
    };
    const std::vector<Case> cases {
        { "closed", false, {}, QString(), &FilterCommands::filterAll,
            QStringLiteral("Project contains no data, add files first") },
        { "no group", true, {}, QString(), &FilterCommands::filterAll,
            QStringLiteral("No filter group created, launch filter settings dialog and create a "
                           "filter group first") },
        { "no filters", true, { empty }, QStringLiteral("Empty"), &FilterCommands::filterAll,
            QStringLiteral("The selected filter group 'Empty' has no (enabled) filters.") },
        { "no area", true, { reject }, QStringLiteral("Reject"),
            &FilterCommands::filterSelectedArea,
            QStringLiteral("No area selected, please select an area first.") },
        { "no line", true, { reject }, QStringLiteral("Reject"),
            &FilterCommands::filterSelectedLine,
            QStringLiteral("No line selected, please select a line first.") },
        { "no footprints", true, { reject }, QStringLiteral("Reject"),
            &FilterCommands::filterInspectionAreaCommand,
            QStringLiteral("No footprints loaded in inspection area, select area first.") },
    };
    for (const Case &c : cases) {
        if (c.openProject && !context.project().isOpen())
            open();
        useGroups(c.groups, c.current);
        context.told.clear();
        (commands.*c.command)();
        EXPECT_EQ(context.told, QStringList { c.told }) << c.name;
        EXPECT_EQ(context.project().undoStack().count(), 0) << c.name;
    }
    EXPECT_EQ(views.filtered, 0);
}

TEST_F(FilterCommandsTest, TheSelectedAreaRunsTheCurrentGroupAsOneStep)
{
    open();
    // Soundings lie at x 0.5 .. 7.5, y 0.5 and 1.5. "South" rejects x 2 .. 5, y 0 .. 1: the
    // southern soundings of pings 2, 3 and 4; "North", not current, would reject every
    // northern one.
    useGroups({ rejectGroup(QStringLiteral("North"), rectangle(-10, 1, 20, 2)),
                  rejectGroup(QStringLiteral("South"), rectangle(2, 0, 5, 1)) },
        QStringLiteral("South"));
    Tvl::Util::GeometryEntry area;
    area.line = rectangle(0, 0, 8, 2);
    area.name = QStringLiteral("Quay");
    context.project().setCurrentSelectedAreaId(context.project().selectedAreas().addNew(area));

    commands.filterSelectedArea();
    EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
    ASSERT_EQ(context.project().undoStack().count(), 1);
    EXPECT_TRUE(context.project().undoStack().undoText().startsWith(
        QStringLiteral("Filtering - South")));
    const std::vector<Tvl::Data::PingResult> stored = pings();
    ASSERT_EQ(stored.size(), 8u);
    for (size_t p = 0; p < stored.size(); ++p) {
        const bool inside = p >= 2 && p <= 4;
        EXPECT_EQ(stored[p].beams[0].flags, inside ? 0x09 : 0x00) << p;
        EXPECT_EQ(stored[p].beams[1].flags, 0x00) << p;
    }
    EXPECT_EQ(views.menus, 1);
}

TEST_F(FilterCommandsTest, TheInspectionAreaRunIsOneStepAndAPreviewBlocksTheOtherRuns)
{
    open();
    useGroups({ rejectGroup(QStringLiteral("Everything"), rectangle(-10, -10, 20, 20)) },
        QStringLiteral("Everything"));
    // The area x 2.2 .. 4.8, y -0.5 .. 2.5 holds both soundings of pings 2, 3 and 4.
    const Tvl::Math::OrientedBox2D box(Tvl::Math::Point3D(3.5, 1.0, 0.0), 2.6, 3.0, 0.0);
    context.project().setInspectionArea(true, box, nullptr);
    ASSERT_EQ(context.project().inspection().insideBeams().size(), 6u);

    context.project().setFilterPreview(true);
    commands.filterAll();
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("Filter Preview is enabled, please disable preview first") });
    EXPECT_EQ(context.project().undoStack().count(), 0);
    context.project().setFilterPreview(false);

    context.told.clear();
    commands.filterInspectionAreaCommand();
    EXPECT_TRUE(context.told.isEmpty());
    ASSERT_EQ(context.project().undoStack().count(), 1);
    EXPECT_EQ(context.project().undoStack().undoText(),
        QStringLiteral("Filter (Inspection Area) - Everything"));
    EXPECT_EQ(views.filtered, 1);
    EXPECT_TRUE(views.withStates);
    const std::vector<Tvl::Data::PingResult> stored = pings();
    for (size_t p = 0; p < stored.size(); ++p) {
        const bool inside = p >= 2 && p <= 4;
        EXPECT_EQ(stored[p].beams[0].flags, inside ? 0x09 : 0x00) << p;
        EXPECT_EQ(stored[p].beams[1].flags, inside ? 0x09 : 0x00) << p;
    }
}
