/*
 * Loads a small trajectory through a TrajectManager and checks what the TrajectoryEditWidget on
 * top of it draws and reports. SetUp writes six positions to a file, builds the widget on the
 * still empty manager and then loads, so the data reaches the widget through the manager. Changes
 * to the document are announced with markModified, after which the tests read the series of the
 * height and plan plots. Cursor signals of one plot are emitted by hand to see the widget report a
 * position and move the marker in the other plot.
 */
#include "editor/TrajectoryEditWidget.h"

#include "data/traject/Trajectory.h"
#include "editor/TrajectManager.h"
#include "plots/Serie.h"
#include "plots/XYPlot.h"
#include "testing/WidgetScreenshot.h"
#include "view/QCustomPlotMarker.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

using Tvl::PEP::Serie;
using Tvl::PEP::sSeriePointID;
using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;

namespace {

// Two files of three positions, 1 s apart along an east-going line.
// 0: accepted, height shifted by 0.5; 1: accepted, shifted 2 m east; 2: neither accepted nor
// flagged; 3: rejected by hand; 4, 5: accepted.
class TrajectoryEditWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Trajectory t;
        t.coordinateState = Trajectory::StateGeographic;
        t.crs = Tvl::Math::CRSDef::wgs84();
        t.fileNames[1] = QStringLiteral("a.db");
        t.fileNames[2] = QStringLiteral("b.db");
        for (int i = 0; i < 6; ++i) {
            Position p;
            // Integer division puts positions 0 to 2 in file 1 and 3 to 5 in file 2, which become
            // the two sections.
            p.fileNumber = qint16(1 + i / 3);
            p.flags = i == 2 || i == 3 ? 0 : Position::FlagAccepted;
            p.rejectCode = i == 3 ? 1 : 0;
            p.quality = 4;
            p.time = 1000.0 + i;
            // At latitude 52 a step of 1e-4 degrees is nearly 7 m, so the 2 m shift of position 1
            // cannot land on a neighbour.
            p.x = 4.0 + i * 1e-4;
            p.y = 52.0;
            p.z = p.secondHeight = 10.0f + i;
            p.dz = i == 0 ? 0.5f : 0.0f;
            // The three parts add up to 1 + 0.25 + 2 = 3.25, the sensor height looked for later.
            // It is far from z, so the two kinds of height cannot be confused.
            p.extra1 = 1.0f;
            p.extra2 = 0.25f;
            p.extra3 = 2.0f;
            t.positions.push_back(p);
        }
        t.sortAndMarkSections();
        const QString path = dir.filePath(QStringLiteral("run.tvltrj"));
        ASSERT_TRUE(t.saveToFile(path));
        // The file holds geographic degrees and the manager is given another CRS, so the plan
        // tests compare with at(i) and not with the x and y set above.
        manager.setCrs(Tvl::Math::CRSDef(32631));
        widget = std::make_unique<TrajectoryEditWidget>(&manager);
        widget->setMapSource(0);
        widget->resize(1000, 700);
        ASSERT_TRUE(manager.load(path, nullptr));
        ASSERT_EQ(manager.sections().size(), 2u);
        for (int s = 0; s < 2; ++s)
            manager.setSectionVisible(s, true);
        manager.markModified(TrajectManager::ChangedVisibility);
        // Shift position 1 in the plan through the document itself.
        const_cast<Position &>(manager.trajectory().positions[1]).dx = 2.0;
        // The write above goes past the manager, so this call is what tells the widget to build
        // its series again.
        manager.markModified(TrajectManager::ChangedData);
    }

    // Each section has its own series of the same name, so the name alone is not enough. The
    // result is null when no series matches, and callers check for that.
    static Serie *named(const QList<Serie *> &list, const QString &name, int ordinal)
    {
        for (Serie *s : list)
            if (s->name() == name && s->sectionOrdinal == ordinal)
                return s;
        return nullptr;
    }

    static bool holds(const Serie *serie, double x, double y)
    {
        // The tolerances are far below the 0.5 height shift and the 2 m plan shift, so a shifted
        // point never passes for the unshifted one.
        for (const QPointF &p : serie->data())
            if (std::abs(p.x() - x) < 1e-6 && std::abs(p.y() - y) < 1e-4)
                return true;
        return false;
    }

    const Position &at(int i) const { return manager.trajectory().positions[size_t(i)]; }

    QTemporaryDir dir;
    TrajectManager manager;
    // Declared after the manager and so destroyed before it, since the widget was given a pointer
    // to the manager.
    std::unique_ptr<TrajectoryEditWidget> widget;
};

} // namespace

TEST_F(TrajectoryEditWidgetTest, HeightSeriesShowShiftedAndUnshiftedHeights)
{
    auto *plot = widget->heightPlot();
    Serie *final = named(plot->normalSeries(), "Final", 0);
    Serie *finalRej = named(plot->rejectedSeries(), "Final-Rej", 0);
    Serie *sensors = named(plot->normalSeries(), "Height from Sensors", 0);
    ASSERT_TRUE(final && finalRej && sensors);
    // Accepted and shifted: final at 10.5, the unshifted 10 among the rejected.
    EXPECT_TRUE(holds(final, 1000, 10.5));
    EXPECT_TRUE(holds(finalRej, 1000, 10.0));
    // Neither accepted nor flagged: drawn as final.
    EXPECT_TRUE(holds(final, 1002, 12.0));
    EXPECT_FALSE(holds(finalRej, 1002, 12.0));
    // Draft 2 + tide 1 + heave 0.25.
    EXPECT_TRUE(holds(sensors, 1001, 3.25));
    // Without indices these values cannot be traced back to positions, so they can be looked at
    // but not selected.
    EXPECT_FALSE(sensors->hasIndices());
    Serie *rejected = named(plot->rejectedSeries(), "Final-Rej", 1);
    ASSERT_NE(rejected, nullptr);
    EXPECT_TRUE(holds(rejected, 1003, 13.0));
    // Two sections, one legend.
    EXPECT_EQ(plot->legend->itemCount(), 5);
}

TEST_F(TrajectoryEditWidgetTest, PlanSeriesShowShiftedPlaceAsAcceptedAndTheOldOneAsRejected)
{
    auto *plot = widget->planPlot();
    Serie *accepted = named(plot->normalSeries(), "ACCEPTED", 0);
    Serie *rejected = named(plot->rejectedSeries(), "REJECTED", 0);
    ASSERT_TRUE(accepted && rejected);
    EXPECT_TRUE(holds(accepted, at(1).x + 2.0, at(1).y));
    EXPECT_TRUE(holds(rejected, at(1).x, at(1).y));
    // Position 2 is drawn yellow: neither accepted nor flagged.
    const int p2 = accepted->data().indexOf(QPointF(at(2).x, at(2).y));
    ASSERT_GE(p2, 0);
    // p2 is the place within the series. pointIndex turns it into the index in the trajectory,
    // which is what an edit needs.
    EXPECT_EQ(accepted->pointIndex(p2), 2);
    EXPECT_EQ(plot->plottableCount(), 6); // two series and a start symbol per section
}

TEST_F(TrajectoryEditWidgetTest, SectionBackgroundLeavesUnflaggedPositionsUnpainted)
{
    auto *plot = widget->heightPlot();
    auto *item = plot->findChild<QCPItemPixmap *>(QStringLiteral("sectionBackground"));
    ASSERT_NE(item, nullptr);
    EXPECT_NE(plot->layer(QStringLiteral("sectionBackground")), nullptr);
    const QImage image = item->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(2000, 2));
    // Times 1000..1005 over 2000 columns: position 2 paints columns 400..800, 3 800..1200.
    const QColor accepted = QColor::fromRgba(qUnpremultiply(image.pixel(200, 0)));
    // In premultiplied form a full green at alpha 50 is stored as 50, so qUnpremultiply has to
    // undo this before the channel can be compared with 255. Columns 200, 600 and 1000 lie in the
    // middle of their stretches, away from the borders.
    EXPECT_EQ(accepted.green(), 255);
    EXPECT_EQ(accepted.alpha(), 50);
    // QColor built from a QRgb ignores the alpha, so this compares only the colour channels.
    EXPECT_EQ(QColor(image.pixel(600, 1)), QColor(Qt::white));
    const QColor rejected = QColor::fromRgba(qUnpremultiply(image.pixel(1000, 0)));
    EXPECT_EQ(rejected.red(), 255);
    EXPECT_EQ(rejected.alpha(), 50);
    EXPECT_FALSE(Tvl::Testing::screenshot(*widget, QStringLiteral("velmora_edit_widget")).isNull());
}

TEST_F(TrajectoryEditWidgetTest, CursorReportsAndMirrors)
{
    QList<std::pair<const Position *, QString>> reports;
    QObject::connect(widget.get(), &TrajectoryEditWidget::cursorInfoChanged, widget.get(),
        [&](const Position *p, QPointF, bool, QString name) { reports.append({ p, name }); });

    // A point of a value-only series has no position.
    sSeriePointID gps;
    gps.serieId = 0;
    gps.pointIndex = INT_MIN;
    // The marker is shown first, so that the report without a position must hide it.
    widget->planPlot()->showCursorMarkers(1, 1, true);
    emit widget->heightPlot()->mouseMoveOverPoint(&gps, 1000, 10);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].first, nullptr);
    EXPECT_FALSE(widget->planPlot()->vertexMarker().isShown());

    sSeriePointID final;
    final.serieId = 1;
    final.pointIndex = 4;
    emit widget->heightPlot()->mouseMoveOverPoint(&final, 1004, 14);
    ASSERT_EQ(reports.size(), 2);
    // The addresses are compared: the report points into the manager's own trajectory and is no
    // copy.
    EXPECT_EQ(reports[1].first, &at(4));
    EXPECT_EQ(reports[1].second, manager.sections()[1].name);
    EXPECT_TRUE(widget->planPlot()->vertexMarker().isShown());

    // The valid indices are 0 to 5. An index past the end must give no position and hide the
    // marker, this time from the plan to the height plot.
    final.pointIndex = 99;
    emit widget->planPlot()->mouseMoveOverPoint(&final, 0, 0);
    EXPECT_EQ(reports.last().first, nullptr);
    EXPECT_FALSE(widget->heightPlot()->vertexMarker().isShown());
}

TEST_F(TrajectoryEditWidgetTest, ZoomSurvivesARebuildWhileTheViewStillShowsData)
{
    auto *plot = widget->heightPlot();
    // This view lies within the data, 1000 to 1005, so the rebuild keeps it. The later view of
    // 5000 to 6000 shows no data, and the rebuild returns to the full extent.
    plot->xAxis->setRange(1001, 1002);
    manager.markModified(TrajectManager::ChangedData);
    EXPECT_DOUBLE_EQ(plot->xAxis->range().lower, 1001);
    EXPECT_DOUBLE_EQ(plot->xAxis->range().upper, 1002);
    plot->xAxis->setRange(5000, 6000);
    manager.markModified(TrajectManager::ChangedData);
    EXPECT_DOUBLE_EQ(plot->xAxis->range().lower, 1000);
    EXPECT_DOUBLE_EQ(plot->xAxis->range().upper, 1005);
}
