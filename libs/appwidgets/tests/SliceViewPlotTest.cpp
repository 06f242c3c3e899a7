/*
 * Drives the slice plot through mouse events, its selection signal and its setters, then checks
 * the beams, the emitted signals and the drawn picture. SetArea gives the plot pointers into a
 * fixture, and edits are written through them, so results are read from the fixture's beams. An
 * edit that changes something goes on the undo stack and emits OnModification with the kind of
 * edit as first argument. Undoing emits the signal again with the kind of the inverse edit. Tests
 * that work in pixels use a plot that has been resized and shown.
 */
#include "appwidgets/SliceViewPlot.h"
#include "view/QCPCurveEx.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include "SliceFixture.h"

using Tvl::AppWidgets::SliceViewPlot;

namespace {

// A seabed from x -40 to 40 with a spike at 0, in two files.
SliceFixture seabed()
{
    SliceFixture f({});
    // Beam index is x + 40, so beam 40 lies at x = 0. Heights rise from -22 at x = -40 to -18 at x
    // = 40, and file 2 starts at x = 10.
    for (int i = -40; i <= 40; ++i) {
        SliceFixture::Point p { i < 10 ? 1 : 2, double(i), -20.0 + 0.05 * i, 0 };
        f.beams.push_back({});
        Tvl::Data::PingBeam &beam = f.beams.back();
        beam.fileId = p.fileId;
        beam.easting = p.x;
        beam.northing = 0.5;
        beam.height = p.height;
    }
    // Lifts the point at x = 0 from -20 to -14, well clear of its neighbours, so that a small
    // lasso can catch it alone.
    f.beams[40].height = -14.0;
    // The pointers are taken only now because push_back may move the beams while the vector grows.
    f.pointers.clear();
    for (const Tvl::Data::PingBeam &beam : f.beams)
        f.pointers.push_back(&beam);
    // Returning the local moves the vector or builds it in place; either way the beams keep their
    // addresses and the pointers stay good.
    return f;
}

struct ShownPlot
{
    ShownPlot()
    {
        Tvl::AppWidgets::SliceViewSettings settings;
        // Keeps a rejected point in the picture and within reach of the hover search.
        settings.ShowRejectedPoints = true;
        settings.BackgroundColor = QColor(0xC0, 0xC0, 0xC0);
        plot.applySettings(settings, Tvl::View::GlobalPointVisibility());
        plot.resize(640, 400);
        plot.show();
        // Lets the show and resize events arrive before a test converts plot positions to pixels.
        QApplication::processEvents();
    }

    QImage image()
    {
        // Redraws and handles pending events before grabbing, so that the image shows the latest
        // edit.
        plot.replot();
        QApplication::processEvents();
        return plot.grab().toImage();
    }

    // Follows Qt's convention: button is the one that caused the event, buttons are those held
    // down afterwards. A move therefore has NoButton with the left button held, and a release has
    // an empty set.
    void send(QEvent::Type type, const QPointF &pixel, Qt::MouseButton button,
        Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pixel, plot.mapToGlobal(pixel.toPoint()), button, buttons,
            Qt::NoModifier);
        QApplication::sendEvent(&plot, &event);
    }

    // Draws a lasso with the mouse around the plot position (x, z).
    void lassoAround(double x, double z, double pixels)
    {
        // Pixel y grows downwards, so the path starts at the upper left corner and runs clockwise.
        // It ends one pixel below its start.
        const QPoint centre = plot.coordToPixel(x, z);
        send(QEvent::MouseButtonPress, centre + QPointF(-pixels, -pixels), Qt::LeftButton,
            Qt::LeftButton);
        for (const QPointF corner : { QPointF(pixels, -pixels), QPointF(pixels, pixels),
                 QPointF(-pixels, pixels), QPointF(-pixels, -pixels + 1) })
            send(QEvent::MouseMove, centre + corner, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, centre + QPointF(-pixels, -pixels + 1), Qt::LeftButton,
            Qt::NoButton);
    }

    SliceViewPlot plot;
};

void saveShot(const QImage &image, const char *name)
{
    // Pictures are written only when the variable names a folder; an ordinary run leaves no files
    // behind.
    const QString folder = qEnvironmentVariable("TVL_SLICE_SHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QString::fromLatin1(name)));
}

} // namespace

TEST(SliceViewPlotTest, EmptySliceReportsZeroCounts)
{
    SliceViewPlot plot;
    QSignalSpy info(&plot, &SliceViewPlot::FilledSliceInfo);
    QSignalSpy hover(&plot, &SliceViewPlot::OnMouseMoveOverFp);
    plot.SetArea(Tvl::Util::InspectionArea(), {});
    ASSERT_EQ(info.count(), 1);
    EXPECT_EQ(info.at(0).at(0).toString(),
        QString("Points: Accepted:0 Rejected:0 (0.0%) Total Inspection Area:0"));
    // An empty slice also emits the hover signal once, with the largest double as second argument,
    // so a receiver must not take that value for a measurement.
    ASSERT_EQ(hover.count(), 1);
    EXPECT_EQ(hover.at(0).at(1).toDouble(), std::numeric_limits<double>::max());
    EXPECT_FALSE(plot.UndoLastEdit());
    EXPECT_EQ(plot.GetCursorMode(), SliceViewPlot::CursorReject);
    EXPECT_EQ(plot.GetSelectionMode(), Tvl::View::SelectionTool::eLasso);
}

TEST(SliceViewPlotTest, LassoRejectAndItsUndoRestoreThePicture)
{
    SliceFixture f = seabed();
    ShownPlot shown;
    SliceViewPlot &plot = shown.plot;
    QSignalSpy modified(&plot, &SliceViewPlot::OnModification);
    // The pointers reach into f, which is declared before the plot and so is destroyed after it.
    plot.SetArea(Tvl::Util::InspectionArea(), f.pointers, {}, {}, 500);
    const QImage before = shown.image();
    saveShot(before, "slice_before.png");

    shown.lassoAround(0.0, -14.0, 8.0);
    ASSERT_EQ(modified.count(), 1);
    EXPECT_EQ(modified.at(0).at(0).toInt(), 0);
    EXPECT_EQ(f.beams[40].flags, 0x25);
    // The neighbour is one step away in x but lies at -20.05, about six below the spike, so the
    // lasso must miss it.
    EXPECT_EQ(f.beams[39].flags, 0x00);
    EXPECT_TRUE(plot.HasUndoActions());
    const QImage rejected = shown.image();
    saveShot(rejected, "slice_rejected.png");
    EXPECT_NE(rejected, before);

    // Rejecting it again: nothing to do, no edit.
    shown.lassoAround(0.0, -14.0, 8.0);
    EXPECT_EQ(modified.count(), 1);

    ASSERT_TRUE(plot.UndoLastEdit());
    ASSERT_EQ(modified.count(), 2);
    // The first signal reported a reject as 0; taking it back is reported as an accept, 1.
    EXPECT_EQ(modified.at(1).at(0).toInt(), 1);
    // The mark 0x20 and the by-hand bit 0x04 stay after the undo. The image comparison below also
    // shows that these leftover bits do not alter the drawing.
    EXPECT_EQ(f.beams[40].flags, 0x24);
    EXPECT_FALSE(plot.HasUndoActions());
    const QImage after = shown.image();
    saveShot(after, "slice_after_undo.png");
    EXPECT_EQ(after, before);
}

TEST(SliceViewPlotTest, DigitizeLeavesTwoUndoEntriesAcceptFirst)
{
    SliceFixture f = seabed();
    // Beam 41 is at x = 1 and rejected by hand, so digitizing has to accept it before its height
    // can change.
    f.beams[41].flags = 0x05;
    ShownPlot shown;
    SliceViewPlot &plot = shown.plot;
    plot.SetArea(Tvl::Util::InspectionArea(), f.pointers);
    plot.SetCursorMode(SliceViewPlot::CursorDigitize);
    // Must follow SetCursorMode, which sets the lasso again for the digitize cursor.
    plot.SetSelectionMode(Tvl::View::SelectionTool::eFreehandLine);
    plot.SetChangeHeightFileID(2);
    QSignalSpy modified(&plot, &SliceViewPlot::OnModification);
    Tvl::Math::PolyLine3D line;
    // Spans x 0.5 to 2.5 and so covers beams 41 and 42. The vertices are out of x order, but the
    // line is level at -19.
    line.addPoint({ 0.5, -19.0 });
    line.addPoint({ 2.5, -19.0 });
    line.addPoint({ 1.5, -19.0 });
    // x 1 and 2 belong to file 1; nothing of file 2 lies under the line.
    emit plot.OnSelected(line, Tvl::View::SelectionTool::eFreehandLine);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(plot.HasUndoActions());
    EXPECT_EQ(f.beams[41].flags, 0x05);

    plot.SetChangeHeightFileID(1);
    emit plot.OnSelected(line, Tvl::View::SelectionTool::eFreehandLine);
    ASSERT_EQ(modified.count(), 2);
    // One line makes two edits, the accept (1) and then the height change (3), and each has its
    // own undo entry.
    EXPECT_EQ(modified.at(0).at(0).toInt(), 1);
    EXPECT_EQ(modified.at(1).at(0).toInt(), 3);
    // The mask looks at the rejected bit 0x01, the offset bit 0x10 and the mark 0x20: accepted,
    // shifted and marked gives 0x30.
    EXPECT_EQ(f.beams[41].flags & 0x31, 0x30);
    EXPECT_NEAR(Tvl::Data::getBeamZ(f.beams[41]), -19.0, 1e-5);
    EXPECT_NEAR(Tvl::Data::getBeamZ(f.beams[42]), -19.0, 1e-5);
    // Undoing once takes back the heights only.
    ASSERT_TRUE(plot.UndoLastEdit());
    EXPECT_EQ(f.beams[41].flags & 0x31, 0x20);
    // The original height at x = 2 is -20 + 0.05 * 2 = -19.9.
    EXPECT_NEAR(Tvl::Data::getBeamZ(f.beams[42]), -19.9, 1e-5);
    ASSERT_TRUE(plot.UndoLastEdit());
    // Undoing the accept rejects by hand and keeps the mark, so the flags are 0x25 rather than the
    // initial 0x05.
    EXPECT_EQ(f.beams[41].flags, 0x25);
    EXPECT_FALSE(plot.UndoLastEdit());
}

TEST(SliceViewPlotTest, GridMeanStepsThroughTheInnerCells)
{
    Tvl::AppWidgets::SliceViewSettings settings;
    settings.ShowGridMean = true;
    SliceViewPlot plot;
    plot.applySettings(settings, Tvl::View::GlobalPointVisibility());
    // Finds the curve by name at each call, so no pointer is kept across SetArea; the result is
    // null if there is no such curve or it has another type.
    const auto meanCurve = [&plot]() -> QCPCurveEx * {
        for (int i = 0; i < plot.plottableCount(); ++i) {
            if (plot.plottable(i)->name() == "GridMarkers")
                return qobject_cast<QCPCurveEx *>(plot.plottable(i));
        }
        return nullptr;
    };
    Tvl::AppWidgets::SliceCells_t cells;
    cells.insert(1, { 4.0, 0.5, -11.0 });
    cells.insert(2, { -4.0, 0.5, -10.0 });
    // Ordered by x, the two cells are the outermost ones. Neither has a neighbour on both sides,
    // so the curve stays empty.
    plot.SetArea(Tvl::Util::InspectionArea(), {}, cells, {}, 0);
    ASSERT_NE(meanCurve(), nullptr);
    EXPECT_TRUE(meanCurve()->data().isEmpty());
    // The cell at x = 0 is now an inner one and gives a level step at its height -12, from -4 to
    // 4. The cell at x = 9 has the largest double as height and must be left out, or the cell at x
    // = 4 would become an inner one and add a step.
    cells.insert(3, { 0.0, 0.5, -12.0 });
    cells.insert(4, { 9.0, 0.5, std::numeric_limits<double>::max() });
    plot.RefreshGridCells(cells);
    const QVector<QPointF> &points = meanCurve()->data();
    ASSERT_EQ(points.size(), 2);
    EXPECT_NEAR(points[0].x(), -4.0, 1e-9);
    EXPECT_NEAR(points[1].x(), 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(points[0].y(), -12.0);
    EXPECT_DOUBLE_EQ(points[1].y(), -12.0);
}

TEST(SliceViewPlotTest, HoverFindsTheNearestDrawnFootprint)
{
    SliceFixture f = seabed();
    // Rejected at import, beam 10 at x = -30 can be found only while such rejections are drawn.
    f.beams[10].flags = 0x03;
    ShownPlot shown;
    SliceViewPlot &plot = shown.plot;
    plot.SetArea(Tvl::Util::InspectionArea(), f.pointers);
    EXPECT_EQ(plot.footprintAt(QPointF(0.0, -14.0)), &f.beams[40]);
    EXPECT_EQ(plot.footprintAt(QPointF(0.0, -1000.0)), nullptr);
    const double z10 = Tvl::Data::getBeamZ(f.beams[10]);
    EXPECT_EQ(plot.footprintAt(QPointF(-30.0, z10)), &f.beams[10]);
    Tvl::View::GlobalPointVisibility hideOriginal;
    hideOriginal.showRejectOriginal = false;
    plot.applySettings(plot.settings(), hideOriginal);
    // Sets the area again so that the slice is built under the new visibility.
    plot.SetArea(Tvl::Util::InspectionArea(), f.pointers);
    // Asks only that the hidden beam is not returned, since a drawn neighbour may be close enough
    // to be found instead.
    EXPECT_NE(plot.footprintAt(QPointF(-30.0, z10)), &f.beams[10]);
}

TEST(SliceViewPlotTest, CursorModesAndThePreviewSetTheSelectionTool)
{
    SliceViewPlot plot;
    struct Case
    {
        SliceViewPlot::eCursorMode mode;
        Tvl::View::SelectionTool::eMode tool;
        QColor pen;
    };
    // Digitizing starts with the lasso as well; a freehand line has to be chosen separately.
    const Case cases[] = {
        { SliceViewPlot::CursorMeasure, Tvl::View::SelectionTool::eLine, QColor(0xFF, 0xFF, 0xFF) },
        { SliceViewPlot::CursorAccept, Tvl::View::SelectionTool::eLasso, QColor(Qt::green) },
        { SliceViewPlot::CursorReject, Tvl::View::SelectionTool::eLasso, QColor(Qt::red) },
        { SliceViewPlot::CursorInterpolate, Tvl::View::SelectionTool::eLasso, QColor(Qt::yellow) },
        { SliceViewPlot::CursorDigitize, Tvl::View::SelectionTool::eLasso, QColor(0, 0, 0xFF) },
    };
    for (const Case &c : cases) {
        plot.SetCursorMode(c.mode);
        EXPECT_EQ(plot.selectionTool().mode(), c.tool) << c.mode;
        EXPECT_EQ(plot.selectionPen().color(), c.pen) << c.mode;
        EXPECT_EQ(plot.selectionPen().width(), 2);
    }
    plot.SetSelectionMode(Tvl::View::SelectionTool::eRectangle);
    EXPECT_EQ(plot.selectionTool().mode(), Tvl::View::SelectionTool::eRectangle);
    EXPECT_FALSE(plot.IsPreviewEnabled());
    plot.SetPreviewMode(true);
    EXPECT_TRUE(plot.IsPreviewEnabled());
    // The preview switches the selection off. Leaving it must bring back the rectangle chosen
    // above, not the lasso that belongs to the digitize cursor.
    EXPECT_EQ(plot.selectionTool().mode(), Tvl::View::SelectionTool::eNone);
    plot.SetPreviewMode(false);
    EXPECT_FALSE(plot.IsPreviewEnabled());
    EXPECT_EQ(plot.selectionTool().mode(), Tvl::View::SelectionTool::eRectangle);
}

// Under an X server (xvfb-run with QT_QPA_PLATFORM=xcb): the lasso is drawn by the X pointer.
TEST(SliceViewPlotTest, PointerLassoUnderX)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    SliceFixture f = seabed();
    ShownPlot shown;
    SliceViewPlot &plot = shown.plot;
    // The real pointer can only reach the plot once its window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    QSignalSpy modified(&plot, &SliceViewPlot::OnModification);
    plot.SetArea(Tvl::Util::InspectionArea(), f.pointers, {}, {}, 500);
    const QImage before = shown.image();
    saveShot(before, "pointer_before.png");

    // xdotool moves the pointer in screen coordinates, so the plot pixel is mapped to the screen
    // first.
    const QPoint centre = plot.mapToGlobal(plot.coordToPixel(0.0, -14.0));
    QStringList args;
    // Appends one move and a short pause to a single xdotool command line, so that the plot gets
    // the corners as separate moves.
    const auto move = [&args, &centre](int dx, int dy) {
        args << QStringLiteral("mousemove") << QString::number(centre.x() + dx)
             << QString::number(centre.y() + dy) << QStringLiteral("sleep")
             << QStringLiteral("0.05");
    };
    move(-8, -8);
    args << QStringLiteral("mousedown") << QStringLiteral("1");
    move(8, -8);
    move(8, 8);
    move(-8, 8);
    move(-8, -7);
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    QElapsedTimer timer;
    timer.start();
    // Keeps the event loop running while xdotool works, because the pointer events reach the plot
    // through it. After five seconds the loop gives up and the count check below fails.
    while (modified.count() == 0 && timer.elapsed() < 5000)
        QTest::qWait(20);
    xdotool.waitForFinished();
    ASSERT_EQ(modified.count(), 1);
    EXPECT_EQ(f.beams[40].flags, 0x25);
    saveShot(shown.image(), "pointer_rejected.png");
    ASSERT_TRUE(plot.UndoLastEdit());
    const QImage after = shown.image();
    saveShot(after, "pointer_after_undo.png");
    EXPECT_EQ(after, before);
}
