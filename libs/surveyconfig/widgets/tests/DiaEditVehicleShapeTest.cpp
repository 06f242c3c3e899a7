/*
 * Drives the vehicle shape editor through its own buttons, tables and views and checks the outline
 * it hands back. The Editor subclass answers the editor's questions from fields set beforehand,
 * while dialogs that open modally are worked by whenShown, which must be armed before the click. A
 * typical test builds a Vehicle, selects rows, clicks a button by object name and reads
 * getVehicleShape(). Points are stored as forward, starboard, down, but tables and export speak of
 * up, so the third value changes sign between them.
 */
#include "geodesy/widgets/IPolygonExportPrompts.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/widgets/DiaEditVehicleShape.h"
#include "surveyconfig/widgets/DiaSetColor.h"
#include "surveyconfig/widgets/DiaTransformShape.h"
#include "surveyconfig/widgets/ShapeLineImport.h"
#include "surveyconfig/widgets/VehicleOutlineTab.h"
#include "surveyconfig/widgets/widgetVessel.h"
#include "util/widgets/AppStartup.h"
#include "view/QCustomPlotMarker.h"
#include "view/View2D.h"
#include "widgets/grid/GridCtrl.h"
#include "widgets/grid/GridCtrlModel.h"

#include "MessageBoxCatcher.h"
#include "testing/OgrInfo.h"
#include "testing/ScopedHome.h"
#include "testing/TestLines.h"
#include "testing/WidgetScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Widgets::GridCtrl;

namespace {

// Sets only view, group and vertices. Colours and the dredge model flag keep the defaults of
// ShapeLine, which several tests rely on when they expect "60%" or an unmarked line.
ShapeLine lineOf(int32_t view, const QString &group, std::initializer_list<Point3D> points)
{
    ShapeLine line;
    line.viewPoint = view;
    line.shapeGroup = group;
    line.vertices = Tvl::Testing::lineOf(points);
    return line;
}

// The name ends up in the editor's window title, so FirstStateOfAVessel depends on "Boat". The
// lines keep the order given, and tests address them by that index.
Vehicle vehicleWith(std::initializer_list<ShapeLine> lines, eVehicleType type = eVehicleType::Vessel)
{
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Boat"));
    vehicle.setType(type);
    for (const ShapeLine &line : lines)
        vehicle.getShape().lines().push_back(line);
    return vehicle;
}

// Stands in for the file dialog and message boxes of an export. It keeps the captions and texts it
// was given, so a test can tell whether a question was asked at all.
class RecordingPrompts : public Tvl::GDALWrapper::IPolygonExportPrompts
{
public:
    // Returned as the chosen file name; set it before the export is clicked, because saveFileName
    // reads it at that moment.
    QString path;
    QStringList captions;
    QStringList messages;

    QString saveFileName(QWidget *, const QString &caption, const QString &, const QString &,
        QString &) override
    {
        captions.append(caption);
        return path;
    }
    void showCritical(QWidget *, const QString &text) override { messages.append(text); }
    bool showSuccess(QWidget *, const QString &text) override
    {
        messages.append(text);
        return false;
    }
    void openFolder(const QUrl &) override {}
};

// The editor with its questions answered by the test.
class Editor : public DiaEditVehicleShape
{
public:
    using DiaEditVehicleShape::DiaEditVehicleShape;

    // Answers for the overrides below, which read them when the editor asks, so set them before
    // the click. Left alone, they accept an import without lines, choose the top view, give an
    // empty group name and refuse a removal.
    bool importAccepted = true;
    QString importFile;
    std::vector<PolyLine3D> importLines;
    DrawingView drawingView = DrawingView::Top;
    QString newGroupName;
    bool removeAnswer = false;
    // Names of the groups whose removal was asked about, in order. They are recorded for refused
    // removals too, so the question can be checked apart from its effect.
    QStringList removeAsked;
    RecordingPrompts prompts;

    // Widgets are looked up by object name, so renaming one in the form means renaming it here and
    // in the tests as well.
    GridCtrl *polylines() const { return findChild<GridCtrl *>(QStringLiteral("tablePolyLines")); }
    GridCtrl *vertices() const { return findChild<GridCtrl *>(QStringLiteral("tableVertices")); }
    QCheckBox *closed() const { return findChild<QCheckBox *>(QStringLiteral("cbClosed")); }
    // Works for tool buttons, push buttons and check boxes alike through their common base.
    // click() does nothing on a disabled button, so a command that seems to have no effect may
    // simply be disabled.
    void click(const char *name) const { findChild<QAbstractButton *>(QLatin1String(name))->click(); }
    // Triggers the action without opening the menu. The text must match exactly; with no match
    // nothing is triggered and the test goes on. actions() returns a list of its own, so a command
    // that changes the menu does not disturb the loop.
    void groupCommand(const QString &text) const
    {
        for (QAction *action : findChild<QMenu *>(QStringLiteral("menuShapeGroup"))->actions()) {
            if (action->text() == text)
                action->trigger();
        }
    }
    // Texts as the combo box shows them, with their position in front: a single group "Default"
    // reads "1. Default".
    QStringList groupEntries() const
    {
        auto *combo = findChild<QComboBox *>(QStringLiteral("cmbActiveShapeGroup"));
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

protected:
    // Both outputs are filled whatever the answer; the return value alone tells an accepted import
    // from a cancelled one.
    bool chooseImportLines(QString &fileName, std::vector<PolyLine3D> &lines) override
    {
        fileName = importFile;
        lines = importLines;
        return importAccepted;
    }
    bool chooseDrawingView(DrawingView &view) override
    {
        view = drawingView;
        return true;
    }
    // Says yes even with an empty name, which lets a test check what the editor does with an empty
    // name that was confirmed.
    bool askGroupName(QString &name) override
    {
        name = newGroupName;
        return true;
    }
    bool confirmRemoveGroup(const QString &name) override
    {
        removeAsked.append(name);
        return removeAnswer;
    }
    // The address of a member, so it belongs to this object and the caller must not delete it.
    Tvl::GDALWrapper::IPolygonExportPrompts *exportPrompts() override { return &prompts; }
};

// Fixes the meaning of the stored axes: x is forward, y starboard and z down. The comparison is
// exact, which suits the small whole numbers used here but not values with rounding.
void expectPoint(const Point3D &p, double forward, double starboard, double down)
{
    EXPECT_EQ(p.x, forward);
    EXPECT_EQ(p.y, starboard);
    EXPECT_EQ(p.z, down);
}

// Replaces the selection: it is cleared first, then the rows are added one by one in the order
// given, and the selection model reports each change. An empty list leaves nothing selected.
void selectRows(GridCtrl *table, std::initializer_list<int> rows)
{
    table->selectionModel()->clearSelection();
    for (const int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A user's edit of one cell.
void editCell(GridCtrl *table, int row, int column, const QVariant &value)
{
    // Qt::EditRole is the role item delegates write with, so the model receives the value as it
    // would from a typed edit, without a cell editor being opened.
    table->model()->setData(table->model()->index(row, column), value, Qt::EditRole);
}

// Runs once the next modal dialog of that type shows, then the test's code goes on.
template <typename T>
void whenShown(std::function<void(T *)> action)
{
    // A modal dialog blocks the click that opens it, but its own event loop still runs timers, so
    // polling reaches it from inside. The timer has no parent and deletes itself after the first
    // match; until then it keeps looking.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<T *>(widget);
            // The visibility check skips dialogs that are built but not yet shown, whose widgets
            // might still be changed before they appear.
            if (dialog && dialog->isVisible()) {
                // Stopped before the action, because an action that runs an event loop would
                // otherwise let the timer fire again and start the action twice. deleteLater is
                // needed since this code runs inside the timer's own signal.
                timer->stop();
                timer->deleteLater();
                action(dialog);
                return;
            }
        }
    });
    timer->start();
}

class EditVehicleShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Remembered geometry and last path would otherwise carry over from an earlier editor and
        // change the starting state of the next test.
        Tvl::AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"))
            ->remove(QStringLiteral("SurveyConfigDialog"));
    }

    // As a member it is built before SetUp runs and destroyed after the test body, so it spans
    // every settings access in between.
    Tvl::Testing::ScopedHome home;
};

// A closed square of four corners in the top view, five stored vertices.
ShapeLine closedSquare(const QString &group = QStringLiteral("Default"))
{
    return lineOf(ShapeViewTop, group, { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 0 } });
}

} // namespace

TEST_F(EditVehicleShapeTest, FirstStateOfAVessel)
{
    ShapeLine aft = lineOf(ShapeViewAft, QStringLiteral("B"), { { 0, 1, 2 }, { 0, 3, 4 } });
    Editor editor(vehicleWith({ closedSquare(QStringLiteral("A")), aft }));
    EXPECT_EQ(editor.windowTitle(), "Edit Vehicle Shape - Boat");
    // Not a dredge tool: no group row, no dredge column, yet only the first group is listed.
    EXPECT_TRUE(editor.findChild<QComboBox *>(QStringLiteral("cmbActiveShapeGroup"))->isHidden());
    EXPECT_TRUE(editor.polylines()->isColumnHidden(1));
    ASSERT_EQ(editor.polylines()->rowCount(), 1);
    // The first row is selected without a click, so tests that click a line command straight away
    // act on row 0.
    EXPECT_EQ(editor.polylines()->selectedRows(), std::vector<int> { 0 });
    EXPECT_EQ(editor.findChild<QGroupBox *>(QStringLiteral("gbVertices"))->title(), "Vertices - Poly 1");
    // The closing vertex is no row of its own.
    EXPECT_EQ(editor.vertices()->rowCount(), 4);
    EXPECT_TRUE(editor.closed()->isChecked());
    // The top view lists starboard before forward, the reverse of the stored order. Writing column
    // 0 of a top line therefore changes y, and column 1 changes x.
    EXPECT_EQ(editor.vertices()->model()->headerData(0, Qt::Horizontal).toString(), "Starboard");
    EXPECT_EQ(editor.vertices()->model()->headerData(1, Qt::Horizontal).toString(), "Forward");
    EXPECT_EQ(editor.polylines()->cellText(0, 4), "60%");
    // The label counts stored vertices, so the square gives 5 here against 4 rows in the table.
    // The two vertices of group B are left out.
    EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("lbShapeInfo"))->text(),
        "Using 1 Polylines, 5 vertices, Top.");
    EXPECT_EQ(editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 0);
    EXPECT_TRUE(editor.findChild<QToolButton *>(QStringLiteral("btnRemove"))->isEnabled());
    // Enabled even though the selected row is already the top one; MovingRows checks that a click
    // there changes nothing.
    EXPECT_TRUE(editor.findChild<QToolButton *>(QStringLiteral("btnMoveUp"))->isEnabled());
    // The editor carries its own pictures, whichever program opens it.
    for (const QToolButton *button : editor.findChildren<QToolButton *>()) {
        if (!button->icon().isNull()) {
            EXPECT_FALSE(button->icon().availableSizes().isEmpty())
                << button->objectName().toStdString();
        }
    }
}

TEST_F(EditVehicleShapeTest, TransparencyColumnFollowsTheListAndKeepsAnUnlistedOpacity)
{
    // Alpha 125 has an entry of its own in the list and reads "50%"; 128 lies close to it but has
    // none. That makes the second line the one whose opacity could get lost by rounding to an
    // entry.
    ShapeLine half = closedSquare();
    half.fillColor = QColor(10, 20, 30, 125);
    ShapeLine odd = closedSquare();
    odd.fillColor = QColor(10, 20, 30, 128);
    Editor editor(vehicleWith({ half, odd }));
    EXPECT_EQ(editor.polylines()->cellText(0, 4), "50%");
    // Another cell's edit leaves the opacity that the list does not hold as it was.
    editCell(editor.polylines(), 1, 2, QColor(Qt::blue));
    const VehicleShape shape = editor.getVehicleShape();
    EXPECT_EQ(shape.lines()[1].lineColor, QColor(Qt::blue));
    EXPECT_EQ(shape.lines()[1].fillColor, QColor(10, 20, 30, 128));
    // The value written is the alpha itself, not the percentage on display: 0 gives a fully
    // transparent fill.
    editCell(editor.polylines(), 0, 4, 0);
    EXPECT_EQ(editor.getVehicleShape().lines()[0].fillColor.alpha(), 0);
}

TEST_F(EditVehicleShapeTest, ClosingAndOpeningALine)
{
    Editor editor(vehicleWith({ closedSquare() }));
    // Opening drops the stored closing vertex, 5 down to 4. The table keeps its 4 rows, because it
    // did not list that vertex before either.
    editor.closed()->click();
    EXPECT_EQ(editor.getVehicleShape().lines()[0].vertices.count(), 4u);
    EXPECT_EQ(editor.vertices()->rowCount(), 4);
    EXPECT_EQ(editor.polylines()->cellText(0, 3), "<Not Closed>");
    EXPECT_EQ(editor.polylines()->cellText(0, 4), "<Close poly to fill>");
    // Closing again appends a copy of the first vertex, 4 back to 5. The fill colour has outlived
    // the open state, so the cell returns to "60%" instead of some new default.
    editor.closed()->click();
    const PolyLine3D again = editor.getVehicleShape().lines()[0].vertices;
    ASSERT_EQ(again.count(), 5u);
    EXPECT_TRUE(again.isClosed());
    EXPECT_EQ(editor.polylines()->cellText(0, 4), "60%");
}

TEST_F(EditVehicleShapeTest, AnEmptyOutlineGetsLinesOfTheEmptyGroup)
{
    // With no line there is no group and nothing to copy from, so the first Add has to supply
    // group and colours itself.
    Vehicle vehicle = vehicleWith({});
    {
        Editor editor(vehicle);
        EXPECT_TRUE(editor.groupEntries().isEmpty());
        EXPECT_EQ(editor.polylines()->rowCount(), 0);
        editor.click("btnAdd");
        const VehicleShape shape = editor.getVehicleShape();
        ASSERT_EQ(shape.lines().size(), 1u);
        EXPECT_EQ(shape.lines()[0].shapeGroup, QString());
        EXPECT_EQ(shape.lines()[0].fillColor, QColor(253, 131, 49, 100));
        // The editor works on its own copy, so the result has to be put back into the vehicle
        // before a second editor can see it.
        vehicle.setShape(shape);
    }
    // Only a dredge tool shows its groups. An empty name still counts as a group once a line
    // carries it, and is listed as its number with nothing after it.
    vehicle.setType(eVehicleType::DredgeTool);
    Editor reopened(vehicle);
    EXPECT_EQ(reopened.groupEntries(), QStringList { "1. " });
}

TEST_F(EditVehicleShapeTest, AddCopiesTheOutlinesLastLineIntoTheCurrentGroup)
{
    // This line differs from the square in group, view and colour, so the checks below can tell
    // which line was copied and which group the copy went to.
    ShapeLine other = lineOf(ShapeViewAft, QStringLiteral("B"), { { 0, 1, 2 }, { 0, 3, 4 } });
    other.lineColor = Qt::green;
    Editor editor(vehicleWith({ closedSquare(QStringLiteral("A")), other }, eVehicleType::DredgeTool));
    // Group A is current, but the line copied is the last of the whole outline, from group B. Only
    // the group name is replaced, so A's table grows from 1 row to 2 with an aft line.
    editor.click("btnAdd");
    const VehicleShape shape = editor.getVehicleShape();
    ASSERT_EQ(shape.lines().size(), 3u);
    EXPECT_EQ(shape.lines()[2].shapeGroup, "A");
    EXPECT_EQ(shape.lines()[2].viewPoint, ShapeViewAft);
    EXPECT_EQ(shape.lines()[2].lineColor, QColor(Qt::green));
    EXPECT_EQ(shape.lines()[2].vertices.at(1).z, 4.0);
    EXPECT_EQ(editor.polylines()->rowCount(), 2);
}

TEST_F(EditVehicleShapeTest, RemovingRowsOneAndThreeOfFive)
{
    Vehicle vehicle = vehicleWith({});
    // The x of the single vertex serves as the line's identity, 0 to 4, so the survivors can be
    // named after the indexes have shifted.
    for (int i = 0; i < 5; ++i)
        vehicle.getShape().lines().push_back(lineOf(ShapeViewTop, QStringLiteral("Default"), { { double(i), 0, 0 } }));
    Editor editor(vehicle);
    selectRows(editor.polylines(), { 1, 3 });
    editor.click("btnRemove");
    const VehicleShape shape = editor.getVehicleShape();
    ASSERT_EQ(shape.lines().size(), 3u);
    EXPECT_EQ(shape.lines()[0].vertices.at(0).x, 0.0);
    EXPECT_EQ(shape.lines()[1].vertices.at(0).x, 2.0);
    EXPECT_EQ(shape.lines()[2].vertices.at(0).x, 4.0);
    // Neither removed row can stay selected, so the selection goes to the last line left, row 2 of
    // three.
    EXPECT_EQ(editor.polylines()->selectedRows(), std::vector<int> { 2 });
}

TEST_F(EditVehicleShapeTest, MovingRows)
{
    Vehicle vehicle = vehicleWith({});
    for (int i = 0; i < 3; ++i)
        vehicle.getShape().lines().push_back(lineOf(ShapeViewTop, QStringLiteral("Default"), { { double(i), 0, 0 } }));
    Editor editor(vehicle);
    const auto order = [&editor] {
        std::vector<double> xs;
        // The named copy outlives the loop; ranging directly over lines() of a returned temporary
        // could leave the loop reading destroyed data.
        const VehicleShape shape = editor.getVehicleShape();
        for (const ShapeLine &line : shape.lines())
            xs.push_back(line.vertices.at(0).x);
        return xs;
    };
    // Row 0 is selected from the start and has nowhere to go, so the order stays 0, 1, 2.
    editor.click("btnMoveUp");
    EXPECT_EQ(order(), (std::vector<double> { 0, 1, 2 }));
    editor.click("btnMoveDown");
    EXPECT_EQ(order(), (std::vector<double> { 1, 0, 2 }));
    EXPECT_EQ(editor.polylines()->selectedRows(), std::vector<int> { 1 });
    selectRows(editor.polylines(), { 2 });
    editor.click("btnMoveDown");
    EXPECT_EQ(order(), (std::vector<double> { 1, 0, 2 }));
}

TEST_F(EditVehicleShapeTest, VertexCommandsAndEdits)
{
    ShapeLine aft = lineOf(ShapeViewAft, QStringLiteral("Default"), { { 0, 1, 2 }, { 0, 3, 4 } });
    Editor editor(vehicleWith({ closedSquare(), aft }));
    // A vertex added to a closed line comes after the closing vertex: the line is open.
    selectRows(editor.vertices(), { 1 });
    editor.click("btnAddVertex");
    ShapeLine square = editor.getVehicleShape().lines()[0];
    ASSERT_EQ(square.vertices.count(), 6u);
    EXPECT_FALSE(square.vertices.isClosed());
    EXPECT_EQ(editor.vertices()->rowCount(), 6);
    EXPECT_EQ(editor.vertices()->selectedRows(), std::vector<int> { 5 });

    // Selecting a line also brings its view to the front: tab 0 for top, tab 1 for aft.
    selectRows(editor.polylines(), { 1 });
    EXPECT_EQ(editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 1);
    EXPECT_EQ(editor.vertices()->model()->headerData(1, Qt::Horizontal).toString(), "Up");
    // Stored down 2 is shown as up -2. The edits below go the other way: up 1.5 is stored as z
    // -1.5, while starboard -7 is stored unchanged.
    EXPECT_EQ(editor.vertices()->cellData(0, 1).toDouble(), -2.0);
    // Aft view: column 0 is starboard, column 1 up.
    editCell(editor.vertices(), 1, 1, 1.5);
    editCell(editor.vertices(), 1, 0, -7.0);
    const Point3D edited = editor.getVehicleShape().lines()[1].vertices.at(1);
    EXPECT_EQ(edited.y, -7.0);
    EXPECT_EQ(edited.z, -1.5);

    selectRows(editor.vertices(), { 0 });
    editor.click("btnCloneVertex");
    ASSERT_EQ(editor.getVehicleShape().lines()[1].vertices.count(), 3u);
    EXPECT_EQ(editor.vertices()->selectedRows(), std::vector<int> { 0 });
    // Vertex 0 and its clone are equal, and the two removals take both of them. What is left is
    // the edited vertex with starboard -7, which also shows that the selection stays usable after
    // a removal.
    editor.click("btnRemoveVertex");
    editor.click("btnRemoveVertex");
    EXPECT_EQ(editor.getVehicleShape().lines()[1].vertices.count(), 1u);
    EXPECT_EQ(editor.getVehicleShape().lines()[1].vertices.at(0).y, -7.0);
}

TEST_F(EditVehicleShapeTest, ClickInAViewSelectsTheNearestVertexWithinHalfAMetre)
{
    ShapeLine first = lineOf(ShapeViewTop, QStringLiteral("Default"), { { 0, 0, 0 }, { 0, 1, 0 } });
    ShapeLine second = lineOf(ShapeViewTop, QStringLiteral("Default"), { { 5, 5, 0 }, { 5.2, 5, 0 } });
    Editor editor(vehicleWith({ first, second }));
    auto *top = editor.findChild<Tvl::View::View2D *>(QStringLiteral("plotDataTop"));
    // Top view: (starboard, forward).
    emit top->OnLeftMouseButtonUp(QPointF(5.0, 5.75));
    EXPECT_EQ(editor.polylines()->selectedRows(), std::vector<int> { 0 });
    // Now the vertices of the second line are 0.15 and 0.05 away. Both are in range and the nearer
    // one, vertex 1, wins; its line is selected with it.
    emit top->OnLeftMouseButtonUp(QPointF(5.0, 5.15));
    EXPECT_EQ(editor.polylines()->selectedRows(), std::vector<int> { 1 });
    EXPECT_EQ(editor.vertices()->selectedRows(), std::vector<int> { 1 });
    const auto markers = top->findChildren<Tvl::View::QCustomPlotMarker *>();
    // Exactly one marker is expected in the view after two clicks.
    ASSERT_EQ(markers.size(), 1);
    EXPECT_TRUE(markers.front()->isShown());
}

TEST_F(EditVehicleShapeTest, ImportOfADrawingSeenFromPort)
{
    Editor editor(vehicleWith({ closedSquare() }));
    PolyLine3D drawn;
    // Seen from port, forward points left, so drawing x 10 becomes forward -10. Drawing y 2 is up
    // and becomes down -2, and the starboard value is 0. The line is then stored as a starboard
    // view.
    drawn.addPoint(Point3D(10, 2, 0));
    drawn.addPoint(Point3D(0, 0, 0));
    editor.importLines = { drawn };
    editor.importFile = QStringLiteral("/data/side.dxf");
    editor.drawingView = DrawingView::Port;
    editor.click("btnImport");
    const VehicleShape shape = editor.getVehicleShape();
    ASSERT_EQ(shape.lines().size(), 2u);
    const ShapeLine &imported = shape.lines()[1];
    EXPECT_EQ(imported.viewPoint, ShapeViewStarboard);
    EXPECT_EQ(imported.shapeGroup, "Default");
    EXPECT_EQ(imported.vertices.at(0).x, -10.0);
    EXPECT_EQ(imported.vertices.at(0).y, 0.0);
    EXPECT_EQ(imported.vertices.at(0).z, -2.0);
    // The path is looked up after a cancelled dialog: remembering it does not depend on the
    // outline being accepted.
    editor.reject();
    EXPECT_EQ(Tvl::AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"))
                  ->value(QStringLiteral("SurveyConfigDialog/DiaEditVehicleShape/LastIOPath"))
                  .toString(),
        "/data/side.dxf");

    Editor cancelled(vehicleWith({ closedSquare() }));
    cancelled.importAccepted = false;
    cancelled.click("btnImport");
    EXPECT_EQ(cancelled.getVehicleShape().lines().size(), 1u);
}

TEST_F(EditVehicleShapeTest, ExportWritesStarboardForwardUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two vertices that differ only in forward show the order of the axes: (5, 1, 2) is written as
    // 1 5 -2, so starboard comes first and down changes sign to up.
    Editor editor(vehicleWith({ lineOf(ShapeViewTop, QStringLiteral("Default"), { { 5, 1, 2 }, { 6, 1, 2 } }) }));
    editor.prompts.path = dir.filePath(QStringLiteral("outline.dxf"));
    editor.click("btnExport");
    ASSERT_EQ(editor.prompts.captions, QStringList { "Select a filename for the exported lines" });
    const QStringList geometries
        = Testing::ogrGeometries(Testing::ogrInfo(editor.prompts.path)).filter(QStringLiteral("LINESTRING"));
    // Must hold before front() is called, which needs a non-empty list.
    ASSERT_EQ(geometries.size(), 1);
    EXPECT_EQ(geometries.front(), "LINESTRING Z (1 5 -2,1 6 -2)");

    // Nothing to export: no file is asked for.
    Editor empty(vehicleWith({ lineOf(ShapeViewTop, QStringLiteral("Default"), {}) }));
    empty.click("btnExport");
    EXPECT_TRUE(empty.prompts.captions.isEmpty());
}

TEST_F(EditVehicleShapeTest, ShapeGroupCommands)
{
    Editor editor(vehicleWith({ closedSquare() }, eVehicleType::DredgeTool));
    EXPECT_FALSE(editor.findChild<QComboBox *>(QStringLiteral("cmbActiveShapeGroup"))->isHidden());
    EXPECT_FALSE(editor.polylines()->isColumnHidden(1));
    // A plain click on the group button is "New Shape Group".
    editor.click("btnShapeGroup");
    for (int i = 0; i < 2; ++i)
        editor.groupCommand(QStringLiteral("New Shape Group"));
    EXPECT_EQ(editor.groupEntries(),
        (QStringList { "1. Default", "2. Default1", "3. Default2", "4. Default3" }));
    VehicleShape builtIn;
    // The reference for a new group: the default dredge tool outline with these same dimensions
    // and alpha. Each new group must hold equal lines in the same order.
    builtIn.createDefaultShape(eVehicleType::DredgeTool, 2.0, 2.0, 2.0, 100);
    const VehicleShape shape = editor.getVehicleShape();
    for (const char *group : { "Default1", "Default2", "Default3" }) {
        const auto lines = shape.getLines(QLatin1String(group));
        // Equal sizes are required first, because the loop uses one index for both lists.
        ASSERT_EQ(lines.size(), builtIn.lines().size()) << group;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(*lines[i], builtIn.lines()[i]) << group;
    }
    auto *combo = editor.findChild<QComboBox *>(QStringLiteral("cmbActiveShapeGroup"));
    EXPECT_EQ(combo->currentText(), "4. Default3");
    EXPECT_EQ(editor.polylines()->rowCount(), static_cast<int>(builtIn.lines().size()));

    editor.newGroupName = QString();
    // An empty name is ignored, so the current group keeps its name and position.
    editor.groupCommand(QStringLiteral("Rename Shape Group"));
    EXPECT_EQ(combo->currentText(), "4. Default3");
    editor.newGroupName = QStringLiteral("Bucket");
    editor.groupCommand(QStringLiteral("Rename Shape Group"));
    // The entries are sorted by name, so the renamed group moves from fourth place to first and
    // stays current.
    EXPECT_EQ(combo->currentText(), "1. Bucket");

    // The clone's name is built like that of a new group, from the source name and a number, and
    // sorts directly behind its source.
    editor.groupCommand(QStringLiteral("Clone Shape Group"));
    EXPECT_EQ(combo->currentText(), "2. Bucket1");

    editor.groupCommand(QStringLiteral("Delete Shape Group"));
    // The question names the group without its list number. Refused, all 5 groups remain: Bucket,
    // Bucket1 and three Defaults.
    EXPECT_EQ(editor.removeAsked, QStringList { "Bucket1" });
    EXPECT_EQ(editor.groupEntries().size(), 5);
    editor.removeAnswer = true;
    editor.groupCommand(QStringLiteral("Delete Shape Group"));
    EXPECT_EQ(editor.groupEntries().size(), 4);
    // After a confirmed deletion the first group of the list becomes current.
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(EditVehicleShapeTest, DredgeToolAcceptanceNeedsModelLinesPerGroup)
{
    // Both groups have a marked top line but no marked side line. Only group A is reported, so the
    // check stops at the first group that fails.
    ShapeLine top = closedSquare(QStringLiteral("A"));
    top.usedForDredgeModel = true;
    ShapeLine side = lineOf(ShapeViewStarboard, QStringLiteral("A"), { { 0, 0, 1 }, { 1, 0, 1 } });
    ShapeLine otherTop = closedSquare(QStringLiteral("B"));
    otherTop.usedForDredgeModel = true;
    {
        Editor editor(vehicleWith({ top, side, otherTop }, eVehicleType::DredgeTool));
        MessageBoxCatcher catcher(QMessageBox::Ok);
        editor.accept();
        QApplication::processEvents();
        EXPECT_EQ(catcher.texts,
            QStringList { "Please Select an aft or stbd polyline for the dredge model for Shape Group 'A'" });
        // Rejected is also the result a QDialog starts with, so this means that accept() did not
        // go through.
        EXPECT_EQ(editor.result(), QDialog::Rejected);
    }
    side.usedForDredgeModel = true;
    // Copied after the flag is set, so B gets a marked side line. Group A is now complete, and B
    // lacks only its marked top line.
    ShapeLine bSide = side;
    bSide.shapeGroup = QStringLiteral("B");
    otherTop.usedForDredgeModel = false;
    {
        Editor editor(vehicleWith({ top, side, otherTop, bSide }, eVehicleType::DredgeTool));
        MessageBoxCatcher catcher(QMessageBox::Ok);
        editor.accept();
        QApplication::processEvents();
        EXPECT_EQ(catcher.texts,
            QStringList { "Please Select a top view polyline for the dredge model for Shape Group 'B'" });
    }
}

TEST_F(EditVehicleShapeTest, AcceptFlattensLinesOntoTheirViews)
{
    // A top line loses its down value, 3 to 0, and an aft line its forward value, 1 to 0. The aft
    // line keeps down 3, because that axis is visible in its view.
    ShapeLine top = lineOf(ShapeViewTop, QStringLiteral("Default"), { { 1, 2, 3 }, { 4, 5, 3 } });
    ShapeLine aft = lineOf(ShapeViewAft, QStringLiteral("Default"), { { 1, 2, 3 } });
    Editor editor(vehicleWith({ top, aft }));
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    const VehicleShape shape = editor.getVehicleShape();
    EXPECT_EQ(shape.lines()[0].vertices.at(0).z, 0.0);
    EXPECT_EQ(shape.lines()[0].vertices.at(1).z, 0.0);
    EXPECT_EQ(shape.lines()[1].vertices.at(0).x, 0.0);
    EXPECT_EQ(shape.lines()[1].vertices.at(0).z, 3.0);
}

TEST_F(EditVehicleShapeTest, TransformOnlyTheFirstSelectedLine)
{
    Vehicle vehicle = vehicleWith({});
    for (int i = 0; i < 3; ++i)
        vehicle.getShape().lines().push_back(lineOf(ShapeViewTop, QStringLiteral("Default"), { { 0, 0, 0 } }));
    Editor editor(vehicle);
    selectRows(editor.polylines(), { 2, 1 });
    // Armed before the click, since click() does not return until the dialog has closed.
    whenShown<DiaTransformShape>([](DiaTransformShape *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("rbSelected"))->setChecked(true);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spMoveFwd"))->setValue(1.0);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spMoveStb"))->setValue(2.0);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spMoveUp"))->setValue(3.0);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spScale"))->setValue(2.0);
        dialog->accept();
    });
    editor.click("btnTransform");
    const VehicleShape shape = editor.getVehicleShape();
    expectPoint(shape.lines()[0].vertices.at(0), 0, 0, 0);
    // The move comes before the scale: the origin goes to (1, 2, -3), with up 3 stored as down -3,
    // and doubling gives (2, 4, -6). Scaling first would give (1, 2, -3).
    expectPoint(shape.lines()[1].vertices.at(0), 2, 4, -6);
    expectPoint(shape.lines()[2].vertices.at(0), 0, 0, 0);
}

TEST_F(EditVehicleShapeTest, ColoursOfOnlyTheAftView)
{
    ShapeLine aft = lineOf(ShapeViewAft, QStringLiteral("Default"), { { 0, 1, 2 }, { 0, 3, 4 } });
    Editor editor(vehicleWith({ closedSquare(), aft }));
    whenShown<DiaSetColor>([](DiaSetColor *dialog) {
        // click() emits clicked() as a user's click does, while setChecked() only emits toggled().
        // The two boxes switched off next leave aft as the only view to change.
        dialog->findChild<QCheckBox *>(QStringLiteral("cbAll"))->click();
        dialog->findChild<QCheckBox *>(QStringLiteral("cbTop"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("cbStarboard"))->setChecked(false);
        auto *pen = dialog->findChild<QComboBox *>(QStringLiteral("cmbLineAft"));
        pen->setCurrentIndex(pen->count() - 1);
        auto *transparency = dialog->findChild<QComboBox *>(QStringLiteral("cmbTranspAft"));
        // The entries carry the alpha as their data, so 50 here is the same 50 that is read back
        // from the fill colour below.
        transparency->setCurrentIndex(transparency->findData(50));
        dialog->accept();
    });
    // Taken before the colours change, so the top line is compared with its own earlier state
    // rather than with fixed colours.
    const ShapeLine topBefore = editor.getVehicleShape().lines()[0];
    editor.click("btnColor");
    const VehicleShape shape = editor.getVehicleShape();
    EXPECT_EQ(shape.lines()[0].lineColor, topBefore.lineColor);
    EXPECT_EQ(shape.lines()[0].fillColor, topBefore.fillColor);
    EXPECT_NE(shape.lines()[1].lineColor, QColor(Qt::black));
    EXPECT_EQ(shape.lines()[1].fillColor.alpha(), 50);
}

TEST_F(EditVehicleShapeTest, CancelKeepsTheVehicleAndRemembersTheLayout)
{
    const Vehicle vehicle = vehicleWith({ closedSquare() });
    Editor editor(vehicle);
    editor.click("btnAdd");
    editor.reject();
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    // The added line existed only in the editor's copy, so the vehicle still has its single
    // square.
    EXPECT_EQ(vehicle.getShape().lines().size(), 1u);
    const auto settings = Tvl::AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
    // All four keys are written on cancel as well, LastIOPath included, although no file was
    // chosen in this test.
    for (const char *key : { "geometry", "SplitterHorSize", "SplitterVerSize", "LastIOPath" })
        EXPECT_TRUE(settings->contains(QStringLiteral("SurveyConfigDialog/DiaEditVehicleShape/") + QLatin1String(key)))
            << key;
}

TEST_F(EditVehicleShapeTest, VesselPageTakesTheAcceptedOutline)
{
    SurveyConfiguration config;
    Vehicle vehicle = vehicleWith({});
    // The vehicle starts with a default outline, for which the page lets the width be typed in.
    // The accepted outline below ends that state.
    vehicle.getShape().createDefaultShape(eVehicleType::Vessel, 4.0, 10.0, 1.0, 100);
    config.vehicles.append(vehicle);
    widgetVessel page(&config, 0xD8, nullptr);
    page.setItem(&config.vehicles[0]);
    auto *editButton = page.findChild<QPushButton *>(QStringLiteral("btnEditShape"));
    ASSERT_TRUE(editButton->isEnabled());
    auto *width = page.findChild<QDoubleSpinBox *>(QStringLiteral("spWidth"));
    EXPECT_TRUE(width->isEnabled());
    // The page opens the plain editor, not the Editor subclass, so the steps here use only
    // commands that ask nothing.
    whenShown<DiaEditVehicleShape>([](DiaEditVehicleShape *editor) {
        // Only a line from (0, -3) to (12, 3): no default outline, 6 wide, 12 long.
        auto *polylines = editor->findChild<GridCtrl *>(QStringLiteral("tablePolyLines"));
        auto *vertices = editor->findChild<GridCtrl *>(QStringLiteral("tableVertices"));
        selectRows(polylines, {});
        // Selects however many lines the default outline has, so the removal empties it and Add
        // starts from a line without vertices.
        for (int row = 0; row < polylines->rowCount(); ++row)
            polylines->selectionModel()->select(polylines->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        editor->findChild<QAbstractButton *>(QStringLiteral("btnRemove"))->click();
        editor->findChild<QAbstractButton *>(QStringLiteral("btnAdd"))->click();
        selectRows(polylines, { 0 });
        editor->findChild<QAbstractButton *>(QStringLiteral("btnAddVertex"))->click();
        editor->findChild<QAbstractButton *>(QStringLiteral("btnAddVertex"))->click();
        // Two equal vertices make a closed line of one row until the first moves.
        ASSERT_EQ(vertices->rowCount(), 1);
        editCell(vertices, 0, 0, -3.0);
        // Selecting the line afresh reloads the vertex table. The two vertices now differ, so the
        // line is open and both are listed.
        selectRows(polylines, {});
        selectRows(polylines, { 0 });
        ASSERT_EQ(vertices->rowCount(), 2);
        editCell(vertices, 1, 0, 3.0);
        editCell(vertices, 1, 1, 12.0);
        editor->accept();
    });
    editButton->click();
    EXPECT_FALSE(page.findChild<QCheckBox *>(QStringLiteral("cbDefaultShape"))->isChecked());
    // The sizes now follow from the outline and can no longer be typed in: starboard -3 to 3 gives
    // width 6, forward 0 to 12 gives length 12.
    EXPECT_FALSE(width->isEnabled());
    EXPECT_EQ(width->value(), 6.0);
    EXPECT_EQ(page.findChild<QDoubleSpinBox *>(QStringLiteral("spLength"))->value(), 12.0);
    Vehicle stored;
    page.storeItem(&stored);
    ASSERT_EQ(stored.getShape().lines().size(), 1u);
    expectPoint(stored.getShape().lines()[0].vertices.at(1), 12, 3, 0);

    // The added bit 0x02 is the only difference from the first page, and it disables the edit
    // button for the same vehicle.
    widgetVessel restricted(&config, 0xD8 | 0x02, nullptr);
    restricted.setItem(&config.vehicles[0]);
    EXPECT_FALSE(restricted.findChild<QPushButton *>(QStringLiteral("btnEditShape"))->isEnabled());
}

TEST_F(EditVehicleShapeTest, Screenshot)
{
    ShapeLine aft = lineOf(ShapeViewAft, QStringLiteral("Default"), { { 0, -2, 0 }, { 0, 2, 0 }, { 0, 1.5, 1 }, { 0, -1.5, 1 }, { 0, -2, 0 } });
    Vehicle vehicle = vehicleWith({});
    vehicle.getShape().createDefaultShape(eVehicleType::DredgeTool, 2.0, 3.0, 2.0, 100);
    // vehicleWith made a vessel, so the type is changed here; without that the group row and the
    // dredge column would stay hidden in the picture.
    vehicle.setType(eVehicleType::DredgeTool);
    vehicle.getShape().lines().push_back(aft);
    Editor editor(vehicle);
    editor.resize(1000, 650);
    selectRows(editor.polylines(), { 3 });
    selectRows(editor.vertices(), { 2 });
    editor.show();
    // Runs the event loop for a moment, so that the window is laid out and painted before it is
    // captured.
    QTest::qWait(100);
    // Checks only that a picture was produced; its content is not compared with anything.
    EXPECT_FALSE(Tvl::Testing::screenshot(editor, QStringLiteral("vehicle-shape-editor")).isNull());
}

TEST_F(EditVehicleShapeTest, ScreenshotOfAVessel)
{
    Vehicle vehicle = vehicleWith({});
    // The same picture for a vessel, where the group row and the dredge column are hidden.
    vehicle.getShape().createDefaultShape(eVehicleType::Vessel, 4.0, 10.0, 1.0, 100);
    Editor editor(vehicle);
    editor.resize(1000, 650);
    editor.show();
    QTest::qWait(100);
    EXPECT_FALSE(Tvl::Testing::screenshot(editor, QStringLiteral("vehicle-shape-editor-vessel")).isNull());
}
