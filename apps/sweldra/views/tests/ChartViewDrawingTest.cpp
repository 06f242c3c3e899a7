/*
 * Draws chart overlays and edits a selected area on a real plot widget, then checks the outcome
 * through accessors and signals rather than pixels. In the drawing cases the data goes into the
 * fixture's project, a draw call turns it into curves, and the names, pens and point counts of
 * those curves are read back. The editor cases hand the add-in an area, change its vertices, and
 * compare the area it returns and the number of update signals. The menu case also feeds in mouse
 * events, with helpers that answer the popup and the dialog; these have to exist before the event
 * that opens them.
 */
#include "views/ChartViewDrawing.h"
#include "views/SelectedAreaAddIn.h"

#include "gridtools/widgets/DiaInflateArea.h"
#include "project/ProjectManagement.h"
#include "testing/ModalAnswer.h"
#include "testing/PopupAnswer.h"
#include "util/InspectionArea.h"
#include "view/QCustomPlotMarker.h"
#include "view/View2D.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>

using Tvl::Math::Point3D;

namespace {

// Places the vertices on a circle of radius 10 around (100, 100), half a radian apart. Twelve
// vertices reach 5.5 radians, short of a full turn, so they all differ. A closed outline repeats
// its first vertex at the end and so stores one point more than asked for: 4 vertices give 5
// points.
Tvl::Util::GeometryEntry area(int id, const QString &name, int vertices, bool closed)
{
    Tvl::Util::GeometryEntry entry;
    entry.id = id;
    entry.name = name;
    for (int i = 0; i < vertices; ++i)
        entry.line.addPoint(Point3D(100 + 10 * std::cos(i * 0.5), 100 + 10 * std::sin(i * 0.5)));
    if (closed)
        entry.line.addPoint(entry.line.points().front());
    return entry;
}

struct Fixture
{
    Fixture()
    {
        view.resize(400, 300);
        // This runs in the constructor body, after the members below are built, so the three
        // pointers refer to finished objects.
        drawing = new ChartViewDrawing(&project, &view, &inspection);
        drawing->setupPlot();
    }
    // Members are destroyed in reverse order, so the project and the inspection area outlive the
    // view drawn from them.
    ProjectManagement project;
    Tvl::Util::InspectionArea inspection;
    Tvl::View::View2D view;
    ChartViewDrawing *drawing = nullptr;
};

} // namespace

TEST(ChartViewDrawingTest, SelectedAreasAreNamedWithTheirOwnVertices)
{
    Fixture f;
    f.project.selectedAreas().append(area(7, QStringLiteral("Pier"), 12, false));
    Tvl::Util::GeometryEntry closed = area(8, QStringLiteral("Quay"), 4, true);
    closed.selected = true; // a favourite
    f.project.selectedAreas().append(closed);
    f.project.selectedAreas().append(area(9, QStringLiteral("Other"), 5, false));
    // Area 7 is drawn because it is current and area 8 because it is a favourite. Area 9 is
    // neither, which leaves two curves for three areas.
    f.project.setCurrentSelectedAreaId(7);
    f.drawing->drawSelectedAreas(true);
    // An ASSERT ends the test here, so the indexing below cannot run past a short list.
    ASSERT_EQ(f.drawing->selectedAreaCurves().size(), 2);
    QCPCurve *pier = f.drawing->selectedAreaCurves()[0];
    EXPECT_EQ(pier->name(), QStringLiteral("Pier(7),12 points"));
    // The name counts the stored points, while the curve adds a closing point to an open outline:
    // 12 stored, 13 drawn. Quay already ends on its first vertex, so its name and its curve both
    // say 5.
    EXPECT_EQ(pier->data()->size(), 13); // closed once more
    EXPECT_TRUE(pier->selected());
    EXPECT_EQ(pier->property("TVL_TYPE").toInt(), 3);
    QCPCurve *quay = f.drawing->selectedAreaCurves()[1];
    EXPECT_EQ(quay->name(), QStringLiteral("Quay(8),5 points"));
    EXPECT_EQ(quay->data()->size(), 5);
    EXPECT_FALSE(quay->selected());
    EXPECT_TRUE(f.drawing->selectedAreaAddIn()->hasArea());
    // Drawing twice leaves one set (beside the add-in's own curve).
    f.drawing->drawSelectedAreas(false);
    EXPECT_EQ(f.view.plottableCount(), 3);
}

TEST(ChartViewDrawingTest, ValidationTilesNamedAndColouredByAcceptance)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ValidationRectangles.ini"));
    {
        // The inner scope matters: destroying the QSettings object writes the file, which has to
        // be on disk before the project loads it.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("ValidationRectangleContainer/ProjectName"), "p");
        ini.setValue(QStringLiteral("ValidationRectangleContainer/RectangleCount"), 2);
        // The index counts from zero, so 1 means ValRect-1, the tile expected to have the wider
        // pen.
        ini.setValue(QStringLiteral("ValidationRectangleContainer/Selected"), 1);
        const char *prefix[] = { "ValidationRectangles/ValRect-0/", "ValidationRectangles/ValRect-1/" };
        for (int i = 0; i < 2; ++i) {
            const QString p = QString::fromLatin1(prefix[i]);
            ini.setValue(p + "PointCount", 1200);
            ini.setValue(p + "MeanHeight", -12.4);
            ini.setValue(p + "col", 3 + i);
            ini.setValue(p + "row", 5);
            ini.setValue(p + "CenterX", 50.0 + 100 * i);
            ini.setValue(p + "CenterY", 50.0);
            ini.setValue(p + "Width", 100.0);
            ini.setValue(p + "Height", 100.0);
        }
        // Of the two tiles just this one gets an accept time, and that alone makes it green while
        // the first stays red.
        ini.setValue(QStringLiteral("ValidationRectangles/ValRect-1/AcceptTime"),
            QDateTime::currentDateTime());
    }
    Fixture f;
    ASSERT_TRUE(f.project.validationRectangles().load(path));
    f.drawing->drawValidationRectangles();
    ASSERT_EQ(f.drawing->validationRectangleCurves().size(), 2);
    QCPCurve *first = f.drawing->validationRectangleCurves()[0];
    EXPECT_EQ(first->name(), QStringLiteral("ValRect[3,5] Points: 1200, Mean Height:-12.40"));
    EXPECT_EQ(first->pen().color(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(first->pen().widthF(), 2.0);
    // Four corners plus the first one again to close the rectangle.
    EXPECT_EQ(first->data()->size(), 5);
    QCPCurve *second = f.drawing->validationRectangleCurves()[1];
    EXPECT_EQ(second->pen().color(), QColor(Qt::green));
    EXPECT_DOUBLE_EQ(second->pen().widthF(), 4.0); // the selected one
    EXPECT_EQ(second->brush().color().alpha(), 10);

    // A new selection restyles without rebuilding.
    f.project.validationRectangles().selectByLabel(QStringLiteral(" [3, 5]"));
    // The label has spaces that the curve name "[3,5]" lacks, and it still finds the first tile.
    // The pointers fetched earlier are used again below, so the restyling has to change the pens
    // of the existing curves; a rebuild would leave these pointers dangling.
    f.drawing->updateValidationRectangleStyles();
    EXPECT_DOUBLE_EQ(first->pen().widthF(), 4.0);
    EXPECT_DOUBLE_EQ(second->pen().widthF(), 2.0);
}

TEST(ChartViewDrawingTest, RightButtonAreaWithoutModifierIsRelayed)
{
    Fixture f;
    QSignalSpy relayed(f.drawing, &ChartViewDrawing::onAreaSelectionChangedRelayed);
    Tvl::Math::PolyLine3D square;
    for (const Point3D &p : { Point3D(0, 0), Point3D(10, 0), Point3D(10, 10), Point3D(0, 10) })
        square.addPoint(p);
    // The handler is called directly, with no key event sent before it, and the flag passed as
    // true has to come out again as the second argument of the signal.
    f.drawing->onViewAreaSelectionChanged(square, true);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_TRUE(relayed.at(0).at(1).toBool());
}

TEST(ChartViewDrawingTest, LargestDoubleHidesTheCursor)
{
    Fixture f;
    Tvl::Data::PingBeam beam;
    beam.easting = 10;
    beam.northing = 20;
    // Zero is an ordinary value here and shows the marker. The same beam is passed both times, so
    // the hiding below can come from nothing but DBL_MAX.
    f.drawing->showCursor(&beam, 0.0);
    EXPECT_TRUE(f.drawing->cursorMarker().isShown());
    f.drawing->showCursor(&beam, DBL_MAX);
    EXPECT_FALSE(f.drawing->cursorMarker().isShown());
}

TEST(SelectedAreaAddInTest, EditingVerticesKeepsTheOutlineClosed)
{
    Fixture f;
    SelectedAreaAddIn *addIn = f.drawing->selectedAreaAddIn();
    QSignalSpy updated(addIn, &SelectedAreaAddIn::OnAreaUpdated);
    Tvl::Util::GeometryEntry closed = area(3, QStringLiteral("Box"), 4, true);
    addIn->SetSelectedArea(&closed);
    // The closing copy is left out of the label: five points are stored, four are named.
    EXPECT_EQ(addIn->labelText(), QStringLiteral("Box\n4 Points"));
    EXPECT_TRUE(addIn->handlesShown());
    const Point3D second = closed.line.points()[1];
    // Vertex 0 is stored twice, at the front and at the end. Taking it out must also renew the
    // closing copy: p0 p1 p2 p3 p0 becomes p1 p2 p3 p1, four points with p1 at both ends.
    addIn->removePoint(0);
    // Kept in a named value because the reference taken next points into it.
    const Tvl::Util::GeometryEntry edited = addIn->GetSelectedArea();
    const auto &points = edited.line.points();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front().x, second.x);
    EXPECT_EQ(points.back().x, second.x);
    // One edit sends one signal, although it touches both ends of the outline.
    EXPECT_EQ(updated.count(), 1);

    Tvl::Util::GeometryEntry open = area(4, QStringLiteral("Open"), 4, false);
    addIn->SetSelectedArea(&open);
    addIn->insertPointAfter(3);
    const Tvl::Util::GeometryEntry inserted = addIn->GetSelectedArea();
    const auto &grown = inserted.line.points();
    ASSERT_EQ(grown.size(), 5u);
    // The neighbour after the last vertex of an open outline is vertex 0, so the new point is the
    // middle of p3 and p0 and lands at index 4.
    EXPECT_DOUBLE_EQ(grown[4].x, (open.line.points()[3].x + open.line.points()[0].x) / 2.0);
    addIn->insertPointAfter(7); // beyond the vertices: nothing
    EXPECT_EQ(addIn->GetSelectedArea().line.count(), 5u);

    addIn->MakeFavorite();
    Tvl::Util::GeometryEntry favourite = addIn->GetSelectedArea();
    // The area is fetched with its new flag and set again, and the label and the handles are
    // checked after that. A favourite shows no handles, so its vertices offer nothing to drag.
    addIn->SetSelectedArea(&favourite);
    EXPECT_FALSE(addIn->handlesShown());
    EXPECT_TRUE(addIn->labelText().endsWith(QStringLiteral("\nFavorite")));
}

TEST(ChartViewDrawingTest, SurveyBoundaryAndEditedAreasGoBackToTheProject)
{
    Fixture f;
    f.project.selectedAreas().append(area(7, QStringLiteral("Pier"), 4, false));
    f.project.selectedAreas().append(area(9, QStringLiteral("Edge"), 6, true));
    f.project.setSurveyBoundaryId(9);
    // Attached after the areas and the boundary id are in place, so the counts below leave out the
    // setup.
    QSignalSpy changes(&f.project, &ProjectManagement::OnChanged);
    f.drawing->drawSurveyBoundary();
    ASSERT_NE(f.drawing->boundaryCurve(), nullptr);
    EXPECT_EQ(f.drawing->boundaryCurve()->name(), QStringLiteral("Survey Boundary"));
    // Six vertices and the closing copy; the outline is closed already and gains no further point.
    EXPECT_EQ(f.drawing->boundaryCurve()->data()->size(), 7);
    EXPECT_EQ(f.drawing->boundaryCurve()->pen().style(), Qt::DotLine);

    // An edited area that is not in the project changes nothing.
    Tvl::Util::GeometryEntry stranger = area(11, QStringLiteral("X"), 3, false);
    f.drawing->onAreaUpdated(stranger);
    EXPECT_EQ(changes.count(), 0);
    Tvl::Util::GeometryEntry moved = area(7, QStringLiteral("Pier"), 5, false);
    // The project's area is found by its id and takes the new outline, growing from 4 to 5 points.
    f.drawing->onAreaUpdated(moved);
    EXPECT_EQ(f.project.selectedAreas().findById(7)->line.count(), 5u);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 0x400);
}

// The vertex menu's last entry, "Edit Points...", opens the vertex dialog; accepted with its
// point editing, the area takes the typed vertices. A cancelled dialog changes nothing.
TEST(SelectedAreaAddInTest, EditPointsFromTheVertexMenuReplacesTheVertices)
{
    Fixture f;
    SelectedAreaAddIn *addIn = f.drawing->selectedAreaAddIn();
    QSignalSpy updated(addIn, &SelectedAreaAddIn::OnAreaUpdated);
    Tvl::Util::GeometryEntry box = area(3, QStringLiteral("Box"), 4, false);
    addIn->SetSelectedArea(&box);
    f.view.xAxis->setRange(80, 120);
    f.view.yAxis->setRange(80, 120);
    // The replot updates the plot's layout, and coordToPixel needs the resulting axis rectangle.
    // The ranges of 80 to 120 hold the whole circle the vertices lie on, so the vertex is on
    // screen.
    f.view.replot();
    // Index 1 here is the vertex that the menu calls "Box[2]", since the menu counts from one.
    const Point3D &vertex = box.line.points()[1];
    const QPointF at(f.view.xAxis->coordToPixel(vertex.x), f.view.yAxis->coordToPixel(vertex.y));
    // The move comes before the release so that the add-in can find the vertex under the cursor;
    // the right button release then opens the menu for it.
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    addIn->mouseMoveEvent(&move);
    QMouseEvent release(QEvent::MouseButtonRelease, at, f.view.mapToGlobal(at.toPoint()),
        Qt::RightButton, Qt::NoButton, Qt::NoModifier);

    QStringList entries;
    const auto pickEditPoints = [&entries](QMenu &menu) {
        QAction *edit = nullptr;
        for (QAction *action : menu.actions()) {
            if (!action->isSeparator())
                entries << action->text();
            if (action->text() == QStringLiteral("Edit Points..."))
                edit = action;
        }
        // Closed before the action is triggered, so the dialog does not have to open over an
        // active popup.
        menu.close();
        if (edit)
            edit->trigger();
    };
    {
        // Both answers are set up before the release is sent, because the menu and the dialog have
        // come and gone by the time the handler returns. The scope ends them before the cancelled
        // case sets up its own.
        Tvl::Testing::PopupAnswer<QMenu> menu(pickEditPoints);
        Tvl::Testing::ModalAnswer<DiaInflateArea> dialog([](DiaInflateArea &shown) {
            // Point editing is chosen before the text is set, so the typed vertices belong to that
            // mode when the dialog is accepted.
            shown.findChild<QRadioButton *>(QStringLiteral("rbEditPoints"))->click();
            shown.findChild<QPlainTextEdit *>(QStringLiteral("teGeometry"))
                ->setPlainText(QStringLiteral("90 90 0\n110 90 0\n110 110 0\n90 110 0\n"));
            shown.accept();
        });
        addIn->mouseReleaseEvent(&release);
        ASSERT_EQ(dialog.answered(), 1);
    }
    ASSERT_EQ(entries.size(), 5);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("Edit:Box[2]")));
    EXPECT_EQ(entries.last(), QStringLiteral("Edit Points..."));
    const Tvl::Util::GeometryEntry edited = addIn->GetSelectedArea();
    ASSERT_EQ(edited.line.count(), 4u);
    EXPECT_DOUBLE_EQ(edited.line.points()[0].x, 90.0);
    EXPECT_DOUBLE_EQ(edited.line.points()[2].y, 110.0);
    // Replacing all four vertices counts as one update, not one for each vertex.
    ASSERT_EQ(updated.count(), 1);

    // Cancelled: the vertices stay and nothing is sent.
    {
        Tvl::Testing::ModalAnswer<DiaInflateArea> dialog([](DiaInflateArea &shown) { shown.reject(); });
        addIn->EditArea();
        ASSERT_EQ(dialog.answered(), 1);
    }
    EXPECT_DOUBLE_EQ(addIn->GetSelectedArea().line.points()[0].x, 90.0);
    // Still the one signal from the accepted dialog.
    EXPECT_EQ(updated.count(), 1);
}

// Each grid-feature marker is a selectable curve of its own, named by it: at its median cell
// when adjacent cells are joined, else through its cells; hidden markers leave no curve.
TEST(ChartViewDrawingTest, EveryGridFeatureMarkerIsANamedCurve)
{
    Fixture f;
    GridFeatureMarker shoal;
    shoal.name = QStringLiteral("Criterion1-Marker1");
    shoal.color = QColor(Qt::red);
    shoal.cells.addPoint(Point3D(10.5, 20.5, -3.0));
    shoal.cells.addPoint(Point3D(11.5, 20.5, -3.2));
    shoal.medianCell = Point3D(10.5, 20.5, -3.0);
    GridFeatureMarker pit = shoal;
    pit.name = QStringLiteral("Criterion1-Marker2");
    // The copy brought along the two cells of the first marker, so they are cleared before this
    // marker's single cell is added.
    pit.cells = Tvl::Math::PolyLine3D();
    pit.cells.addPoint(Point3D(40.5, 5.5, -9.0));
    pit.medianCell = Point3D(40.5, 5.5, -9.0);
    const GridFeatureResult result { { shoal, pit }, {} };

    // Set before the markers are handed over, since hidden markers would leave the list empty.
    f.drawing->problemAreasShown = true;
    f.drawing->setGridFeatureMarkers(result, false);
    // A reference, not a copy: the checks after each later redraw read the current list through
    // it. Curves fetched from it earlier should not be kept across a redraw.
    const QVector<QCPCurve *> &curves = f.drawing->gridFeatureCurves();
    ASSERT_EQ(curves.size(), 2);
    EXPECT_EQ(curves[0]->name(), shoal.name);
    EXPECT_EQ(curves[1]->name(), pit.name);
    EXPECT_EQ(curves[0]->selectable(), QCP::stWhole);
    ASSERT_EQ(curves[0]->dataCount(), 2);
    EXPECT_DOUBLE_EQ(curves[0]->data()->at(1)->key, 11.5);
    EXPECT_EQ(curves[0]->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    EXPECT_DOUBLE_EQ(curves[0]->scatterStyle().size(), 30.0);
    EXPECT_EQ(curves[0]->scatterStyle().pen().color(), QColor(Qt::red));
    EXPECT_EQ(curves[0]->scatterStyle().brush().color().alpha(), 15);
    // Without a line pen the circles stand alone and nothing connects the cells.
    EXPECT_EQ(curves[0]->pen().style(), Qt::NoPen);

    f.drawing->setGridFeatureMarkers(result, true);
    ASSERT_EQ(curves.size(), 2);
    // The two cells at 10.5 and 11.5 are now one point at the median cell, 10.5.
    ASSERT_EQ(curves[0]->dataCount(), 1);
    EXPECT_DOUBLE_EQ(curves[0]->data()->at(0)->key, 10.5);

    f.drawing->problemAreasShown = false;
    // The flag alone does not update the plot in this test; drawing again with it off empties the
    // list.
    f.drawing->drawGridFeatureMarkers();
    EXPECT_TRUE(curves.isEmpty());
}
