#include "shell/commands/SliceAreaCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "filter/FilterGroup.h"
#include "filter/FilterGroupCollection.h"
#include "filter/filters/FilterRejectAll.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "shell/commands/FilterCommands.h"
#include "util/IProgress.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocator.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/GeoLocatorCommands.h"
#include "shell/commands/ISliceAreaViews.h"

#include <QDir>
#include <QFile>
#include <QPointF>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include <vector>

namespace {

// Keeps what the commands hand to the slice controls.
class KeepingInspectionAreaViews : public ISliceAreaViews
{
public:
    const Tvl::Util::InspectionArea &sliceArea() const override { return slice; }
    void showSliceArea(const Tvl::Util::InspectionArea &area) override
    {
        slice = area;
        shown.push_back(area);
    }
    void setSliceControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    void setLoadingArea(bool) override { }
    void menusChanged() override { ++menus; }
    bool runPreviewFilter(Tvl::Util::IProgress *progress) override
    {
        return previewFilter && previewFilter(progress);
    }

    Tvl::Util::InspectionArea slice;
    std::vector<Tvl::Util::InspectionArea> shown;
    bool controlsEnabled = true;
    int menus = 0;
    // The window's preview run; none: nothing runs.
    std::function<bool(Tvl::Util::IProgress *)> previewFilter;
};

class SliceAreaCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalSettings::setEvaluator(nullptr); }

    // A shown area 4 m wide and 6 m long round (100, 200), turned to the heading.
    void place(double heading)
    {
        Tvl::Util::InspectionArea &area = context.inspectionArea();
        area.setArea(100.0, 200.0, 4.0, 6.0, false, true);
        area.setHeading(heading);
    }

    WindowlessCommandContext context;
    KeepingInspectionAreaViews views;
    SliceAreaCommands commands { context, views };
};

} // namespace

// Each arrow moves the area by one whole side along the axis nearest to its compass direction:
// by the length along the heading or its reverse, by the width across it. With a heading of
// 90 degrees the area's length runs east, so north and south step across it by its width.
TEST_F(SliceAreaCommandsTest, AnArrowMovesTheAreaOneSideAlongItsAxisNearestTheCompass)
{
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2.0;
    const struct
    {
        double heading;
        int direction; // 0 north, 1 south, 2 west, 3 east
        double dx, dy;
    } cases[] = {
        { 0.0, 0, 0.0, 6.0 },
        { 0.0, 1, 0.0, -6.0 },
        { 0.0, 2, -4.0, 0.0 },
        { 0.0, 3, 4.0, 0.0 },
        { 90.0, 0, 0.0, 4.0 },
        { 90.0, 1, 0.0, -4.0 },
        { 90.0, 2, -6.0, 0.0 },
        { 90.0, 3, 6.0, 0.0 },
        // Heading 60: north is 30 degrees off the left side's bearing of 330, east 30 off the
        // heading itself.
        { 60.0, 0, -4.0 * s30, 4.0 * c30 },
        { 60.0, 3, 6.0 * c30, 6.0 * s30 },
        { 60.0, 1, 4.0 * s30, -4.0 * c30 },
        { 60.0, 2, -6.0 * c30, -6.0 * s30 },
    };
    for (const auto &c : cases) {
        place(c.heading);
        commands.move(c.direction);
        const Tvl::Util::InspectionArea &moved = context.inspectionArea();
        EXPECT_NEAR(moved.centreX(), 100.0 + c.dx, 1e-9) << c.heading << " " << c.direction;
        EXPECT_NEAR(moved.centreY(), 200.0 + c.dy, 1e-9) << c.heading << " " << c.direction;
        EXPECT_DOUBLE_EQ(moved.heading(), c.heading);
        EXPECT_DOUBLE_EQ(views.slice.centreX(), moved.centreX());
    }
    EXPECT_EQ(views.menus, int(std::size(cases)));
}

TEST_F(SliceAreaCommandsTest, AHiddenAreaOrAnUnknownDirectionStaysWhereItIs)
{
    commands.move(0);
    EXPECT_FALSE(context.inspectionArea().isShown());
    place(0.0);
    commands.move(4);
    commands.move(-1);
    EXPECT_DOUBLE_EQ(context.inspectionArea().centreX(), 100.0);
    EXPECT_DOUBLE_EQ(context.inspectionArea().centreY(), 200.0);
    EXPECT_TRUE(views.shown.empty());
    EXPECT_EQ(views.menus, 0);
}

// Recentring keeps the slice controls' area, its size and heading, at the new centre.
TEST_F(SliceAreaCommandsTest, RecentringMovesTheSliceControlsAreaAndAppliesIt)
{
    views.slice.setArea(10.0, 20.0, 4.0, 6.0, false, true);
    views.slice.setHeading(45.0);
    commands.recentreAt(QPointF(-3.0, 7.5));
    const Tvl::Util::InspectionArea &area = context.inspectionArea();
    EXPECT_DOUBLE_EQ(area.centreX(), -3.0);
    EXPECT_DOUBLE_EQ(area.centreY(), 7.5);
    EXPECT_DOUBLE_EQ(area.width(), 4.0);
    EXPECT_DOUBLE_EQ(area.length(), 6.0);
    EXPECT_DOUBLE_EQ(area.heading(), 45.0);
    ASSERT_EQ(views.shown.size(), 1u);
    EXPECT_DOUBLE_EQ(views.shown[0].centreX(), -3.0);
    EXPECT_EQ(views.menus, 1);
}

TEST_F(SliceAreaCommandsTest, TheSliceControlsWaitWhileTheAreaIsRedrawn)
{
    commands.drawingStarted(Tvl::Math::Point3D(1.0, 1.0), false);
    EXPECT_TRUE(views.controlsEnabled);
    commands.drawingStarted(Tvl::Math::Point3D(1.0, 1.0), true);
    EXPECT_FALSE(views.controlsEnabled);
    commands.repositioning(true);
    EXPECT_TRUE(views.controlsEnabled);
    commands.repositioning(false);
    EXPECT_FALSE(views.controlsEnabled);
}

namespace {

class GeoLocatorCommandsTest : public SliceAreaCommandsTest
{
protected:
    // Geo-locators at (10, 20), (40, 25) and (70, 30), the listed positions selected.
    void addLocators(const QVector<int> &selected)
    {
        Tvl::GL::GLCollectionWrapper &wrapper = context.project().geoLocators();
        Tvl::GL::GeoLocCollection *locators = wrapper.lockCollection(true);
        for (const auto &[x, y] : { std::pair { 10.0, 20.0 }, { 40.0, 25.0 }, { 70.0, 30.0 } })
            locators->add(Tvl::GL::GeoLocator(QString(), 0, Tvl::Math::Point3D(x, y)));
        locators->setSelection(selected);
        wrapper.unlockQuietly();
    }

    int menus = 0;
    GeoLocatorCommands geoLocators { context, commands, [this] { ++menus; } };
};

} // namespace

// The area keeps its size and heading, centred on the first selected geo-locator.
TEST_F(GeoLocatorCommandsTest, TheInspectionAreaIsCentredOnTheFirstSelectedGeoLocator)
{
    place(30.0);
    addLocators({});
    geoLocators.loadInspectionArea();
    EXPECT_TRUE(views.shown.empty());

    context.project().geoLocators().lockCollection(true)->setSelection({ 1, 2 });
    context.project().geoLocators().unlockQuietly();
    geoLocators.loadInspectionArea();
    const Tvl::Util::InspectionArea &area = context.inspectionArea();
    EXPECT_DOUBLE_EQ(area.centreX(), 40.0);
    EXPECT_DOUBLE_EQ(area.centreY(), 25.0);
    EXPECT_DOUBLE_EQ(area.width(), 4.0);
    EXPECT_DOUBLE_EQ(area.length(), 6.0);
    EXPECT_DOUBLE_EQ(area.heading(), 30.0);
    EXPECT_EQ(views.shown.size(), 1u);
}

TEST_F(GeoLocatorCommandsTest, OnlyTheSelectedGeoLocatorsAreRemoved)
{
    addLocators({ 0, 2 });
    geoLocators.removeSelected();
    EXPECT_EQ(menus, 1);
    Tvl::GL::GLCollectionWrapper &wrapper = context.project().geoLocators();
    const Tvl::GL::GeoLocCollection *left = wrapper.lockCollection(false);
    ASSERT_EQ(left->count(), 1);
    EXPECT_DOUBLE_EQ(left->itemAt(0)->position().x, 40.0);
    wrapper.unlockQuietly();
}

namespace {

// Keeps the texts, and cancels from the first report on once told to.
class TextProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return m_cancelled = m_cancelled || cancel; }
    void setText(const QString &text) override { texts << text; }
    bool isCancelled() override { return m_cancelled; }

    bool cancel = false;
    QStringList texts;

private:
    bool m_cancelled = false;
};

// The Harbour line project (soundings at x 0.5 .. 7.5, -4 m at y 0.5 and -5 m at y 1.5) with
// the filter set-up's one group rejecting every northern sounding, and the window's preview run.
class InspectionAreaPreviewTest : public SliceAreaCommandsTest
{
protected:
    void SetUp() override
    {
        SliceAreaCommandsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraInspectionAreaTest")));
        views.previewFilter
            = [this](Tvl::Util::IProgress *progress) { return filters.runPreview(progress); };
        context.progress = &progress;
    }
    static Tvl::Filter::FilterGroupCollection northGroup()
    {
        Tvl::Math::PolyLine3D north;
        for (const auto &[x, y] :
            { std::pair { -10.0, 1.0 }, { 20.0, 1.0 }, { 20.0, 2.0 }, { -10.0, 2.0 } })
            north.addPoint(Tvl::Math::Point3D(x, y));
        Tvl::Filter::FilterRejectAll reject;
        reject.area.setPolygon(north, true);
        Tvl::Filter::FilterGroup group(QStringLiteral("North"), QStringLiteral("t"));
        group.addFilter(&reject);
        Tvl::Filter::FilterGroupCollection groups;
        groups.add(group);
        return groups;
    }
    // 2.6 m by 3 m round (x, 1): the soundings of the three pings nearest to x.
    static Tvl::Util::InspectionArea areaAt(double x)
    {
        Tvl::Util::InspectionArea area;
        area.setArea(x, 1.0, 2.6, 3.0, false, true);
        return area;
    }
    // The x of the beams, and how many of them are rejected.
    static std::pair<std::vector<double>, int> beams(const Tvl::Data::FootprintPCollection_t &list)
    {
        std::pair<std::vector<double>, int> seen;
        for (const Tvl::Data::PingBeam *beam : list) {
            seen.first.push_back(beam->easting);
            seen.second += (beam->flags & 0x01) ? 1 : 0;
        }
        std::sort(seen.first.begin(), seen.first.end());
        return seen;
    }

    QTemporaryDir folder;
    TextProgress progress;
    Tvl::Filter::WidgetFilterSetup setup { northGroup() };
    Tvl::Filter::FilterToolBar toolBar;
    QuietFilterViews filterViews;
    FilterCommands filters { context, context.runner(), setup, toolBar, filterViews };
};

} // namespace

// The line's point file removed by another program after the open: the area loads without its
// pings and says why.
TEST_F(InspectionAreaPreviewTest, AnAreaOverAPointFileRemovedSinceTheOpenNamesIt)
{
    const Tvl::Sp::Index &index = context.project().getIndex();
    const QString line = index.getFilePath(index.entries().begin());
    ASSERT_TRUE(QFile::remove(line));
    context.told.clear();
    ASSERT_TRUE(commands.submit(areaAt(1.5)));
    EXPECT_TRUE(context.project().inspection().insideBeams().empty());
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("The point file ") + QDir::toNativeSeparators(line)
            + QStringLiteral(" is gone (removed or renamed by another program): its soundings "
                             "were not read.") });
    // An area beside it reads nothing of the file and says nothing of it.
    context.told.clear();
    ASSERT_TRUE(commands.submit(areaAt(40.0)));
    EXPECT_TRUE(context.told.isEmpty()) << context.told.join('|').toStdString();
}

// The preview is on and the area moves: the new area's points are previewed with the group,
// and saving the preview writes what it shows into the point file.
TEST_F(InspectionAreaPreviewTest, AMovedAreaIsPreviewedAgainAndItsPreviewSaved)
{
    ASSERT_TRUE(commands.submit(areaAt(1.5)));
    ASSERT_EQ(beams(context.project().inspection().insideBeams()).first.size(), 6u);
    filters.previewChanged(Tvl::Filter::WidgetFilterSetup::PreviewOn);
    ASSERT_TRUE(context.project().isFilterPreviewActive());
    EXPECT_EQ(beams(context.project().inspection().previewBeams()).second, 3);

    progress.texts.clear();
    context.progressTitles.clear();
    ASSERT_TRUE(commands.submit(areaAt(5.5)));
    EXPECT_EQ(context.progressTitles, QStringList { QStringLiteral("Loading Inspection Area") });
    const int filtering = progress.texts.indexOf(QStringLiteral("Executing Preview Filter"));
    EXPECT_GE(filtering, 0) << progress.texts.join('|').toStdString();
    EXPECT_GT(progress.texts.indexOf(QStringLiteral("Updating Graphs")), filtering);
    EXPECT_TRUE(context.project().isFilterPreviewActive());
    const std::vector<double> moved { 4.5, 4.5, 5.5, 5.5, 6.5, 6.5 };
    EXPECT_EQ(beams(context.project().inspection().insideBeams()), (std::pair { moved, 0 }));
    // The three northern soundings, rejected in the preview only.
    EXPECT_EQ(beams(context.project().inspection().previewBeams()), (std::pair { moved, 3 }));
    EXPECT_DOUBLE_EQ(views.shown.back().centreX(), 5.5);

    filters.previewChanged(Tvl::Filter::WidgetFilterSetup::PreviewSave);
    EXPECT_FALSE(context.project().isFilterPreviewActive());
    const std::vector<Tvl::Data::PingResult> stored = storedPings(context.project(), 1);
    ASSERT_EQ(stored.size(), 8u);
    for (size_t p = 0; p < stored.size(); ++p) {
        const bool previewed = p >= 4 && p <= 6;
        EXPECT_EQ(stored[p].beams[0].flags & 0x01, 0) << p;
        EXPECT_EQ(stored[p].beams[1].flags & 0x01, previewed ? 0x01 : 0x00) << p;
    }
}

// A load that is cancelled leaves the area that was there, with its points and its preview.
TEST_F(InspectionAreaPreviewTest, ACancelledLoadKeepsTheAreaThereWas)
{
    ASSERT_TRUE(commands.submit(areaAt(1.5)));
    filters.previewChanged(Tvl::Filter::WidgetFilterSetup::PreviewOn);
    const size_t shown = views.shown.size();

    progress.cancel = true;
    commands.submit(areaAt(5.5));
    const std::vector<double> kept { 0.5, 0.5, 1.5, 1.5, 2.5, 2.5 };
    EXPECT_DOUBLE_EQ(context.inspectionArea().centreX(), 1.5);
    EXPECT_DOUBLE_EQ(GlobalSettings::instance().getInspectionArea().centreX(), 1.5);
    EXPECT_EQ(beams(context.project().inspection().insideBeams()), (std::pair { kept, 0 }));
    EXPECT_EQ(beams(context.project().inspection().previewBeams()), (std::pair { kept, 3 }));
    ASSERT_EQ(views.shown.size(), shown + 1);
    EXPECT_DOUBLE_EQ(views.shown.back().centreX(), 1.5);
}
