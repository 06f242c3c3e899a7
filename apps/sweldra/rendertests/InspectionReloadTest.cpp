// The window's views after the inspection area was loaded anew behind them: a line whose pings
// the area holds imported again through Add Files, from a source that starts a ping later. The
// 3-D view and the slice view show the line that came in, and a reject there lands on the
// sounding the user picked.
#include "RenderTestSupport.h"
#include "ShiftedLine.h"
#include "SweldraProjectMaker.h"
#include "WriterFixtures.h"

#include "appwidgets/SliceCurve.h"
#include "appwidgets/SliceCurveSet.h"
#include "appwidgets/SliceViewPlot.h"
#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "gridtools/HoleInterpolator.h"
#include "gridtools/widgets/GridToolCommands.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "panel3d/Widget3DPanel.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaProjectProperties.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "shell/MainWindow.h"
#include "sliceview/WidgetSliceView.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"
#include "util/InspectionArea.h"
#include "view/SelectionTool.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/view/Widget3DView.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

class InspectionReloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraInspectionReloadTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

    // By default x -1 .. 9, y 0 .. 2: every sounding of the line inside; slice 0 holds the row
    // y 0.5, each slice the next metre.
    static void placeArea(MainWindow &window, double x = 4.0, double y = 1.0, double length = 10.0,
        double width = 2.0, int slice = 0)
    {
        Tvl::Util::InspectionArea area;
        area.setArea(x, y, length, width, false, false);
        area.setSliceIndex(slice);
        emit window.chartView()->drawing().inspectionAreaAddIn()->OnInspectionAreaUpdated(area);
    }

    // The window as the user has it: shown, the 3-D view in front of its tabs.
    static void showWithThe3DView(MainWindow &window)
    {
        window.setEnabled(true);
        window.resize(1280, 860);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QDockWidget *view3d = window.dock(QStringLiteral("3D View"));
        ASSERT_NE(view3d, nullptr);
        view3d->raise();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.panel3D()->isVisible(); }, 5000));
    }

    // The world positions the 3-D view holds.
    static std::vector<Tvl::Math::Point3D> shownIn3D(MainWindow &window)
    {
        Tvl::VTKWidgets::Widget3DView *view = window.panel3D()->view();
        const Tvl::Math::Point3D origin = view->Origin();
        std::vector<Tvl::Math::Point3D> shown;
        for (int i = 0; i < view->pointStore().pointCount(); ++i) {
            const Tvl::Math::Point3D scene = view->pointStore().pointAt(i);
            shown.emplace_back(scene.x + origin.x, scene.y + origin.y, 0.0);
        }
        return shown;
    }

    // The 3-D view's points are the area's inside beams, index by index (a pick there is an
    // index into them), and the slice view draws each beam of the area's slice.
    static void expectViewsShowTheInspection(MainWindow &window)
    {
        const Tvl::Data::FootprintPCollection_t &inside
            = window.project().inspection().insideBeams();
        const std::vector<Tvl::Math::Point3D> shown = shownIn3D(window);
        ASSERT_EQ(shown.size(), inside.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].x, inside[i]->easting, 1e-3) << "point " << i;
            EXPECT_NEAR(shown[i].y, inside[i]->northing, 1e-3) << "point " << i;
        }
        int drawn = 0;
        for (const Tvl::AppWidgets::SliceCurve &curve :
            window.sliceView()->plot()->curves().accepted())
            drawn += curve.keys.size();
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(drawn, int(window.project().inspection().sliceBeams().size()));
    }

    // The 3-D view's index of the sounding it shows at x, y 0.5; -1 when it shows none there.
    static int indexIn3D(MainWindow &window, double x)
    {
        const std::vector<Tvl::Math::Point3D> shown = shownIn3D(window);
        for (size_t i = 0; i < shown.size(); ++i) {
            if (std::fabs(shown[i].x - x) < 1e-3 && std::fabs(shown[i].y - 0.5) < 1e-3)
                return int(i);
        }
        return -1;
    }

    // The user's reject in the 3-D view: the view's selection of the point shown at x.
    static void rejectIn3D(MainWindow &window, double x)
    {
        const int index = indexIn3D(window, x);
        ASSERT_GE(index, 0) << "the 3-D view shows no sounding at x " << x;
        emit window.panel3D()->view()->OnPointsSelected(1, { index });
    }

    // The user's lasso in the slice view around the sounding drawn at x, -4 m: the slice runs
    // along the area's x axis from its centre at x 4.
    static void rejectInSlice(MainWindow &window, double x)
    {
        const double along = x - 4.0;
        Tvl::Math::PolyLine3D box;
        for (const Tvl::Math::Point3D &corner : { Tvl::Math::Point3D(along - 0.3, -4.5),
                 Tvl::Math::Point3D(along + 0.3, -4.5), Tvl::Math::Point3D(along + 0.3, -3.5),
                 Tvl::Math::Point3D(along - 0.3, -3.5) })
            box.addPoint(corner);
        emit window.sliceView()->plot()->OnSelected(box, Tvl::View::SelectionTool::eLasso);
    }

    // The line imported again through the window's Add Files, as raw processing does.
    void importAgain(MainWindow &window, const QString &source)
    {
        Tvl::Testing::ModalAnswer<AddFilesWizard> wizard([&](AddFilesWizard &shown) {
            shown.data().files = QStringList { source };
            shown.data().reimportExisting = true;
            shown.QDialog::done(QDialog::Accepted);
        });
        messages.clear();
        ASSERT_TRUE(window.menuCommands().run("OnAddFilesToProject"));
        ASSERT_EQ(wizard.answered(), 1);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Added 16 points from 1 files")))
            << messages.join('\n').toStdString();
    }

    // The project of one line opened in the window shown, the area over the line's 16
    // soundings.
    static void openWithTheLineInTheArea(MainWindow &window, const QString &index)
    {
        ASSERT_TRUE(window.loadProject(index));
        ASSERT_NO_FATAL_FAILURE(showWithThe3DView(window));
        placeArea(window);
        ASSERT_EQ(window.project().inspection().insideBeams().size(), 16u);
        ASSERT_EQ(shownIn3D(window).size(), 16u);
    }

    // The project's line 1 as stored: its 16 soundings, rejected where rejected says.
    static void expectStoredRejects(
        const QString &index, const std::function<bool(const Tvl::Data::PingBeam &)> &rejected)
    {
        ProjectManagement reader;
        ASSERT_EQ(reader.openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        size_t beams = 0;
        for (const Tvl::Data::PingResult &ping : storedPings(reader, 1)) {
            for (const Tvl::Data::PingBeam &beam : ping.beams) {
                ++beams;
                EXPECT_EQ(beam.flags & 0x01, rejected(beam) ? 0x01 : 0x00)
                    << "beam at x " << beam.easting << ", y " << beam.northing;
            }
        }
        EXPECT_EQ(beams, 16u);
        reader.closeProject(ProjectManagement::Closing::WriteNothing);
    }

    // 1 m cells x 0 .. 10, y 0 .. 5, one ping a column, holes in the cells (2, 2) and (7, 2);
    // the project opened in the window as the user has it.
    void openSurfaceWithHoles(std::unique_ptr<MainWindow> &window)
    {
        std::vector<Tvl::Data::PingResult> pings;
        for (int x = 0; x < 10; ++x) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int y = 0; y < 5; ++y) {
                if ((x != 2 && x != 7) || y != 2)
                    beams.push_back({ { x + 0.5, y + 0.5 }, -4.0 });
            }
            pings.push_back(WriterFixtures::makePing(1.7e9 + x, x + 0.5, 0.5, beams));
        }
        const QString source = folder.filePath(QStringLiteral("surface.tvlres"));
        ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
        const QString index = makeHarbourProject(folder.path(), source, nullptr);
        ASSERT_FALSE(index.isEmpty());
        window = std::make_unique<MainWindow>(prompt);
        ASSERT_TRUE(window->loadProject(index));
        ASSERT_NO_FATAL_FAILURE(showWithThe3DView(*window));
    }

    // Interpolate Holes over the whole survey or the selected area of 4 m from x left, y 1,
    // appending to the earlier interpolation or in its place.
    void interpolate(MainWindow &window, const char *area, double left, bool append)
    {
        GridToolCommands &tools = window.gridTools();
        tools.setMessageHook([this](const QString &caption, const QString &text) {
            toolMessages << caption + QStringLiteral(": ") + text;
        });
        tools.setDialogHook([area, append](QDialog &dialog) {
            dialog.findChild<QRadioButton *>(QString::fromLatin1(area))->click();
            dialog.findChild<QCheckBox *>(QStringLiteral("cbAppend"))->setChecked(append);
            dialog.accept();
        });
        tools.areas.selectedArea.setRectXY(left, 1.0, left + 3.0, 4.0);
        // In place: Yes to removing the earlier interpolation.
        Tvl::Testing::ModalAnswer<QMessageBox> removing(
            [](QMessageBox &box) { box.done(QMessageBox::Yes); });
        tools.OnInterpolation();
        EXPECT_EQ(removing.answered(), append ? 0 : 1);
    }

    // The point files taken out of the project in its properties, as the user does.
    static void removeInProperties(MainWindow &window)
    {
        Tvl::Testing::ModalAnswer<DiaProjectProperties> properties([](DiaProjectProperties &shown) {
            shown.findChild<QTableWidget *>(QStringLiteral("tableFiles"))->selectAll();
            EXPECT_TRUE(shown.removeSelectedFiles(false));
            shown.accept();
        });
        ASSERT_TRUE(window.menuCommands().run("OnShowProjectProperties"));
        ASSERT_EQ(properties.answered(), 1);
    }

    QTemporaryDir folder;
    // What the grid tools told, each as "caption: text".
    QStringList toolMessages;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    QStringList &messages = prompt->messages;
};

} // namespace

// For each kind of line and each view: the views show x 1.5 to 8.5 once the line came in again,
// and the reject of the sounding shown at x 3.5 is the one the file keeps, the only one.
TEST_F(InspectionReloadTest, AfterAReimportTheViewsShowTheNewLineAndARejectTakesThePickedSounding)
{
    const std::pair<const char *, std::function<void(MainWindow &, double)>> views[] = {
        { "3-D view", &InspectionReloadTest::rejectIn3D },
        { "slice view", &InspectionReloadTest::rejectInSlice },
    };
    for (const ShiftedLine::Kind &kind : ShiftedLine::kinds())
    for (const auto &view : views) {
        SCOPED_TRACE(kind.name);
        SCOPED_TRACE(view.first);
        const QString sub = folder.filePath(QString::fromLatin1(kind.name).replace(' ', '_')
            + QLatin1Char('-') + QString::fromLatin1(view.first).replace(' ', '_'));
        ASSERT_TRUE(QDir().mkpath(sub));
        const QString source = sub + QLatin1Char('/') + QLatin1String(kind.fileName);
        ASSERT_TRUE(kind.write(source, 0));
        const QString index = makeHarbourProject(sub, source, nullptr);
        ASSERT_FALSE(index.isEmpty());
        {
            MainWindow window(prompt);
            ASSERT_NO_FATAL_FAILURE(openWithTheLineInTheArea(window, index));
            EXPECT_GE(indexIn3D(window, 0.5), 0);

            ASSERT_TRUE(kind.write(source, 1));
            ASSERT_NO_FATAL_FAILURE(importAgain(window, source));
            // What the 3-D view shows is the line that came in.
            const std::vector<Tvl::Math::Point3D> shown = shownIn3D(window);
            ASSERT_EQ(shown.size(), 16u);
            double least = DBL_MAX;
            double most = -DBL_MAX;
            for (const Tvl::Math::Point3D &point : shown) {
                least = std::min(least, point.x);
                most = std::max(most, point.x);
            }
            EXPECT_NEAR(least, 1.5, 1e-3);
            EXPECT_NEAR(most, 8.5, 1e-3);
            // And the slice's, which runs along x from the area's centre at x 4.
            QVector<double> along;
            for (const Tvl::AppWidgets::SliceCurve &curve :
                window.sliceView()->plot()->curves().accepted())
                along += curve.keys;
            ASSERT_EQ(along.size(), 8);
            EXPECT_NEAR(*std::min_element(along.begin(), along.end()), 1.5 - 4.0, 1e-3);
            EXPECT_NEAR(*std::max_element(along.begin(), along.end()), 8.5 - 4.0, 1e-3);

            ASSERT_NO_FATAL_FAILURE(expectViewsShowTheInspection(window));

            view.second(window, 3.5);
            EXPECT_EQ(window.project().undoStack().count(), 1);
            EXPECT_TRUE(window.project().saveProject())
                << window.project().lastError().toStdString();
        }
        expectStoredRejects(index, [](const Tvl::Data::PingBeam &beam) {
            return ShiftedLine::isAt(beam, 3.5);
        });
    }
}

// Interpolate Holes run again, appending, over an area that holds the earlier interpolation's
// points: its import fills that file anew, and the 3-D and slice views show what the area holds
// then, the point of the hole filled last among them.
TEST_F(InspectionReloadTest, InterpolateHolesRunAgainOverTheAreaIsShownInTheViews)
{
    std::unique_ptr<MainWindow> window;
    ASSERT_NO_FATAL_FAILURE(openSurfaceWithHoles(window));
    // The first hole filled; the area then loaded over the whole surface, its point among them.
    interpolate(*window, "rbSelectedArea", 1.0, true);
    ASSERT_NE(window->project().getInterpolatedPointsFileId(), 0);
    // The slice holds the row of the holes, y 2.5.
    placeArea(*window, 5.0, 2.5, 12.0, 5.0, 2);
    const size_t before = window->project().inspection().insideBeams().size();
    ASSERT_GT(before, 48u);
    ASSERT_NO_FATAL_FAILURE(expectViewsShowTheInspection(*window));

    interpolate(*window, "rbEntireSurvey", 1.0, true);
    EXPECT_GT(window->project().inspection().insideBeams().size(), before);
    ASSERT_NO_FATAL_FAILURE(expectViewsShowTheInspection(*window));
    QFile::remove(HoleInterpolator::exportPath());
}

// Interpolate Holes run again in place of the earlier interpolation, over an area that holds its
// points: the new file takes the removed one's id, and no loaded ping stands for a record of it
// that holds another point.
TEST_F(InspectionReloadTest, InterpolateHolesRunAgainInPlaceLeavesNoLoadedPingOfTheEarlierPoints)
{
    std::unique_ptr<MainWindow> window;
    ASSERT_NO_FATAL_FAILURE(openSurfaceWithHoles(window));
    interpolate(*window, "rbEntireSurvey", 1.0, true);
    const int interpolated = window->project().getInterpolatedPointsFileId();
    ASSERT_NE(interpolated, 0);
    placeArea(*window, 5.0, 2.5, 12.0, 5.0, 2);
    ASSERT_NO_FATAL_FAILURE(expectViewsShowTheInspection(*window));

    // Only the hole at x 7.5 this time.
    interpolate(*window, "rbSelectedArea", 6.0, false);
    EXPECT_EQ(toolMessages.size(), 0) << toolMessages.join('\n').toStdString();
    ASSERT_EQ(window->project().getInterpolatedPointsFileId(), interpolated);
    std::map<qint64, const Tvl::Data::PingResult *> stored;
    const std::vector<Tvl::Data::PingResult> file = storedPings(window->project(), interpolated);
    ASSERT_FALSE(file.empty());
    for (const Tvl::Data::PingResult &ping : file)
        stored[ping.recordPosition] = &ping;
    for (const Tvl::Data::PingResult &ping : window->project().inspection().pings()) {
        if (ping.fileId != interpolated)
            continue;
        const auto it = stored.find(ping.recordPosition);
        ASSERT_NE(it, stored.end()) << "record " << ping.recordPosition;
        ASSERT_EQ(ping.beams.size(), it->second->beams.size());
        for (size_t i = 0; i < ping.beams.size(); ++i) {
            EXPECT_NEAR(ping.beams[i].easting, it->second->beams[i].easting, 1e-6);
            EXPECT_NEAR(ping.beams[i].northing, it->second->beams[i].northing, 1e-6);
        }
    }
    const std::vector<Tvl::Math::Point3D> shown = shownIn3D(*window);
    EXPECT_EQ(shown.size(), window->project().inspection().insideBeams().size());
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                  [](const Tvl::Math::Point3D &point) {
                      return std::fabs(point.x - 2.5) < 0.5 && std::fabs(point.y - 2.5) < 0.5;
                  }),
        0);
    QFile::remove(HoleInterpolator::exportPath());
}

// The line whose pings the area holds taken out of the project: the views let them go with it.
// Ids are given out again, so a line added next under the removed line's id would otherwise take
// a reject of a sounding the views still show from the removed one.
TEST_F(InspectionReloadTest, AfterTheAreasLineIsRemovedTheViewsLetItGoAndAnEditTouchesNoOtherLine)
{
    for (const ShiftedLine::Kind &kind : ShiftedLine::kinds()) {
        SCOPED_TRACE(kind.name);
        const QString sub = folder.filePath(QString::fromLatin1(kind.name).replace(' ', '_'));
        ASSERT_TRUE(QDir().mkpath(sub));
        const QString suffix = QFileInfo(QString::fromLatin1(kind.fileName)).suffix();
        const QString removed = sub + QStringLiteral("/removed.") + suffix;
        ASSERT_TRUE(kind.write(removed, 0));
        const QString index = makeHarbourProject(sub, removed, nullptr);
        ASSERT_FALSE(index.isEmpty());
        const QString added = sub + QStringLiteral("/added.") + suffix;
        ASSERT_TRUE(kind.write(added, 1));
        {
            MainWindow window(prompt);
            ASSERT_NO_FATAL_FAILURE(openWithTheLineInTheArea(window, index));

            ASSERT_NO_FATAL_FAILURE(removeInProperties(window));
            EXPECT_EQ(window.project().getIndex().fileCount(), 0u);
            EXPECT_TRUE(window.project().inspection().pings().empty());
            EXPECT_TRUE(shownIn3D(window).empty());
            int drawn = 0;
            for (const Tvl::AppWidgets::SliceCurve &curve :
                window.sliceView()->plot()->curves().accepted())
                drawn += curve.keys.size();
            EXPECT_EQ(drawn, 0);

            // The next line takes the removed one's id; the user rejects what the 3-D view
            // shows.
            Tvl::Testing::ModalAnswer<AddFilesWizard> wizard([&](AddFilesWizard &shown) {
                shown.data().files = QStringList { added };
                shown.data().reimportExisting = false;
                shown.QDialog::done(QDialog::Accepted);
            });
            ASSERT_TRUE(window.menuCommands().run("OnAddFilesToProject"));
            ASSERT_EQ(wizard.answered(), 1);
            ASSERT_EQ(window.project().getIndex().fileCount(), 1u);
            ASSERT_NE(window.project().getIndex().find(1), window.project().getIndex().end());
            if (const int shown = indexIn3D(window, 3.5); shown >= 0)
                emit window.panel3D()->view()->OnPointsSelected(1, { shown });
            EXPECT_TRUE(window.project().saveProject())
                << window.project().lastError().toStdString();
        }
        expectStoredRejects(index, [](const Tvl::Data::PingBeam &) { return false; });
    }
}

// The 3-D view closed while the area's line is removed: shown again, it holds what the area
// holds, no point of the removed line.
TEST_F(InspectionReloadTest, The3DViewShownAgainAfterTheAreasLineWasRemovedShowsNoPointOfIt)
{
    const QString removed = folder.filePath(QStringLiteral("removed.tvlres"));
    ASSERT_TRUE(ShiftedLine::kinds().front().write(removed, 0));
    const QString index = makeHarbourProject(folder.path(), removed, nullptr);
    ASSERT_FALSE(index.isEmpty());
    MainWindow window(prompt);
    ASSERT_NO_FATAL_FAILURE(openWithTheLineInTheArea(window, index));
    QDockWidget *view3d = window.dock(QStringLiteral("3D View"));
    view3d->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.panel3D()->isVisible(); }, 5000));

    ASSERT_NO_FATAL_FAILURE(removeInProperties(window));
    ASSERT_TRUE(window.project().inspection().insideBeams().empty());
    view3d->show();
    view3d->raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.panel3D()->isVisible(); }, 5000));
    EXPECT_TRUE(shownIn3D(window).empty());
}
